#pragma once
// TFindDialog and TReplaceDialog: the modeless find and replace dialogs.
// Execute shows the dialog and returns at once; the dialog stays up, beside
// the window it was opened from, until the user cancels it or the program
// calls CloseDialog. Each click of Find Next, Replace or Replace All copies
// the dialog's texts and choices into FindText, ReplaceText and Options and
// fires OnFind or OnReplace.
//
// Controls (child order): the "Find what" label (IDC_STATIC), edt1, [the
// "Replace with" label (IDC_STATIC), edt2,] chx1 whole word, chx2 match
// case, [find: rad1 up, rad2 down,] IDOK Find Next, [replace: psh1
// Replace, psh2 Replace All,] IDCANCEL, pshHelp (shown with frShowHelp),
// and last the find dialog's direction frame grp1.

#include "platform/dialogs/common_dialog.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TFindOption, frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown,
             frMatchCase, frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace,
             frReplaceAll, frWholeWord, frShowHelp)
DECLARE_SET(TFindOptions, TFindOption)

class TFindDialog : public TCommonDialog {
  DECLARE_CLASS(TFindDialog, TCommonDialog)

 public:
  explicit TFindDialog(TComponent* AOwner);
  ~TFindDialog() override;
  static void Publish(TClassBuilder<TFindDialog>& c);

  // Shows the dialog (or activates it when it is up already); true when it is up.
  bool Execute() override;
  void CloseDialog();

  const String& FindText() const { return FFindText; }
  void SetFindText(const String& Value);
  TFindOptions Options() const { return FOptions; }
  void SetOptions(TFindOptions Value) { FOptions = Value; }
  // Where the dialog comes up, in screen coordinates; -1 centres it over its owner.
  int Left() const { return FLeft; }
  void SetLeft(int Value) { FLeft = Value; }
  int Top() const { return FTop; }
  void SetTop(int Value) { FTop = Value; }

  TNotifyEvent OnFind;

 protected:
  virtual TDialogForm* CreateDialogForm();
  virtual void DoFind() { OnFind(this); }
  // Reads the dialog's texts and choices into the properties.
  virtual void ReadDialog();
  // A command of the dialog's controls (the dialog routes its WM_COMMAND here).
  virtual void DialogCommand(int Id, int Code);
  friend class TFindDialogForm;

  String FFindText;
  TFindOptions FOptions{frDown};

 private:
  int FLeft = -1;
  int FTop = -1;
};

class TReplaceDialog : public TFindDialog {
  DECLARE_CLASS(TReplaceDialog, TFindDialog)

 public:
  explicit TReplaceDialog(TComponent* AOwner);
  static void Publish(TClassBuilder<TReplaceDialog>& c);

  const String& ReplaceText() const { return FReplaceText; }
  void SetReplaceText(const String& Value);

  TNotifyEvent OnReplace;

 protected:
  TDialogForm* CreateDialogForm() override;
  virtual void DoReplace() { OnReplace(this); }
  void ReadDialog() override;
  void DialogCommand(int Id, int Code) override;

 private:
  String FReplaceText;
};
