#pragma once
// TDialogForm: the window of every message box, input box and common
// dialog. It is a form whose window has the dialog class ("#32770"), owned
// by the window it was opened from, made of child windows that carry
// control IDs, in the order they were added (which is the child order that
// GetWindow walks, and the tab order).
//
// A dialog comes up in this order: it is placed while hidden, then
// activated (the window it takes the activation from gets WM_ACTIVATE with
// its handle; the dialog gets WM_ACTIVATE, WM_SETFOCUS, and WM_KILLFOCUS
// as the focus moves on to its initial control), then shown
// (WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED), then brought to the top once
// more (WM_WINDOWPOSCHANGING). So every position message after placing
// reaches a dialog that is the active window and holds the focus.
//
// The dialog behaves as a dialog procedure would: WM_INITDIALOG calls
// InitDialog, WM_COMMAND from its controls calls Command (after the
// control itself has handled the click), WM_CLOSE clicks the Cancel
// button (and does nothing when there is none), and the first WM_SETFOCUS
// passes the focus on to the initial control.

#include <memory>

#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/forms.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialog_controls.h"

class TDialogForm : public TForm {
  DECLARE_CLASS(TDialogForm, TForm)

 public:
  explicit TDialogForm(TComponent* AOwner);
  ~TDialogForm() override;

  // The window the dialog belongs to: it stays below the dialog and is
  // active again when the dialog goes.
  HWND OwnerWindow() const { return FOwnerWindow; }
  void SetOwnerWindow(HWND Value);

  // ---- Building. Each adds a control at the end of the child order.
  template <class T>
  T* Add(int Id, int X, int Y, int Width, int Height, const String& Text = String()) {
    auto* Control = new TDialogItem<T>(this, Id);
    Control->SetBounds(X, Y, Width, Height);
    if (!Text.empty()) Control->SetCaption(Text);
    Control->SetParent(this);
    return Control;
  }
  TDialogLabel* AddLabel(int Id, const String& Text, int X, int Y, int Width, int Height);
  TButton* AddButton(int Id, const String& Text, int X, int Y, int Width = 75, int Height = 23);
  TEdit* AddEdit(int Id, int X, int Y, int Width, int Height = 21);
  TCheckBox* AddCheckBox(int Id, const String& Text, int X, int Y, int Width, int Height = 17);
  TDialogRadio* AddRadio(int Id, const String& Text, int X, int Y, int Width, bool GroupStart,
                         int Height = 17);
  // For csSimple, Height takes in the open list.
  TComboBox* AddComboBox(int Id, TComboBoxStyle Style, int X, int Y, int Width, int Height = 21);
  TListBox* AddListBox(int Id, int X, int Y, int Width, int Height, bool MultiSelect = false);
  // Group frames go last: they stand below the controls they frame.
  TDialogGroup* AddGroup(int Id, const String& Text, int X, int Y, int Width, int Height);

  // Enables or shows the control with that ID, keeping the control's own
  // Enabled and Visible in step with its window.
  void EnableItem(int Id, bool Enable);
  void ShowItem(int Id, bool Show);

  // Enter clicks the default button (unless another button has the focus).
  void SetDefaultButton(TButton* Button);
  // Esc and the close box click the cancel button; without one they do nothing.
  TButton* CancelButton() const { return FCancelButton; }
  void SetCancelButton(TButton* Button);
  // The control that gets the focus when the dialog gets it first.
  TWinControl* InitialControl() const { return FInitialControl; }
  void SetInitialControl(TWinControl* Control) { FInitialControl = Control; }

  // ---- Showing
  // Puts the dialog's top-left corner there (screen coordinates) instead
  // of centring it over its owner when it is shown.
  void PlaceAt(int X, int Y);
  // Centres the dialog over its owner (unless PlaceAt placed it).
  void Place();
  // Shows the dialog over its owner, activates it, and runs a nested
  // message loop until ModalResult is set or the window goes; the other
  // top-level windows are disabled meanwhile. When the loop runs dry it
  // sends WM_ENTERIDLE to IdleReceiver (null: the window that was active).
  // Afterwards the dialog is hidden (not destroyed) and the window that was
  // active is activated again. A loop that ends without a result gives mrCancel.
  TModalResult RunModal(HWND IdleReceiver = nullptr);
  // Shows the dialog over its owner and activates it, without a loop.
  void ShowModeless();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  // Enter and Esc typed into a control that does not want them click the
  // default or cancel button, as the dialog manager does.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // WM_INITDIALOG: fill the controls.
  virtual void InitDialog() {}
  // WM_COMMAND from a control (Code is the notification, BN_CLICKED for a click).
  virtual void Command(int Id, int Code, HWND Control) {}

 private:
  // Activates, shows and settles the dialog (see above).
  void ComeUp();

  HWND FOwnerWindow = nullptr;
  bool FCentred = true;
  TButton* FCancelButton = nullptr;
  TWinControl* FInitialControl = nullptr;
};

// The window a box or dialog opened now should belong to: the active
// window, else the main form's.
HWND DefaultOwnerWindow();
