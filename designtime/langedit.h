#pragma once
// TLangEditorForm: the modal language editor. It works on the live table of
// the translation component it is given (no working copy): its languages,
// their icons and every recorded value in each language, and, when the
// table lives in a binary language file, the tables of the other forms of
// that file through temporary translation components the editor owns.
//
// langedit.cpp holds the dialog, its form list and its languages panel;
// langedit_values.cpp the properties panel (outline, values grid, new-value
// box, the property browser and copy-from buttons); langedit_files.cpp the
// "Load from" and "Save to" buttons. The dialog's controls and texts come from langedit.pfm, built
// in.

#include "platform/controls/bit_btn.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/forms.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/outline.h"
#include "platform/controls/panel.h"
#include "platform/controls/string_grid.h"
#include "platform/dialogs/message_box.h"
#include "runtime/pbuttons.h"
#include "runtime/pcombbox.h"
#include "runtime/pdialogs.h"
#include "runtime/polyverb.h"

class TLangEditorForm : public TForm {
  DECLARE_CLASS(TLangEditorForm, TForm)

 public:
  using TForm::TForm;
  ~TLangEditorForm() override;
  static void Publish(TClassBuilder<TLangEditorForm>& c);

  TBitBtn* OKBtn = nullptr;
  TBitBtn* CancelBtn = nullptr;
  TBitBtn* HelpBtn = nullptr;
  TPolyverb* Polyverb1 = nullptr;
  TCheckBox* Directional = nullptr;
  TButton* LoadBtn = nullptr;
  TButton* SaveBtn = nullptr;
  TImage* Image1 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label4 = nullptr;
  TPComboBox* FormList = nullptr;
  TButton* FormDeleteBtn = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* Label1 = nullptr;
  TPComboBox* LanguageListBox = nullptr;
  TLabel* Label3 = nullptr;
  TButton* LangImageBrowse = nullptr;
  TButton* LangImageClear = nullptr;
  TButton* LangAddBtn = nullptr;
  TButton* LangDeleteBtn = nullptr;
  TButton* LangRenameBtn = nullptr;
  TPanel* PropertiesWindow = nullptr;
  TLabel* Label2 = nullptr;
  TOutline* PropList = nullptr;
  TButton* PropAddBtn = nullptr;
  TButton* CopyFromBtn = nullptr;
  TButton* ExpandAllBtn = nullptr;
  TCheckBox* LookupText = nullptr;
  TLabel* Label6 = nullptr;
  TStringGrid* GridValues = nullptr;
  TLabel* Label5 = nullptr;
  TComboBox* EditDropDown = nullptr;
  TPOpenDialog* POpenDialog1 = nullptr;
  TPButtons* PButtons1 = nullptr;

  // The component whose table is edited now: the one EditLanguages gave,
  // or the temporary component of the form selected in FormList.
  TPolyverb* FComponent = nullptr;

  // ---- Dialog, form list and languages panel (langedit.cpp)
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Polyverb1Click(TObject* Sender);
  void FormListChange(TObject* Sender);
  void FormDeleteBtnClick(TObject* Sender);
  void LanguageListBoxChange(TObject* Sender);
  void LangAddBtnClick(TObject* Sender);
  void LangDeleteBtnClick(TObject* Sender);
  void LangRenameBtnClick(TObject* Sender);
  void LangImageBrowseClick(TObject* Sender);
  void LangImageClearClick(TObject* Sender);
  void HelpBtnClick(TObject* Sender);
  void OKBtnClick(TObject* Sender);
  void FillFormList();

  // ---- Properties panel (langedit_values.cpp)
  bool BuildPropertyOutline(TOutline* Outline, const String& LanguageName, bool CopyItems);
  // The outline item (counted from 1) whose path is Path, or -1.
  int FindOutlinePath(TOutline* Outline, const String& Path);
  void FreeOutlineItems(TOutline* Outline);
  bool IsValidValue(TLangItem* Item, const String& NewText);
  enum TValueChoices { vcEnumeration, vcFontNames, vcColorNames };
  void FillValueChoices(const TTypeInfo* TypeInfo, TValueChoices Kind);
  void FillValuesGrid(TLangItem* Item);
  void ClearValuesGrid();
  void SelectNextLeaf();
  void SelectPreviousLeaf();
  void PropListClick(TObject* Sender);
  void EditDropDownExit(TObject* Sender);
  void EditDropDownKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void GridValuesDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect,
                          TGridDrawState State);
  void GridValuesClick(TObject* Sender);
  void GridValuesDblClick(TObject* Sender);
  void ExpandAllBtnClick(TObject* Sender);
  void LookupTextClick(TObject* Sender);
  // The property browser and the copy-from dialog for the selected language.
  void PropAddBtnClick(TObject* Sender);
  void CopyFromBtnClick(TObject* Sender);

  // ---- Import and export (langedit_files.cpp)
  void LoadBtnClick(TObject* Sender);
  void SaveBtnClick(TObject* Sender);

  bool FormModified() const { return FFormModified; }
  const String& FormKey() const { return FFormKey; }
  bool Expanded() const { return FExpanded; }

 private:
  // A message box of the dialog with its buttons in the dialog's language;
  // Title, when given, becomes the box's caption.
  int ShowMessageBox(const String& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                     const String& Title = String());
  bool AskInput(const String& Caption, const String& Prompt, String& Value);
  String UserFormat(const char* Name, const String& Argument);
  // Prepares POpenDialog1 for a language file; false when the user cancels.
  bool ChooseLanguageFile(const String& FileName);
  // The form list's selected line: the section name of the current form.
  String CurrentFormKey() const;
  // The entry of the selected outline item, or null.
  TLangItem* SelectedEntry();
  void WriteCurrentForm();
  void FreeFormComponents();
  // The line whose text is Text, or -1.
  static int LineOf(TCustomComboBox* Box, const String& Text);
  void SelectLine(TCustomComboBox* Box, int Line);

  String FBaseLanguage;
  Integer FLastLanguageID = -1;
  bool FExpanded = false;
  String FFormKey;
  bool FSuppressExit = false;
  bool FFormModified = false;
};

// The editor's registration: registers the runtime's classes and installs
// the editor as the runner of TPolyverb::EditLanguages. The design package
// and a program that offers the editor call it when they start; calling it
// again does no harm.
void InstallLanguageEditor();
