/*
 * Runs the find and replace dialogs as windows that stay up while the program works. Execute asks
 * the virtual CreateDialogForm for a form, and one form class serves both layouts, chosen by a
 * flag. The form sends its clicks back to the component's DialogCommand, which calls ReadDialog to
 * copy the controls into the component's fields and then fires the event, so a handler sees
 * current values. A non-null Handle means that the window is up, and the setters and readers test
 * it first.
 */
#include "platform/dialogs/find_dialog.h"

// Sections: the dialog window; TFindDialog; TReplaceDialog.

#include "platform/controls/application.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"

// ---- The dialog window ---------------------------------------------------------------

// Both dialogs: the layout differs, the behaviour is the component's.
class TFindDialogForm : public TDialogForm {
  DECLARE_CLASS(TFindDialogForm, TDialogForm)

 public:
  TFindDialogForm(TFindDialog* Dialog, bool Replace);
  // Find Next and the replace buttons need something to find.
  void UpdateButtons();

 protected:
  void InitDialog() override;
  void Command(int Id, int Code, HWND Control) override;

 private:
  void ShowOption(int Id, TFindOption Hide, TFindOption Disable);

  TFindDialog* FDialog;
  bool FReplace;
};

REGISTER_CLASS(TFindDialogForm)

TFindDialogForm::TFindDialogForm(TFindDialog* Dialog, bool Replace)
    : TDialogForm(nullptr), FDialog(Dialog), FReplace(Replace) {
  // The options are read once here for the layout. The Help button is created in either case and
  // just hidden without frShowHelp, so looking up pshHelp still finds a control.
  TFindOptions Options = Dialog->Options();
  bool Help = Options.Contains(frShowHelp);
  SetCaption(Replace ? "Replace" : "Find");
  HandleNeeded();
  const int ButtonLeft = 268;
  TButton* Cancel;
  if (!Replace) {
    // The Help button starts at 66, so the client area grows from 74 to 96 to make room for it.
    SetClientSize(352, Help ? 96 : 74);
    AddLabel(IDC_STATIC, "Fi&nd what:", 8, 12, 62, 13);
    SetInitialControl(AddEdit(edt1, 72, 9, 186));
    AddCheckBox(chx1, "Match &whole word only", 8, 44, 150);
    AddCheckBox(chx2, "Match &case", 8, 66, 150);
    AddRadio(rad1, "&Up", 172, 52, 40, true);
    AddRadio(rad2, "&Down", 216, 52, 48, false);
    SetDefaultButton(AddButton(IDOK, "&Find Next", ButtonLeft, 8));
    Cancel = AddButton(IDCANCEL, "Cancel", ButtonLeft, 37);
    AddButton(pshHelp, "&Help", ButtonLeft, 66)->SetVisible(Help);
    AddGroup(grp1, "Direction", 164, 36, 98, 38);
  } else {
    SetClientSize(352, Help ? 153 : 126);
    AddLabel(IDC_STATIC, "Fi&nd what:", 8, 12, 70, 13);
    SetInitialControl(AddEdit(edt1, 82, 9, 176));
    AddLabel(IDC_STATIC, "Re&place with:", 8, 41, 70, 13);
    AddEdit(edt2, 82, 38, 176);
    AddCheckBox(chx1, "Match &whole word only", 8, 76, 160);
    AddCheckBox(chx2, "Match &case", 8, 98, 160);
    SetDefaultButton(AddButton(IDOK, "&Find Next", ButtonLeft, 8));
    AddButton(psh1, "&Replace", ButtonLeft, 37);
    AddButton(psh2, "Replace &All", ButtonLeft, 66);
    Cancel = AddButton(IDCANCEL, "Cancel", ButtonLeft, 95);
    AddButton(pshHelp, "&Help", ButtonLeft, 124)->SetVisible(Help);
  }
  SetCancelButton(Cancel);
}

// Hiding works one way: an item is hidden when its option is set but not shown again when it is
// not. Enabling is set both ways.
void TFindDialogForm::ShowOption(int Id, TFindOption Hide, TFindOption Disable) {
  TFindOptions Options = FDialog->Options();
  if (Options.Contains(Hide)) ShowItem(Id, false);
  EnableItem(Id, !Options.Contains(Disable));
}

void TFindDialogForm::InitDialog() {
  TFindOptions Options = FDialog->Options();
  HWND Dialog = Handle();
  SetDlgItemText(Dialog, edt1, FDialog->FindText().c_str());
  // The cast succeeds just for a replace component, whose CreateDialogForm is also the one that
  // builds the layout with edt2.
  if (auto* Replace = dynamic_cast<TReplaceDialog*>(FDialog))
    SetDlgItemText(Dialog, edt2, Replace->ReplaceText().c_str());
  CheckDlgButton(Dialog, chx1, Options.Contains(frWholeWord) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Dialog, chx2, Options.Contains(frMatchCase) ? BST_CHECKED : BST_UNCHECKED);
  ShowOption(chx1, frHideWholeWord, frDisableWholeWord);
  ShowOption(chx2, frHideMatchCase, frDisableMatchCase);
  // Both radio buttons are set from the one frDown flag, so exactly one starts checked: with
  // frDown set, Down is on and Up is off.
  if (!FReplace) {
    if (auto* Down = dynamic_cast<TDialogRadio*>(FindControl(GetDlgItem(Dialog, rad2))))
      Down->SetChecked(Options.Contains(frDown));
    if (auto* Up = dynamic_cast<TDialogRadio*>(FindControl(GetDlgItem(Dialog, rad1))))
      Up->SetChecked(!Options.Contains(frDown));
    for (int Id : {grp1, rad1, rad2}) ShowOption(Id, frHideUpDown, frDisableUpDown);
  }
  // The buttons must match the starting text even if filling the field sent no change notice.
  UpdateButtons();
}

void TFindDialogForm::UpdateButtons() {
  // The test is on length alone, so a single space counts as something to find.
  bool Something = GetWindowTextLength(GetDlgItem(Handle(), edt1)) > 0;
  for (int Id : {IDOK, psh1, psh2}) EnableItem(Id, Something);
}

void TFindDialogForm::Command(int Id, int Code, HWND Control) {
  if (Id == edt1 && Code == EN_CHANGE) UpdateButtons();
  // Check boxes and radio buttons arrive here too, but DialogCommand ignores their IDs; their
  // state is read when a push button is clicked. This call stays last because IDCANCEL closes the
  // form.
  if (Code == BN_CLICKED) FDialog->DialogCommand(Id, Code);
}

// ---- TFindDialog -------------------------------------------------------------------------

REGISTER_CLASS(TFindDialog)

void TFindDialog::Publish(TClassBuilder<TFindDialog>& c) {
  c.Property("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText);
  // The default repeats the initial value of FOptions in the class, so the two must change
  // together.
  c.Property("Options", &TFindDialog::Options, &TFindDialog::SetOptions, TFindOptions{frDown});
  c.Property("OnFind", &TFindDialog::OnFind, &TFindDialog::OnFind);
}

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

TFindDialog::~TFindDialog() = default;

void TFindDialog::SetFindText(const String& Value) {
  FFindText = Value;
  if (Handle()) SetDlgItemText(Handle(), edt1, Value.c_str());
}

TDialogForm* TFindDialog::CreateDialogForm() {
  return new TFindDialogForm(this, false);
}

bool TFindDialog::Execute() {
  // A second call while the dialog is up brings that window forward and creates no second form.
  if (Handle()) {
    SetForegroundWindow(Handle());
    return true;
  }
  TDialogForm* Form = CreateDialogForm();
  // A negative value in either coordinate, such as the initial -1, leaves the placing to the form.
  if (FLeft >= 0 && FTop >= 0) Form->PlaceAt(FLeft, FTop);
  ShowModeless(Form);
  return Handle() != nullptr;
}

void TFindDialog::CloseDialog() {
  if (!Handle()) return;
  RECT Place;
  // The place is taken before CloseModeless, while there is still a window to measure. The next
  // Execute opens the dialog there.
  if (GetWindowRect(Handle(), &Place)) FLeft = Place.left, FTop = Place.top;
  CloseModeless();
}

// Without a window the fields keep their values. With one, just the flags shown by controls
// change, so frShowHelp and the hide and disable flags survive.
void TFindDialog::ReadDialog() {
  HWND Dialog = Handle();
  if (!Dialog) return;
  FFindText = GetWindowText(GetDlgItem(Dialog, edt1));
  auto Set = [&](TFindOption Option, bool On) {
    if (On)
      FOptions.Include(Option);
    else
      FOptions.Exclude(Option);
  };
  Set(frWholeWord, IsDlgButtonChecked(Dialog, chx1) == BST_CHECKED);
  Set(frMatchCase, IsDlgButtonChecked(Dialog, chx2) == BST_CHECKED);
  // The replace layout has no rad2, so there frDown keeps the value the program gave it.
  if (GetDlgItem(Dialog, rad2)) Set(frDown, IsDlgButtonChecked(Dialog, rad2) == BST_CHECKED);
}

void TFindDialog::DialogCommand(int Id, int Code) {
  switch (Id) {
    case IDOK:
      // The call is virtual: in a replace dialog it also refreshes ReplaceText before OnFind
      // fires.
      ReadDialog();
      // One action flag is left for the handler to test: {frDown, frReplace} becomes {frDown,
      // frFindNext}.
      FOptions = FOptions - TFindOptions{frReplace, frReplaceAll} + TFindOptions{frFindNext};
      DoFind();
      break;
    case IDCANCEL:
      CloseDialog();
      break;
    case pshHelp:
      Application->HelpContext(HelpContext());
      break;
    default:
      break;
  }
}

// ---- TReplaceDialog --------------------------------------------------------------------

REGISTER_CLASS(TReplaceDialog)

void TReplaceDialog::Publish(TClassBuilder<TReplaceDialog>& c) {
  c.Property("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText);
  c.Property("OnReplace", &TReplaceDialog::OnReplace, &TReplaceDialog::OnReplace);
}

TReplaceDialog::TReplaceDialog(TComponent* AOwner) : TFindDialog(AOwner) {}

void TReplaceDialog::SetReplaceText(const String& Value) {
  FReplaceText = Value;
  if (Handle()) SetDlgItemText(Handle(), edt2, Value.c_str());
}

TDialogForm* TReplaceDialog::CreateDialogForm() {
  return new TFindDialogForm(this, true);
}

void TReplaceDialog::ReadDialog() {
  TFindDialog::ReadDialog();
  // The inherited version returns silently when there is no window, so the handle has to be tested
  // again here.
  if (Handle()) FReplaceText = GetWindowText(GetDlgItem(Handle(), edt2));
}

// Takes the two replace buttons itself and leaves Find Next, Cancel and Help to the inherited
// method.
void TReplaceDialog::DialogCommand(int Id, int Code) {
  if (Id != psh1 && Id != psh2) {
    TFindDialog::DialogCommand(Id, Code);
    return;
  }
  ReadDialog();
  // The three action flags are cleared before one is added, so a Replace All after a Replace
  // leaves frReplaceAll without frReplace.
  FOptions = FOptions - TFindOptions{frFindNext, frReplace, frReplaceAll} +
             TFindOptions{Id == psh1 ? frReplace : frReplaceAll};
  DoReplace();
}
