/*
 * Runs the file browser of the open and save dialogs, from filling its controls to checking the
 * name that OK accepts. ChangeDirectory is the one place that sets the directory shown, and it
 * refills both lists from it. The files listed depend on that directory and on the current
 * patterns, which come from the chosen file type or from the name box. OK leads to Accept, which
 * either browses on or checks the names with ConfirmFile, stores them and ends the dialog through
 * its modal result. InitDialog has to run before any of this, since it loads the filters and the
 * first directory.
 */
#include "platform/dialogs/file_dialog_form.h"

// Sections: building; the directory; commands; accepting a name.

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/controls/application.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/string_utils.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TFileDialogForm)

namespace {

bool HasWildcard(const String& Text) {
  return Text.find_first_of("*?") != String::npos;
}

// Names that differ only in case are ordered by their bytes, so the order is definite: README
// comes before Readme, whatever order the file system lists them in.
bool LessIgnoringCase(const String& A, const String& B) {
  int Order = strcasecmp(A.c_str(), B.c_str());
  return Order != 0 ? Order < 0 : A < B;
}

String CurrentDirectory() {
  char Buffer[PATH_MAX];
  // getcwd fails when, for example, the working directory has been removed; the root then stands
  // in.
  return getcwd(Buffer, sizeof Buffer) ? String(Buffer) : String("/");
}

// "/a/b/" -> "/a/b"; the root stays "/".
String WithoutTrailingDelimiter(const String& Dir) {
  return Dir.size() > 1 && Dir.back() == PathDelim ? Dir.substr(0, Dir.size() - 1) : Dir;
}

}  // namespace

// ---- Building ------------------------------------------------------------------------

TFileDialogForm::TFileDialogForm(TOpenDialog* Dialog) : TDialogForm(nullptr), FDialog(Dialog) {
  TOpenOptions Options = Dialog->Options();
  SetCaption(Dialog->Title().empty() ? Dialog->DefaultTitle() : Dialog->Title());
  HandleNeeded();
  SetClientSize(402, 218);

  // The order of these calls is the tab order, so each label is added just before the control it
  // names.
  AddLabel(stc3, "File &name:", 8, 6, 140, 13);
  FName = AddEdit(edt1, 8, 21, 140);
  FFiles = AddListBox(lst1, 8, 46, 140, 122, Options.Contains(ofAllowMultiSelect));
  AddLabel(stc2, Dialog->IsSaveDialog() ? "Save file as &type:" : "List files of &type:", 8, 174,
           140, 13);
  FTypes = AddComboBox(cmb1, csDropDownList, 8, 189, 140);
  AddLabel(IDC_STATIC, "&Directories:", 158, 6, 150, 13);
  FDirectoryLabel = AddLabel(stc1, "", 158, 24, 150, 13);
  FDirectoryLabel->SetWordWrap(false);
  // An ampersand in a directory name is shown as it is instead of underlining the next letter.
  FDirectoryLabel->SetShowAccelChar(false);
  FDirectoryLabel->SetPathEllipsis(true);
  FDirectories = AddListBox(lst2, 158, 46, 150, 122);
  AddLabel(stc4, "Dri&ves:", 158, 174, 150, 13);
  FPlaces = AddComboBox(cmb2, csDropDownList, 158, 189, 150);
  TButton* Ok = AddButton(IDOK, "OK", 318, 6);
  TButton* Cancel = AddButton(IDCANCEL, "Cancel", 318, 35);
  // Only Cancel carries a modal result. OK has none, because Accept must be able to refuse the
  // name and keep the dialog open.
  Cancel->SetModalResult(mrCancel);
  // The button is created whatever the options say and only its visibility changes, so the set of
  // child windows and IDs stays the same.
  AddButton(pshHelp, "&Help", 318, 70)->SetVisible(Options.Contains(ofShowHelp));
  FReadOnly = AddCheckBox(chx1, "&Read only", 318, 104, 80);
  FReadOnly->SetVisible(!Options.Contains(ofHideReadOnly));
  AddButton(psh14, "Net&work...", 318, 130)->SetVisible(false);
  SetDefaultButton(Ok);
  SetCancelButton(Cancel);
  SetInitialControl(FName);
}

TFileDialogForm::~TFileDialogForm() = default;

void TFileDialogForm::InitDialog() {
  FFilters = ParseFilter(FDialog->Filter());
  // At least one filter must exist: the clamp below needs an upper bound of 1 or more.
  if (FFilters.empty()) FFilters.push_back({"All files (*.*)", {"*.*"}});
  for (const TFileFilter& Entry : FFilters) FTypes->Items()->Add(Entry.Description);
  // FilterIndex counts from 1 and the combo box from 0. With two filters, 0 gives item 0 and 5
  // gives item 1. The type must be selected before ChangeDirectory, which lists files by it.
  FTypes->SetItemIndex(std::clamp(FDialog->FilterIndex(), 1, int(FFilters.size())) - 1);
  FReadOnly->SetChecked(FDialog->Options().Contains(ofReadOnly));

  String Start = FDialog->InitialDir();
  String Given = FDialog->FileName();
  // The start is the initial directory if it exists, else the directory of the given name if that
  // name contains a separator, else the working directory.
  if (Start.empty() || !DirectoryExists(Start)) {
    Start = Given.find(PathDelim) != String::npos ? ExtractFileDir(ExpandFileName(Given)) : "";
    if (Start.empty() || !DirectoryExists(Start)) Start = CurrentDirectory();
  }
  FillPlaces();
  // A directory can exist and still be unreadable; the root is tried after the message about it.
  if (!ChangeDirectory(Start)) ChangeDirectory("/");
  FName->SetTextProp(Given.empty() ? PatternText() : ExtractFileName(Given));
}

int TFileDialogForm::ChosenFilterIndex() const {
  // Gives 0 when no type is selected.
  return FTypes->ItemIndex() + 1;
}

bool TFileDialogForm::ReadOnlyChecked() const {
  return FReadOnly->Checked();
}

// ---- The directory -------------------------------------------------------------------

std::vector<String> TFileDialogForm::CurrentPatterns() const {
  // Typed patterns win over the chosen type. Without a valid type every name matches.
  if (!FTypedPatterns.empty()) return FTypedPatterns;
  int Index = FTypes->ItemIndex();
  if (Index < 0 || Index >= int(FFilters.size())) return {"*"};
  return FFilters[size_t(Index)].Patterns;
}

String TFileDialogForm::PatternText() const {
  String Text;
  // Patterns *.cpp and *.h give "*.cpp;*.h", the form that Accept splits again when OK is clicked
  // on it.
  for (const String& Pattern : CurrentPatterns()) Text += (Text.empty() ? "" : ";") + Pattern;
  return Text;
}

bool TFileDialogForm::ChangeDirectory(const String& Dir) {
  // Dir may refer to an element of FDirectoryPaths, which FillDirectories clears, so it is copied
  // into Path here and must not be read after that.
  String Path = IncludeTrailingPathDelimiter(ExpandFileName(Dir));
  std::error_code Error;
  // Opening the directory first means that a failure leaves FDirectory and both lists as they
  // were.
  std::filesystem::directory_iterator Probe(Path, Error);
  if (Error) {
    Ask(WithoutTrailingDelimiter(Path) + "\nThe directory cannot be opened.",
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Must be set before the fill methods run, since they read it. It is absolute and ends in a
  // separator, so a file name can be appended directly.
  FDirectory = Path;
  FDirectoryLabel->SetCaption(WithoutTrailingDelimiter(FDirectory));
  FillDirectories();
  FillFiles();
  return true;
}

void TFileDialogForm::FillFiles() {
  std::vector<String> Names;
  std::vector<String> Patterns = CurrentPatterns();
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(FDirectory, Error)) {
    String Name = Entry.path().filename().string();
    std::error_code StatusError;
    // Names starting with a dot are left out. A symbolic link counts as what it points to, so a
    // link to a file is listed and a broken one is not.
    if (Name.empty() || Name[0] == '.' || !Entry.is_regular_file(StatusError)) continue;
    if (MatchesFilePatterns(Name, Patterns)) Names.push_back(Name);
  }
  std::sort(Names.begin(), Names.end(), LessIgnoringCase);
  FFiles->Items()->Clear();
  for (const String& Name : Names) FFiles->Items()->Add(Name);
  // The refilled list no longer matches the remembered text, so Accept must not take that text for
  // a selection in it.
  FSelectionText.clear();
}

// Keeps FDirectoryPaths parallel to the list: each Add has its push_back, and Command uses the
// list index to look up the path, since the list text is only an indented name.
void TFileDialogForm::FillDirectories() {
  FDirectoryPaths.clear();
  FDirectories->Items()->Clear();
  // The way down from the root, each level indented further, then the subdirectories.
  std::vector<String> Parts;
  String Rest = FDirectory.substr(1);
  // Each part is cut off at the separator after it, so the last one is found only because
  // FDirectory ends in one. For /usr/lib/ the parts are usr and lib.
  for (size_t Slash; (Slash = Rest.find(PathDelim)) != String::npos; Rest.erase(0, Slash + 1))
    if (Slash > 0) Parts.push_back(Rest.substr(0, Slash));
  String Path = "/";
  FDirectories->Items()->Add("/");
  FDirectoryPaths.push_back(Path);
  int Level = 1;
  for (const String& Part : Parts) {
    Path += Part + PathDelim;
    FDirectories->Items()->Add(String(size_t(Level) * 2, ' ') + Part);
    FDirectoryPaths.push_back(Path);
    ++Level;
  }
  // The last entry so far is the directory shown. For /usr/lib/ that is index 2, and its
  // subdirectories follow with an indent of six spaces.
  int Current = FDirectories->Items()->Count() - 1;
  std::vector<String> Subdirectories;
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(FDirectory, Error)) {
    String Name = Entry.path().filename().string();
    std::error_code StatusError;
    if (!Name.empty() && Name[0] != '.' && Entry.is_directory(StatusError))
      Subdirectories.push_back(Name);
  }
  std::sort(Subdirectories.begin(), Subdirectories.end(), LessIgnoringCase);
  for (const String& Name : Subdirectories) {
    FDirectories->Items()->Add(String(size_t(Level) * 2, ' ') + Name);
    FDirectoryPaths.push_back(FDirectory + Name + PathDelim);
  }
  FDirectories->SetItemIndex(Current);
}

void TFileDialogForm::FillPlaces() {
  FPlacePaths = {"/"};
  // The home directory is offered only if HOME is set, not empty and not the root, which is
  // already in the list.
  if (const char* Home = getenv("HOME"); Home && *Home && String(Home) != "/")
    FPlacePaths.push_back(IncludeTrailingPathDelimiter(Home));
  for (const String& Place : FPlacePaths) FPlaces->Items()->Add(Place);
  FPlaces->SetItemIndex(0);
}

// ---- Commands ------------------------------------------------------------------------

void TFileDialogForm::FileSelectionChanged() {
  String Text;
  for (int I = 0; I < FFiles->Items()->Count(); ++I) {
    if (!FFiles->Selected(I)) continue;
    String Name = FFiles->Items()->Strings(I);
    // Quotes keep a name with spaces apart from its neighbours: a.txt and b c.txt give a.txt "b
    // c.txt".
    if (FFiles->MultiSelect() && Name.find(' ') != String::npos) Name = "\"" + Name + "\"";
    Text += (Text.empty() ? "" : " ") + Name;
    if (!FFiles->MultiSelect()) break;
  }
  // With nothing selected, the name box keeps what it holds.
  if (Text.empty()) return;
  FSelectionText = Text;
  FName->SetTextProp(Text);
}

void TFileDialogForm::Command(int Id, int Code, HWND Control) {
  switch (Id) {
    case IDOK:
      if (Code == BN_CLICKED) Accept();
      return;
    case pshHelp:
      if (Code == BN_CLICKED) Application->HelpContext(FDialog->HelpContext());
      return;
    case lst1:
      if (Code == LBN_SELCHANGE) FileSelectionChanged();
      if (Code == LBN_DBLCLK) {
        // The name box may have been edited since the file was selected, so it is filled again
        // before Accept reads it.
        FileSelectionChanged();
        Accept();
      }
      return;
    case lst2:
      // A single click only moves the selection; the directory changes on a double click.
      if (Code == LBN_DBLCLK) {
        int Index = FDirectories->ItemIndex();
        if (Index >= 0 && Index < int(FDirectoryPaths.size()))
          ChangeDirectory(FDirectoryPaths[size_t(Index)]);
      }
      return;
    case cmb1:
      if (Code == CBN_SELCHANGE) {
        FTypedPatterns.clear();
        FillFiles();
        // A pattern or an empty box follows the new type, while a file name already typed is kept.
        if (HasWildcard(FName->Text()) || FName->Text().empty()) FName->SetTextProp(PatternText());
      }
      return;
    case cmb2:
      if (Code == CBN_SELCHANGE) {
        int Index = FPlaces->ItemIndex();
        if (Index >= 0 && Index < int(FPlacePaths.size()))
          ChangeDirectory(FPlacePaths[size_t(Index)]);
      }
      return;
    default:
      return;
  }
}

// ---- Accepting a name ----------------------------------------------------------------

int TFileDialogForm::Ask(const String& Text, UINT Type) {
  // The dialog owns the message box and lends it its current window title.
  return MessageBox(Handle(), Text.c_str(), GetWindowText(Handle()).c_str(), Type);
}

// Returns true if the name may be accepted. The checks run from path to file, so a missing
// directory is reported before a missing file. Without any of these options, a name that does not
// exist is accepted too.
bool TFileDialogForm::ConfirmFile(const String& FileName) {
  TOpenOptions Options = FDialog->Options();
  bool Exists = FileExists(FileName);
  if (Options.Contains(ofPathMustExist) || Options.Contains(ofFileMustExist)) {
    if (!DirectoryExists(ExtractFileDir(FileName))) {
      Ask(FileName + "\nThe path does not exist.\nCheck the path and try again.",
          MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  if (!Exists && Options.Contains(ofFileMustExist)) {
    Ask(FileName + "\nFile not found.\nCheck the file name and try again.",
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!Exists && Options.Contains(ofCreatePrompt))
    return Ask(FileName + "\nThis file does not exist.\nDo you want to create it?",
               MB_YESNO | MB_ICONQUESTION) == IDYES;
  // Only a save dialog asks about replacing, and the answer decides whether the name is accepted.
  if (Exists && FDialog->IsSaveDialog() && Options.Contains(ofOverwritePrompt))
    return Ask(FileName + " already exists.\nDo you want to replace it?",
               MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  return true;
}

// Tries the text in turn as a selection of several files, a pattern, a directory and a single file
// name. Only the first and last can close the dialog.
void TFileDialogForm::Accept() {
  String Text = Trim(FName->Text());
  if (Text.empty()) return;

  // Several files picked in the list.
  if (FFiles->MultiSelect() && FFiles->SelCount() > 1 && Text == FSelectionText) {
    std::vector<String> Chosen;
    for (int I = 0; I < FFiles->Items()->Count(); ++I)
      if (FFiles->Selected(I)) Chosen.push_back(FDirectory + FFiles->Items()->Strings(I));
    // All names must pass before FChosen is set; one refusal keeps the dialog open with nothing
    // chosen from this attempt.
    for (const String& Name : Chosen)
      if (!ConfirmFile(Name)) return;
    FChosen = Chosen;
    SetModalResult(mrOk);
    return;
  }

  String Name = Text.front() == PathDelim ? Text : FDirectory + Text;
  if (HasWildcard(Text)) {
    // A pattern: show what it matches, in the directory it names.
    String Dir = ExtractFilePath(Name);
    // If the directory cannot be opened, the patterns in force stay as they are.
    if (Dir != FDirectory && !ChangeDirectory(Dir)) return;
    FTypedPatterns.clear();
    String Patterns = ExtractFileName(Name);
    // Empty pieces are skipped: "*.c;;*.h" gives *.c and *.h. Start ends one past the length,
    // which stops the loop.
    for (size_t Start = 0; Start <= Patterns.size();) {
      size_t End = Patterns.find(';', Start);
      if (End == String::npos) End = Patterns.size();
      if (End > Start) FTypedPatterns.push_back(Patterns.substr(Start, End - Start));
      Start = End + 1;
    }
    FillFiles();
    FName->SetTextProp(PatternText());
    return;
  }
  // Tested before the default extension is added, so the name of an existing directory opens it.
  if (DirectoryExists(Name)) {
    if (ChangeDirectory(Name)) FName->SetTextProp(PatternText());
    return;
  }
  Name = ExpandFileName(Name);
  // Both txt and .txt turn report into report.txt. This comes before ConfirmFile, so its questions
  // are about the name that will be returned.
  if (ExtractFileExt(Name).empty() && !FDialog->DefaultExt().empty()) {
    String Extension = FDialog->DefaultExt();
    Name += Extension.front() == '.' ? Extension : "." + Extension;
  }
  if (!ConfirmFile(Name)) {
    // The name goes back to the person, ready to be typed over.
    if (FName->CanFocus()) FName->SetFocus();
    FName->SelectAll();
    return;
  }
  // Stored before the modal result is set, because that result ends the dialog's message loop.
  FChosen = {Name};
  SetModalResult(mrOk);
}
