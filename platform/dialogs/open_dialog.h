#pragma once
// TOpenDialog and TSaveDialog: choose a file to open or a name to save
// under, in a file browser: the files of the current directory that match
// the chosen file type, the directory and its parents and subdirectories,
// a file-name box, a list of file types and a list of places (the root and
// the home directory).
//
// Controls (child order): stc3 "File name" label, edt1 the file name, lst1
// the files, stc2 "type" label, cmb1 the file types, the "Directories"
// label (IDC_STATIC), stc1 the current directory, lst2 the directories,
// stc4 "Drives" label, cmb2 the places, IDOK, IDCANCEL, pshHelp (shown with
// ofShowHelp), chx1 "Read only" (hidden with ofHideReadOnly), psh14
// "Network" (always hidden: there is no network browser).
//
// OK with a name that holds "*" or "?" lists the files matching it; with
// the name of a directory it opens the directory; with a file name it
// checks the options (ofPathMustExist, ofFileMustExist, ofCreatePrompt,
// and for saving ofOverwritePrompt, each asking or complaining in a
// message box) and accepts. A name without an extension gets DefaultExt.

#include "platform/dialogs/common_dialog.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
             ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist,
             ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate,
             ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks)
DECLARE_SET(TOpenOptions, TOpenOption)

// One entry of a Filter: "Text files (*.txt)|*.txt;*.text|All files|*.*"
// gives two, the patterns separated by ";".
struct TFileFilter {
  String Description;
  std::vector<String> Patterns;
};
std::vector<TFileFilter> ParseFilter(const String& Filter);
// Whether a file name matches one of the patterns ("*" and "?", letter case
// ignored; "*.*" matches names without a dot too).
bool MatchesFilePatterns(const String& Name, const std::vector<String>& Patterns);

class TOpenDialog : public TCommonDialog {
  DECLARE_CLASS(TOpenDialog, TCommonDialog)

 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;
  static void Publish(TClassBuilder<TOpenDialog>& c);

  // True when a file was chosen: FileName holds its full name, Files every
  // file chosen (one, or several with ofAllowMultiSelect), FilterIndex the
  // file type, and ofReadOnly in Options whether "Read only" was checked.
  // Unless ofNoChangeDir, the chosen file's directory becomes the current one.
  bool Execute() override;

  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  // Before Execute: the name the dialog offers (a path in it chooses the
  // starting directory).
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // Owned by the dialog.
  TStrings* Files() const { return FFiles; }
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  // 1 for the first entry of Filter.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  // Where the dialog starts; empty: the directory of FileName, else the current one.
  const String& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  // The dialog's caption; empty: "Open" (or "Save As").
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // For the dialog window.
  virtual bool IsSaveDialog() const { return false; }
  String DefaultTitle() const { return IsSaveDialog() ? "Save As" : "Open"; }

 protected:
  friend class TFileDialogForm;
  TStrings* FFiles;

 private:
  String FDefaultExt;
  String FFileName;
  String FFilter;
  int FFilterIndex = 1;
  String FInitialDir;
  TOpenOptions FOptions;
  String FTitle;
};

class TSaveDialog : public TOpenDialog {
  DECLARE_CLASS(TSaveDialog, TOpenDialog)

 public:
  explicit TSaveDialog(TComponent* AOwner);
  bool IsSaveDialog() const override { return true; }
};
