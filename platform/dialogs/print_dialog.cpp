/*
 * Finds the installed printers and runs two dialogs, one for a print job and one for the printer
 * setup. Each Execute creates a form and gives RunDialog a callback to the form's TakeResults;
 * InitDialog loads the controls beforehand and Command reacts to clicks while the box is open. Job
 * options such as pages and copies go back to the component. Printer, orientation and paper live
 * in one settings object shared by the whole program, so a choice made in one dialog shows up in
 * the other.
 */
#include "platform/dialogs/print_dialog.h"

// Sections: printers and settings; the printer details; the print dialog;
// the printer setup dialog; the components.

#include <cstdio>
#include <fstream>

#include "platform/controls/application.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/conversions.h"
#include "platform/windows/win_api.h"

// ---- Printers and settings ---------------------------------------------------------------

namespace {

// The first word of each line "lpstat -a" prints.
std::vector<String> PrintersFromLpstat() {
  // Empty when the command can't be started or prints nothing, which makes InstalledPrinters turn
  // to printcap. Error output is discarded so that it doesn't reach the program's own.
  std::vector<String> Names;
  FILE* Output = popen("lpstat -a 2>/dev/null", "r");
  if (!Output) return Names;
  char Line[1024];
  while (fgets(Line, sizeof Line, Output)) {
    String Text(Line);
    String Name = Text.substr(0, Text.find_first_of(" \t\r\n"));
    if (!Name.empty()) Names.push_back(Name);
  }
  pclose(Output);
  return Names;
}

// printcap entries: "name|alias|...:capabilities", comments with "#".
std::vector<String> PrintersFromPrintcap() {
  std::vector<String> Names;
  std::ifstream File("/etc/printcap");
  String Line;
  while (std::getline(File, Line)) {
    // Lines that start with a blank, a tab or ":" continue the entry above and hold no name.
    if (Line.empty() || Line[0] == '#' || Line[0] == ' ' || Line[0] == '\t' || Line[0] == ':')
      continue;
    // Only the first name counts, not its aliases: "lp|laser:sh:" gives "lp".
    String Name = Line.substr(0, Line.find_first_of("|:"));
    if (!Name.empty()) Names.push_back(Name);
  }
  return Names;
}

// A static inside a function is built on first use, so a lister can be set even while other global
// objects are being initialized.
TPrinterLister& CustomLister() {
  static TPrinterLister Lister;
  return Lister;
}

// What the user last accepted, kept in memory while the program runs. PaperSize and PaperSource
// are stored as the texts of the lists below, not as indexes.
struct TPrinterSettings {
  String PrinterName;  // empty: the default printer
  bool Landscape = false;
  String PaperSize = "A4 (210 x 297 mm)";
  String PaperSource = "Automatically select";
};

TPrinterSettings& Settings() {
  static TPrinterSettings Current;
  return Current;
}

// The setup dialog finds the stored paper size and source by their text. Whoever rewords an entry
// here must reword the matching default in TPrinterSettings too, or the lookup misses and the
// first entry is selected.
const char* const PaperSizes[] = {"A4 (210 x 297 mm)", "A5 (148 x 210 mm)",
                                  "Letter (8 1/2 x 11 in)", "Legal (8 1/2 x 14 in)"};
const char* const PaperSources[] = {"Automatically select", "Upper tray", "Lower tray",
                                    "Manual feed"};
const char* const Qualities[] = {"High", "Medium", "Low", "Draft"};

// The first printer listed counts as the default; the system isn't asked for its own. Empty when
// there are no printers.
String DefaultPrinter(const std::vector<String>& Printers) {
  return Printers.empty() ? String() : Printers.front();
}

// The printer a job goes to now: the one chosen in the setup, else the default.
String CurrentPrinter(const std::vector<String>& Printers) {
  // A chosen printer that is no longer installed is passed over: with "a" and "b" installed and
  // "c" chosen, the result is "a".
  const String& Chosen = Settings().PrinterName;
  for (const String& Name : Printers)
    if (Name == Chosen) return Name;
  return DefaultPrinter(Printers);
}

}  // namespace

// Gives back the lister that was in force, so a caller can restore it later. An empty lister
// brings back the search of the system.
TPrinterLister SetPrinterLister(TPrinterLister Lister) {
  TPrinterLister Previous = CustomLister();
  CustomLister() = std::move(Lister);
  return Previous;
}

std::vector<String> InstalledPrinters() {
  // A custom lister has the last word: even an empty list from it is returned as it is, which lets
  // a caller act out a system without printers.
  if (CustomLister()) return CustomLister()();
  std::vector<String> Names = PrintersFromLpstat();
  return Names.empty() ? PrintersFromPrintcap() : Names;
}

// ---- The printer details ----------------------------------------------------------------

namespace {

// Labels and values of the chosen printer, shared by both dialogs.
struct TDetailIds {
  // Control IDs of the value labels. NameValue is 0 in a dialog without a name row, such as the
  // print dialog, whose combo box already shows the name.
  int NameValue, Status, Type, Where, Comment;
};

void ShowPrinterDetails(HWND Dialog, const String& Printer, const TDetailIds& Ids) {
  if (Ids.NameValue) SetDlgItemText(Dialog, Ids.NameValue, Printer.c_str());
  // Status and type follow from whether there is a name at all; the printer itself isn't queried.
  SetDlgItemText(Dialog, Ids.Status, Printer.empty() ? "No printer is installed." : "Ready");
  SetDlgItemText(Dialog, Ids.Type, Printer.empty() ? "" : "System printer queue");
  SetDlgItemText(Dialog, Ids.Where, Printer.c_str());
  SetDlgItemText(Dialog, Ids.Comment, "");
}

// Each row pairs a label's ID with its value's ID, and Texts needs an entry for every row. Rows
// are 17 units apart: from Y = 70, the third lies at 70 + 2 * 17 = 104.
void AddDetailRows(TDialogForm* Form, int X, int Y, int LabelWidth, int ValueWidth,
                   const std::vector<std::pair<int, int>>& Rows,
                   const std::vector<const char*>& Texts) {
  for (size_t I = 0; I < Rows.size(); ++I) {
    Form->AddLabel(Rows[I].first, Texts[I], X, Y + int(I) * 17, LabelWidth, 13);
    TDialogLabel* Value =
        Form->AddLabel(Rows[I].second, "", X + LabelWidth, Y + int(I) * 17, ValueWidth, 13);
    Value->SetWordWrap(false);
    // Values can hold printer names, in which "&" must show as a character and not underline the
    // next one.
    Value->SetShowAccelChar(false);
  }
}

}  // namespace

// ---- The print dialog ------------------------------------------------------------------

class TPrintDialogForm : public TDialogForm {
  DECLARE_CLASS(TPrintDialogForm, TDialogForm)

 public:
  explicit TPrintDialogForm(TPrintDialog* Dialog);
  void TakeResults();

 protected:
  void InitDialog() override;
  void Command(int Id, int Code, HWND Control) override;

 private:
  bool Checked(int Id) { return IsDlgButtonChecked(Handle(), Id) == BST_CHECKED; }
  void UpdatePageEdits();
  bool ValidPages();

  // The component being edited: InitDialog reads it and TakeResults writes to it, so it must
  // outlive the form.
  TPrintDialog* FDialog;
  TComboBox* FPrinters;
  // In the same order as the combo box, so an item's index finds its name here. The "(no printer)"
  // item has no counterpart, which is why each use checks the index against this size.
  std::vector<String> FPrinterNames;
};

REGISTER_CLASS(TPrintDialogForm)

TPrintDialogForm::TPrintDialogForm(TPrintDialog* Dialog) : TDialogForm(nullptr), FDialog(Dialog) {
  SetCaption("Print");
  HandleNeeded();
  SetClientSize(432, 304);
  AddLabel(stc6, "&Name:", 18, 28, 62, 13);
  FPrinters = AddComboBox(cmb4, csDropDownList, 82, 24, 240);
  AddLabel(stc1, "", 82, 50, 240, 13)->SetWordWrap(false);
  AddRadio(rad1, "&All", 18, 156, 100, true);
  AddRadio(rad2, "S&election", 18, 202, 100, false);
  AddRadio(rad3, "Pa&ges", 18, 179, 60, false);
  AddLabel(stc2, "&from:", 80, 182, 30, 13);
  // Five digits, at most 99999, so the number fits an int.
  AddEdit(edt1, 110, 178, 36)->SetMaxLength(5);
  AddLabel(stc3, "&to:", 152, 182, 18, 13);
  AddEdit(edt2, 172, 178, 36)->SetMaxLength(5);
  AddLabel(stc4, "Print &quality:", 8, 248, 80, 13);
  AddComboBox(psh13, csDropDownList, 90, 244, 128);
  AddCheckBox(chx1, "Print to fi&le", 332, 104, 88);
  // OK gets no modal result here, unlike Cancel: Command sets mrOk only after ValidPages has
  // passed, so wrong page numbers keep the box open.
  TButton* Ok = AddButton(IDOK, "OK", 266, 274);
  TButton* Cancel = AddButton(IDCANCEL, "Cancel", 349, 274);
  Cancel->SetModalResult(mrCancel);
  AddButton(psh1, "&Setup...", 8, 274);
  AddButton(pshHelp, "&Help", 91, 274)->SetVisible(Dialog->Options().Contains(poHelp));
  AddLabel(stc5, "Number of &copies:", 236, 160, 110, 13);
  AddEdit(edt3, 350, 156, 40)->SetMaxLength(4);
  AddCheckBox(chx2, "C&ollate", 236, 190, 100);
  AddDetailRows(this, 18, 70, 62, 240, {{stc8, stc12}, {stc7, stc11}, {stc10, stc14}},
                {"Status:", "Type:", "Where:"});
  AddLabel(stc9, "Comment:", 18, 121, 62, 13);
  AddLabel(stc13, "", 80, 121, 240, 13)->SetWordWrap(false);
  AddButton(psh2, "&Properties", 332, 23, 84);
  AddGroup(grp1, "Print range", 8, 138, 212, 92);
  AddGroup(grp2, "Copies", 228, 138, 196, 92);
  AddGroup(grp4, "Printer", 8, 6, 416, 132);
  // Setting these three comes last because the buttons must exist first.
  SetDefaultButton(Ok);
  SetCancelButton(Cancel);
  SetInitialControl(Ok);
}

void TPrintDialogForm::InitDialog() {
  HWND Dialog = Handle();
  TPrintDialogOptions Options = FDialog->Options();
  FPrinterNames = InstalledPrinters();
  String Current = CurrentPrinter(FPrinterNames);
  for (const String& Name : FPrinterNames) FPrinters->Items()->Add(Name);
  if (FPrinterNames.empty()) FPrinters->Items()->Add("(no printer)");
  // Current comes from the same list as the items, so IndexOf finds it; without printers, item 0
  // is the placeholder.
  FPrinters->SetItemIndex(FPrinterNames.empty() ? 0 : FPrinters->Items()->IndexOf(Current));
  EnableItem(cmb4, !FPrinterNames.empty());
  EnableItem(psh2, !FPrinterNames.empty());
  String Default = DefaultPrinter(FPrinterNames);
  SetDlgItemText(Dialog, stc1,
                 ("Default printer: " + (Default.empty() ? String("none") : Default)).c_str());
  ShowPrinterDetails(Dialog, Current, {0, stc12, stc11, stc14, stc13});
  auto* Quality = dynamic_cast<TComboBox*>(FindControl(GetDlgItem(Dialog, psh13)));
  for (const char* Name : Qualities) Quality->Items()->Add(Name);
  Quality->SetItemIndex(0);

  TPrintRange Range = FDialog->PrintRange();
  // A range whose option is missing falls back to all pages, since its radio button is disabled
  // below and would otherwise be checked but out of reach.
  if (Range == prPageNums && !Options.Contains(poPageNums)) Range = prAllPages;
  if (Range == prSelection && !Options.Contains(poSelection)) Range = prAllPages;
  int Radio = Range == prPageNums ? rad3 : Range == prSelection ? rad2 : rad1;
  if (auto* Button = dynamic_cast<TDialogRadio*>(FindControl(GetDlgItem(Dialog, Radio))))
    Button->SetChecked(true);
  EnableItem(rad3, Options.Contains(poPageNums));
  EnableItem(rad2, Options.Contains(poSelection));
  if (Options.Contains(poPageNums)) {
    SetDlgItemInt(Dialog, edt1, UINT(FDialog->FromPage()), FALSE);
    SetDlgItemInt(Dialog, edt2, UINT(FDialog->ToPage()), FALSE);
  }
  UpdatePageEdits();
  // Copies is published with 0 as its default, and the box shows 1 for it.
  SetDlgItemInt(Dialog, edt3, UINT(FDialog->Copies() > 0 ? FDialog->Copies() : 1), FALSE);
  CheckDlgButton(Dialog, chx2, FDialog->Collate() ? BST_CHECKED : BST_UNCHECKED);
  // Either the property or the option checks the box. poDisablePrintToFile only disables it, so a
  // check set here still counts in TakeResults.
  bool ToFile = FDialog->PrintToFile() || Options.Contains(poPrintToFile);
  CheckDlgButton(Dialog, chx1, ToFile ? BST_CHECKED : BST_UNCHECKED);
  EnableItem(chx1, !Options.Contains(poDisablePrintToFile));
}

// The edits depend on the option alone, not on the checked radio button. Numbers typed while
// another range is checked are neither tested nor taken over.
void TPrintDialogForm::UpdatePageEdits() {
  bool Pages = FDialog->Options().Contains(poPageNums);
  for (int Id : {stc2, edt1, stc3, edt2}) EnableItem(Id, Pages);
}

// Tests the page numbers only when the page range is checked. On failure it shows a message and
// returns false, and the caller leaves the box open.
bool TPrintDialogForm::ValidPages() {
  if (!Checked(rad3)) return true;
  BOOL FromOk = FALSE, ToOk = FALSE;
  int From = int(GetDlgItemInt(Handle(), edt1, &FromOk, FALSE));
  int To = int(GetDlgItemInt(Handle(), edt2, &ToOk, FALSE));
  int Min = FDialog->MinPage(), Max = FDialog->MaxPage();
  // A MaxPage of 0 or less means no upper limit. With Min 1 and Max 10, pages 3 to 10 pass, while
  // 3 to 12 and 5 to 3 fail, as does an edit that holds no number.
  bool InRange = FromOk && ToOk && From <= To && From >= Min && (Max <= 0 || To <= Max);
  if (InRange) return true;
  String Text = Max > 0 ? "The pages must be from " + IntToStr(Min) + " to " + IntToStr(Max) + "."
                        : String("Enter the first and the last page to print.");
  MessageBox(Handle(), Text.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void TPrintDialogForm::Command(int Id, int Code, HWND Control) {
  // Other notifications, such as typing in an edit or opening a list, end here. The combo box is
  // let through for a changed selection.
  if (Code != BN_CLICKED && !(Id == cmb4 && Code == CBN_SELCHANGE)) return;
  switch (Id) {
    case IDOK:
      if (ValidPages()) SetModalResult(mrOk);
      return;
    case cmb4: {
      int Index = FPrinters->ItemIndex();
      // False for the placeholder: its index 0 isn't below a size of 0.
      if (Index >= 0 && Index < int(FPrinterNames.size()))
        ShowPrinterDetails(Handle(), FPrinterNames[size_t(Index)], {0, stc12, stc11, stc14, stc13});
      return;
    }
    case psh1: {
      // The setup runs to its end inside this call. Once accepted, it has already written the
      // shared settings, so CurrentPrinter returns the new choice, or the default if none was
      // named.
      TPrinterSetupDialog Setup(nullptr);
      if (Setup.Execute()) {
        int Index = FPrinters->Items()->IndexOf(CurrentPrinter(FPrinterNames));
        // Without printers CurrentPrinter gives an empty name, IndexOf gives -1, and the
        // placeholder stays selected.
        if (Index >= 0) FPrinters->SetItemIndex(Index);
      }
      return;
    }
    case psh2:
      MessageBox(Handle(), "This printer has no properties to set.", "Print",
                 MB_OK | MB_ICONASTERISK);
      return;
    case pshHelp:
      Application->HelpContext(FDialog->HelpContext());
      return;
    default:
      return;
  }
}

// Reads the controls, so it must run while the form's window still exists.
void TPrintDialogForm::TakeResults() {
  HWND Dialog = Handle();
  FDialog->FPrintRange = Checked(rad3) ? prPageNums : Checked(rad2) ? prSelection : prAllPages;
  // For other ranges FromPage and ToPage keep their earlier values. No success flags are needed,
  // as ValidPages has checked both edits before OK went through.
  if (FDialog->FPrintRange == prPageNums) {
    FDialog->FFromPage = int(GetDlgItemInt(Dialog, edt1, nullptr, FALSE));
    FDialog->FToPage = int(GetDlgItemInt(Dialog, edt2, nullptr, FALSE));
  }
  BOOL CopiesOk = FALSE;
  int Copies = int(GetDlgItemInt(Dialog, edt3, &CopiesOk, FALSE));
  // An empty edit or a 0 counts as one copy.
  FDialog->FCopies = CopiesOk && Copies > 0 ? Copies : 1;
  FDialog->FCollate = Checked(chx2);
  FDialog->FPrintToFile = Checked(chx1);
  int Index = FPrinters->ItemIndex();
  // The name is stored even if it is the default printer's, so the setup dialog then opens with
  // "Specific printer" checked. With no printers the setting is left alone.
  if (Index >= 0 && Index < int(FPrinterNames.size()))
    Settings().PrinterName = FPrinterNames[size_t(Index)];
}

// ---- The printer setup dialog -------------------------------------------------------------

class TPrinterSetupForm : public TDialogForm {
  DECLARE_CLASS(TPrinterSetupForm, TDialogForm)

 public:
  TPrinterSetupForm();
  void TakeResults();

 protected:
  void InitDialog() override;
  void Command(int Id, int Code, HWND Control) override;

 private:
  bool Checked(int Id) { return IsDlgButtonChecked(Handle(), Id) == BST_CHECKED; }
  // The printer that the radio buttons and the list together stand for; empty if there is none.
  String ChosenPrinter();
  // Brings the enabled states and the details in line with that printer. Needed after any change
  // of radio button or list.
  void PrinterChanged();

  TComboBox* FPrinters;
  TComboBox* FSizes;
  TComboBox* FSources;
  std::vector<String> FPrinterNames;
};

REGISTER_CLASS(TPrinterSetupForm)

TPrinterSetupForm::TPrinterSetupForm() : TDialogForm(nullptr) {
  SetCaption("Printer Setup");
  HandleNeeded();
  SetClientSize(432, 304);
  AddRadio(rad3, "&Default printer", 18, 24, 150, true);
  AddLabel(stc1, "", 36, 42, 290, 13)->SetWordWrap(false);
  AddRadio(rad4, "Specific &printer:", 18, 60, 150, false);
  FPrinters = AddComboBox(psh13, csDropDownList, 36, 79, 290);
  AddButton(psh2, "&Properties", 336, 78, 80);
  AddDetailRows(this, 18, 130, 62, 130, {{stc6, stc11}, {stc8, stc12}, {stc7, stc13}},
                {"Name:", "Status:", "Type:"});
  AddDetailRows(this, 220, 130, 62, 130, {{stc10, stc14}, {stc9, stc15}}, {"Where:", "Comment:"});
  AddRadio(rad1, "Po&rtrait", 18, 212, 120, true);
  AddRadio(rad2, "&Landscape", 18, 236, 120, false);
  AddLabel(stc2, "Si&ze:", 186, 216, 44, 13);
  FSizes = AddComboBox(psh14, csDropDownList, 232, 212, 184);
  AddLabel(stc3, "&Source:", 186, 242, 44, 13);
  FSources = AddComboBox(psh16, csDropDownList, 232, 238, 184);
  TButton* Ok = AddButton(IDOK, "OK", 183, 274);
  // Nothing has to be checked before accepting, so OK closes the box by its own modal result and
  // Command has no case for it.
  Ok->SetModalResult(mrOk);
  TButton* Cancel = AddButton(IDCANCEL, "Cancel", 266, 274);
  Cancel->SetModalResult(mrCancel);
  AddButton(psh1, "&Options...", 349, 274);
  AddButton(pshHelp, "&Help", 8, 274)->SetVisible(false);
  AddGroup(grp3, "Printer", 8, 6, 416, 104);
  AddGroup(grp4, "Details", 8, 112, 416, 74);
  AddGroup(grp1, "Orientation", 8, 192, 168, 72);
  AddGroup(grp2, "Paper", 176 + 2, 192, 246, 72);
  SetDefaultButton(Ok);
  SetCancelButton(Cancel);
  SetInitialControl(Ok);
}

void TPrinterSetupForm::InitDialog() {
  HWND Dialog = Handle();
  FPrinterNames = InstalledPrinters();
  String Default = DefaultPrinter(FPrinterNames);
  SetDlgItemText(
      Dialog, stc1,
      ("(currently " + (Default.empty() ? String("no printer") : Default) + ")").c_str());
  for (const String& Name : FPrinterNames) FPrinters->Items()->Add(Name);
  const String& Chosen = Settings().PrinterName;
  // -1 when no printer was named or the named one is gone. With "a" and "b" installed, a stored
  // "b" gives 1 and checks "Specific printer"; a stored "x" gives -1, which selects item 0 and
  // checks "Default printer".
  int Specific = Chosen.empty() ? -1 : FPrinters->Items()->IndexOf(Chosen);
  FPrinters->SetItemIndex(Specific >= 0 ? Specific : FPrinterNames.empty() ? -1 : 0);
  // The result is used without a null check, so Id must be that of a radio button added in the
  // constructor.
  auto Radio = [&](int Id) {
    return dynamic_cast<TDialogRadio*>(FindControl(GetDlgItem(Dialog, Id)));
  };
  Radio(Specific >= 0 ? rad4 : rad3)->SetChecked(true);
  EnableItem(rad4, !FPrinterNames.empty());
  Radio(Settings().Landscape ? rad2 : rad1)->SetChecked(true);
  for (const char* Name : PaperSizes) FSizes->Items()->Add(Name);
  for (const char* Name : PaperSources) FSources->Items()->Add(Name);
  // IndexOf gives -1 for a text that isn't in the list, and max turns that into the first entry.
  FSizes->SetItemIndex(std::max(0, FSizes->Items()->IndexOf(Settings().PaperSize)));
  FSources->SetItemIndex(std::max(0, FSources->Items()->IndexOf(Settings().PaperSource)));
  // Comes last because it reads the radio buttons and the list set above.
  PrinterChanged();
}

String TPrinterSetupForm::ChosenPrinter() {
  // The list's selection is ignored while the default printer is checked, even though the list
  // still shows an item.
  if (!Checked(rad4)) return DefaultPrinter(FPrinterNames);
  int Index = FPrinters->ItemIndex();
  return Index >= 0 && Index < int(FPrinterNames.size()) ? FPrinterNames[size_t(Index)] : String();
}

void TPrinterSetupForm::PrinterChanged() {
  // The list can be used only with "Specific printer". The two buttons need a printer of either
  // kind, so they stay enabled for the default one.
  EnableItem(psh13, Checked(rad4));
  String Printer = ChosenPrinter();
  EnableItem(psh2, !Printer.empty());
  EnableItem(psh1, !Printer.empty());
  ShowPrinterDetails(Handle(), Printer, {stc11, stc12, stc13, stc14, stc15});
}

// Both radio buttons lead to the same update, which looks up for itself which of them is checked.
void TPrinterSetupForm::Command(int Id, int Code, HWND Control) {
  switch (Id) {
    case rad3:
    case rad4:
      if (Code == BN_CLICKED) PrinterChanged();
      return;
    case psh13:
      if (Code == CBN_SELCHANGE) PrinterChanged();
      return;
    case psh1:
    case psh2:
      if (Code == BN_CLICKED)
        MessageBox(Handle(), "This printer has no further settings.", "Printer Setup",
                   MB_OK | MB_ICONASTERISK);
      return;
    default:
      return;
  }
}

void TPrinterSetupForm::TakeResults() {
  // An empty name means "whichever printer is the default": it is looked up anew each time, so the
  // choice follows a change in the installed printers.
  Settings().PrinterName = Checked(rad4) ? ChosenPrinter() : String();
  Settings().Landscape = Checked(rad2);
  // Stored as shown, so that the next InitDialog can find the same text in the list.
  Settings().PaperSize = FSizes->Text();
  Settings().PaperSource = FSources->Text();
}

// ---- The components ------------------------------------------------------------------------

REGISTER_CLASS(TPrintDialog)
REGISTER_CLASS(TPrinterSetupDialog)

void TPrintDialog::Publish(TClassBuilder<TPrintDialog>& c) {
  c.Property("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate, false);
  c.Property("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies, 0);
  c.Property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage, 0);
  c.Property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage, 0);
  c.Property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage, 0);
  c.Property("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions, TPrintDialogOptions{});
  c.Property("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange, prAllPages);
  c.Property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile, false);
  c.Property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage, 0);
}

TPrintDialog::TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// The callback holds a plain pointer to the form, so it is valid only as long as the form is.
bool TPrintDialog::Execute() {
  auto* Form = new TPrintDialogForm(this);
  return RunDialog(Form, [Form] { Form->TakeResults(); });
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// The form is given no component, because all its results go to the shared settings. Any instance
// of this dialog therefore starts from the same values.
bool TPrinterSetupDialog::Execute() {
  auto* Form = new TPrinterSetupForm;
  return RunDialog(Form, [Form] { Form->TakeResults(); });
}

// Reads the shared settings, so the answer is the same for every instance and includes a printer
// picked in the print dialog. Empty means the default printer.
String TPrinterSetupDialog::PrinterName() {
  return Settings().PrinterName;
}
// False until a setup with "Landscape" checked has been accepted.
bool TPrinterSetupDialog::Landscape() {
  return Settings().Landscape;
}
String TPrinterSetupDialog::PaperSize() {
  return Settings().PaperSize;
}
