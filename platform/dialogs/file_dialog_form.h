#pragma once
// The window of the open and save dialogs: a file browser over the real
// file system (see open_dialog.h for its controls and what OK does).

#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/open_dialog.h"

class TFileDialogForm : public TDialogForm {
  DECLARE_CLASS(TFileDialogForm, TDialogForm)

 public:
  explicit TFileDialogForm(TOpenDialog* Dialog);
  ~TFileDialogForm() override;

  // The directory shown, with a trailing separator.
  const String& Directory() const { return FDirectory; }
  // After OK: the full names chosen, the file type (1 for the first) and the read-only box.
  const std::vector<String>& ChosenFiles() const { return FChosen; }
  int ChosenFilterIndex() const;
  bool ReadOnlyChecked() const;

 protected:
  void InitDialog() override;
  void Command(int Id, int Code, HWND Control) override;

 private:
  // Shows another directory; false (and a message) when it cannot be read.
  bool ChangeDirectory(const String& Dir);
  void FillFiles();
  void FillDirectories();
  void FillPlaces();
  std::vector<String> CurrentPatterns() const;
  String PatternText() const;
  void FileSelectionChanged();
  // OK: a pattern, a directory or the file(s) to accept.
  void Accept();
  bool ConfirmFile(const String& FileName);
  int Ask(const String& Text, UINT Type);

  TOpenDialog* FDialog;
  TEdit* FName = nullptr;
  TListBox* FFiles = nullptr;
  TComboBox* FTypes = nullptr;
  TDialogLabel* FDirectoryLabel = nullptr;
  TListBox* FDirectories = nullptr;
  TComboBox* FPlaces = nullptr;
  TCheckBox* FReadOnly = nullptr;
  std::vector<TFileFilter> FFilters;
  // Patterns typed into the name box, which replace the file type's until
  // another type is chosen.
  std::vector<String> FTypedPatterns;
  String FDirectory;
  std::vector<String> FDirectoryPaths;
  std::vector<String> FPlacePaths;
  // The name box's text as the file list's selection put it there.
  String FSelectionText;
  std::vector<String> FChosen;
};
