#pragma once
// TCommonDialog: the base of the components that show one of the common
// dialogs (open, save, print, printer setup, find, replace, font, colour).
//
// While its dialog is up, the component has hooked the dialog's window:
// every message of that window passes through WndProc first, and
// WndProc's default (DefaultHandler) hands it on to the dialog's own
// procedure. A descendant that overrides WndProc and calls the inherited
// one sees all of them: WM_INITDIALOG (after the controls exist, before
// the dialog is shown; LParam is the component), WM_SHOWWINDOW, position
// (WM_WINDOWPOSCHANGING/CHANGED), activation and focus (WM_ACTIVATE,
// WM_SETFOCUS, then WM_KILLFOCUS as the focus moves on to a control),
// WM_COMMAND from the controls, WM_ENTERIDLE whenever the modal loop has
// nothing to do (the component stands as the dialog's owner for it), and
// WM_DESTROY. Handle is the dialog window meanwhile, so the descendant can
// reach the controls by ID (GetDlgItem, SetDlgItemText).
//
// The dialog is placed before it is hooked, and activated before it is
// shown (see dialog_form.h): every WM_WINDOWPOSCHANGING and
// WM_WINDOWPOSCHANGED that WndProc sees while the dialog comes up arrives
// after WM_SETFOCUS, while the dialog is the active window, and texts
// written into the controls then stay.

#include <functional>

#include "platform/rtl/component.h"
#include "platform/windows/window_procs.h"

class TDialogForm;

class TCommonDialog : public TComponent {
  DECLARE_CLASS(TCommonDialog, TComponent)

 public:
  explicit TCommonDialog(TComponent* AOwner);
  ~TCommonDialog() override;
  static void Publish(TClassBuilder<TCommonDialog>& c);

  // Shows the dialog. Modal dialogs return whether the user accepted (OK);
  // the find and replace dialogs return at once.
  virtual bool Execute() = 0;

  // The dialog window while the dialog is up, else null.
  HWND Handle() const { return FHandle; }
  // The help topic the Help button opens.
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }

  // After WM_INITDIALOG has been handled, and when the dialog window goes.
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

 protected:
  virtual void WndProc(TMessage& Message);
  // The dialog's own handling of the message.
  void DefaultHandler(TMessage& Message);
  virtual void DoShow() { OnShow(this); }
  virtual void DoClose() { OnClose(this); }

  // Hooks Form's window, sends WM_INITDIALOG and runs the dialog modally.
  // When it ends with OK, Accept reads the results while the controls still
  // exist; then the dialog is destroyed. True when it ended with OK.
  bool RunDialog(TDialogForm* Form, const std::function<void()>& Accept);
  // The same without a modal loop: the dialog stays up until CloseModeless.
  void ShowModeless(TDialogForm* Form);
  // Ends a modeless dialog: it disappears at once and its window is
  // destroyed once the messages being handled are done.
  void CloseModeless();
  TDialogForm* DialogForm() const { return FForm; }

 private:
  void Hook(TDialogForm* Form);
  void Unhook();
  void MainWndProc(TMessage& Message);

  TDialogForm* FForm = nullptr;
  HWND FHandle = nullptr;
  WNDPROC FObjectInstance = nullptr;
  WNDPROC FDefWndProc = nullptr;
  int FHelpContext = 0;
  bool FCtl3D = true;
  bool FClosed = false;
};
