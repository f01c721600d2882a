// The language editor as a whole: creation with the settings, showing, the
// form list of a binary language file, the languages panel, help, the
// dialog's own language and Ctrl+Alt+E.

#include "designtime/langedit.h"

#include <algorithm>

#include "designtime/dialog_support.h"
#include "designtime/editor_settings.h"
#include "platform/controls/application.h"
#include "platform/designer/form_designer.h"
#include "platform/dialogs/message_box.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text_case.h"
#include "platform/windows/win_api.h"
#include "runtime/file_error.h"
#include "runtime/lan_file_layout.h"
#include "runtime/language_file_io.h"
#include "runtime/runtime_registration.h"

REGISTER_CLASS(TLangEditorForm)

extern const char LangEditFormFile[];
extern const unsigned long LangEditFormFileSize;

namespace {

// Runs during static initialization, so the form's text is registered under its class name before
// an editor can be created. The constant exists for this effect and is not read.
[[maybe_unused]] const bool FormFileRegistered =
    (RegisterFormResource("TLangEditorForm", String(LangEditFormFile, LangEditFormFileSize)), true);

int RunLanguageEditor(TPolyverb* Component) {
  TLangEditorForm* editor;
  {
    // The inner block ends the hourglass before ShowModal, so the cursor is back to normal while
    // the user works in the editor.
    TCursorScope hourglass;
    // Not owned by the application: a nested editor (Ctrl+Alt+E) is a
    // second form of the same name, which one owner cannot hold twice here.
    editor = TCustomForm::Create<TLangEditorForm>(nullptr);
    // Must be set before ShowModal, because FormShow reads it to fill the language and form lists.
    editor->FComponent = Component;
  }
  int result = mrCancel;
  // No owner will free the form, so both ways out do it here, and an exception goes on to the
  // caller afterwards.
  try {
    result = editor->ShowModal();
  } catch (...) {
    editor->Free();
    throw;
  }
  editor->Free();
  return result;
}

}  // namespace

void InstallLanguageEditor() {
  RegisterPolyverbRuntime();
  // Gives the runtime a plain function to call, so it can open the editor without knowing the
  // form's class.
  SetLanguageEditorRunner(RunLanguageEditor);
}

// ---- Registration -------------------------------------------------------------------

void TLangEditorForm::Publish(TClassBuilder<TLangEditorForm>& c) {
  c.Field("OKBtn", &TLangEditorForm::OKBtn);
  c.Field("CancelBtn", &TLangEditorForm::CancelBtn);
  c.Field("HelpBtn", &TLangEditorForm::HelpBtn);
  c.Field("Polyverb1", &TLangEditorForm::Polyverb1);
  c.Field("Directional", &TLangEditorForm::Directional);
  c.Field("LoadBtn", &TLangEditorForm::LoadBtn);
  c.Field("SaveBtn", &TLangEditorForm::SaveBtn);
  c.Field("Image1", &TLangEditorForm::Image1);
  c.Field("Panel1", &TLangEditorForm::Panel1);
  c.Field("Label4", &TLangEditorForm::Label4);
  c.Field("FormList", &TLangEditorForm::FormList);
  c.Field("FormDeleteBtn", &TLangEditorForm::FormDeleteBtn);
  c.Field("Panel2", &TLangEditorForm::Panel2);
  c.Field("Label1", &TLangEditorForm::Label1);
  c.Field("LanguageListBox", &TLangEditorForm::LanguageListBox);
  c.Field("Label3", &TLangEditorForm::Label3);
  c.Field("LangImageBrowse", &TLangEditorForm::LangImageBrowse);
  c.Field("LangImageClear", &TLangEditorForm::LangImageClear);
  c.Field("LangAddBtn", &TLangEditorForm::LangAddBtn);
  c.Field("LangDeleteBtn", &TLangEditorForm::LangDeleteBtn);
  c.Field("LangRenameBtn", &TLangEditorForm::LangRenameBtn);
  c.Field("PropertiesWindow", &TLangEditorForm::PropertiesWindow);
  c.Field("Label2", &TLangEditorForm::Label2);
  c.Field("PropList", &TLangEditorForm::PropList);
  c.Field("PropAddBtn", &TLangEditorForm::PropAddBtn);
  c.Field("CopyFromBtn", &TLangEditorForm::CopyFromBtn);
  c.Field("ExpandAllBtn", &TLangEditorForm::ExpandAllBtn);
  c.Field("LookupText", &TLangEditorForm::LookupText);
  c.Field("Label6", &TLangEditorForm::Label6);
  c.Field("GridValues", &TLangEditorForm::GridValues);
  c.Field("Label5", &TLangEditorForm::Label5);
  c.Field("EditDropDown", &TLangEditorForm::EditDropDown);
  c.Field("POpenDialog1", &TLangEditorForm::POpenDialog1);
  c.Field("PButtons1", &TLangEditorForm::PButtons1);
  c.Method<TNotifyEvent>("FormCreate", &TLangEditorForm::FormCreate);
  c.Method<TNotifyEvent>("FormShow", &TLangEditorForm::FormShow);
  c.Method<TNotifyEvent>("FormDestroy", &TLangEditorForm::FormDestroy);
  c.Method<TKeyEvent>("FormKeyDown", &TLangEditorForm::FormKeyDown);
  c.Method<TNotifyEvent>("Polyverb1Click", &TLangEditorForm::Polyverb1Click);
  c.Method<TNotifyEvent>("FormListChange", &TLangEditorForm::FormListChange);
  c.Method<TNotifyEvent>("FormDeleteBtnClick", &TLangEditorForm::FormDeleteBtnClick);
  c.Method<TNotifyEvent>("LanguageListBoxChange", &TLangEditorForm::LanguageListBoxChange);
  c.Method<TNotifyEvent>("LangAddBtnClick", &TLangEditorForm::LangAddBtnClick);
  c.Method<TNotifyEvent>("LangDeleteBtnClick", &TLangEditorForm::LangDeleteBtnClick);
  c.Method<TNotifyEvent>("LangRenameBtnClick", &TLangEditorForm::LangRenameBtnClick);
  c.Method<TNotifyEvent>("LangImageBrowseClick", &TLangEditorForm::LangImageBrowseClick);
  c.Method<TNotifyEvent>("LangImageClearClick", &TLangEditorForm::LangImageClearClick);
  c.Method<TNotifyEvent>("HelpBtnClick", &TLangEditorForm::HelpBtnClick);
  c.Method<TNotifyEvent>("OKBtnClick", &TLangEditorForm::OKBtnClick);
  c.Method<TNotifyEvent>("PropListClick", &TLangEditorForm::PropListClick);
  c.Method<TNotifyEvent>("EditDropDownExit", &TLangEditorForm::EditDropDownExit);
  c.Method<TKeyEvent>("EditDropDownKeyDown", &TLangEditorForm::EditDropDownKeyDown);
  c.Method<TDrawCellEvent>("GridValuesDrawCell", &TLangEditorForm::GridValuesDrawCell);
  c.Method<TNotifyEvent>("GridValuesClick", &TLangEditorForm::GridValuesClick);
  c.Method<TNotifyEvent>("GridValuesDblClick", &TLangEditorForm::GridValuesDblClick);
  c.Method<TNotifyEvent>("ExpandAllBtnClick", &TLangEditorForm::ExpandAllBtnClick);
  c.Method<TNotifyEvent>("LookupTextClick", &TLangEditorForm::LookupTextClick);
  c.Method<TNotifyEvent>("PropAddBtnClick", &TLangEditorForm::PropAddBtnClick);
  c.Method<TNotifyEvent>("CopyFromBtnClick", &TLangEditorForm::CopyFromBtnClick);
  c.Method<TNotifyEvent>("LoadBtnClick", &TLangEditorForm::LoadBtnClick);
  c.Method<TNotifyEvent>("SaveBtnClick", &TLangEditorForm::SaveBtnClick);
}

TLangEditorForm::~TLangEditorForm() = default;

// ---- Helpers ----------------------------------------------------------------------

int TLangEditorForm::ShowMessageBox(const String& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                                    const String& Title) {
  return TranslatedMessageBox(PButtons1, Text, Type, Buttons, Title);
}

bool TLangEditorForm::AskInput(const String& Caption, const String& Prompt, String& Value) {
  return TranslatedInputQuery(PButtons1, Caption, Prompt, Value);
}

String TLangEditorForm::UserFormat(const char* Name, const String& Argument) {
  return Format(Polyverb1->GetUserString(Name), {Argument});
}

// Compares the whole text with letter case and returns the first matching line, or -1 when there
// is none.
int TLangEditorForm::LineOf(TCustomComboBox* Box, const String& Text) {
  for (int i = 0; i < Box->Items()->Count(); ++i)
    if (Box->Items()->Strings(i) == Text) return i;
  return -1;
}

void TLangEditorForm::SelectLine(TCustomComboBox* Box, int Line) {
  Box->SetItemIndex(Line);
}

// ---- Creation, showing, closing ----------------------------------------------------------

void TLangEditorForm::FormCreate(TObject* Sender) {
  ApplyDialogLanguage(Polyverb1);
  // -1 stands for no remembered language. FormShow then goes through its other choices for the
  // line to select.
  FLastLanguageID = ReadEditorSettingNumber("LastLanguageID", "-1");
  LookupText->SetChecked(ReadEditorSettingNumber("LastLookupState", "0") == 1);
  FExpanded = false;
}

void TLangEditorForm::FormShow(TObject* Sender) {
  ClearValuesGrid();
  // Kept before the list is cleared, because FormShow also runs again after a language is added or
  // renamed and may need the earlier selection.
  String previous = LanguageListBox->Text();
  LanguageListBox->SetItemIndex(-1);
  LanguageListBox->Items()->Clear();
  if (FComponent) {
    for (int i = 0; i < FComponent->ItemCount(); ++i) {
      TLangItem* item = FComponent->Item(i);
      if (!item || item->Kind != lkLanguage) continue;
      // ID 0 marks the base language. Its name is kept because LanguageListBoxChange recognizes
      // the base language by name.
      if (item->ID == 0) FBaseLanguage = item->Text;
      int line = LanguageListBox->Items()->Add(item->Text);
      if (item->Icon) LanguageListBox->SetIcon(line, item->Icon);
      if (FLastLanguageID != -1 && FLastLanguageID == item->ID) LanguageListBox->SetItemIndex(line);
    }
  }
  // Reached when no language has the remembered ID. The next choice is the text selected before,
  // or, if there was none, the component's default language and then the name in entry 0. A name
  // that is not in the list gives -1, which std::max turns into the first line.
  if (LanguageListBox->Items()->Count() > 0 && LanguageListBox->ItemIndex() < 0) {
    int line = -1;
    if (!previous.empty()) {
      line = LineOf(LanguageListBox, previous);
    } else if (FComponent) {
      line = LineOf(LanguageListBox, FComponent->DefaultLanguage());
      if (line < 0 && FComponent->ItemCount() > 0 && FComponent->Item(0))
        line = LineOf(LanguageListBox, FComponent->Item(0)->Text);
    }
    LanguageListBox->SetItemIndex(std::max(line, 0));
  }
  LanguageListBoxChange(this);
  TPolyverb* shown = FComponent;
  FillFormList();
  // Going back to the designed form freed the other form's component, whose
  // entries the outline holds: show the designed form's instead.
  if (FComponent != shown) LanguageListBoxChange(this);
  EditDropDown->SetMaxLength(0);
}

void TLangEditorForm::FormDestroy(TObject* Sender) {
  TCursorScope hourglass;
  FreeFormComponents();
}

void TLangEditorForm::FreeFormComponents() {
  // The handler for the form's destruction comes here too, and the list may not exist at that
  // point.
  if (!FormList) return;
  for (int line = 1; line < FormList->Items()->Count(); ++line) {
    auto* component = static_cast<TPolyverb*>(FormList->Items()->Objects(line));
    if (!component) continue;
    // The line and FComponent let go of the component before it is freed, so neither keeps a
    // dangling pointer. FComponent can be null afterwards, and a caller that goes on working must
    // set it again, as FillFormList does.
    FormList->Items()->PutObject(line, nullptr);
    if (FComponent == component) FComponent = nullptr;
    component->Free();
  }
}

void TLangEditorForm::OKBtnClick(TObject* Sender) {
  if (FormList->ItemIndex() > 0) {
    FormList->SetItemIndex(0);
    FormListChange(this);
  }
  WriteEditorSetting(
      "LastLanguageID",
      IntToStr(FComponent ? FComponent->FindLanguage(LanguageListBox->Text(), true) : -1));
  WriteEditorSetting("LastLookupState", LookupText->Checked() ? "1" : "0");
  // The handler also serves CancelBtn: the settings above are stored in that case too, and just
  // the modal result differs.
  if (Sender == CancelBtn) SetModalResult(mrCancel);
}

void TLangEditorForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  // Opens an editor on this dialog's own texts, not on FComponent. RunLanguageEditor then creates
  // a second form of this class on top of this one.
  if (IsEditLanguagesKey(Key, Shift)) Polyverb1->EditLanguages();
}

void TLangEditorForm::Polyverb1Click(TObject* Sender) {
  int line = Polyverb1->ItemIndex();
  int language = 0;
  for (int i = 0; i < Polyverb1->ItemCount(); ++i) {
    TLangItem* item = Polyverb1->Item(i);
    if (!item || item->Kind != lkLanguage) continue;
    if (language++ == line) {
      WriteEditorSetting("Language", item->Text);
      return;
    }
  }
}

void TLangEditorForm::HelpBtnClick(TObject* Sender) {
  ShowDialogHelp(Polyverb1);
}

// ---- The form list -----------------------------------------------------------------

void TLangEditorForm::FillFormList() {
  if (!FComponent) return;
  if (FormList->Items()->Count() > 0) {
    FreeFormComponents();
    FComponent = static_cast<TPolyverb*>(FormList->Items()->Objects(0));
  }
  FormList->Items()->Clear();
  // This key names the form's section in the language file: the owner's class name followed by the
  // component's name, so Polyverb1 on a TMainForm gives "TMainFormPolyverb1". Without an owner it
  // is the component's name alone.
  String own =
      (FComponent->Owner() ? FComponent->Owner()->ClassName() : String()) + FComponent->Name();
  FormList->Items()->AddObject(own, FComponent);
  FormList->SetItemIndex(0);
  if (!Image1->Picture()->Icon()->Empty()) FormList->SetIcon(0, Image1->Picture()->Icon());
  FFormKey = own;
  FormList->Invalidate();
  const String& file = FComponent->LanguageFile();
  // Other forms are listed for the binary layout alone. With a text file, or no file, the list
  // keeps its single line.
  if (file.empty() || !IsLanFileName(file)) return;
  FormList->SetEnabled(true);
  FormList->Font()->SetColor(clBlack);
  FormDeleteBtn->SetEnabled(true);
  String name = FComponent->ExpandLanguageFileName(file);
  try {
    TLanguageFileLock lock;
    lock.Acquire(name, false);
    TLanguageFileReader reader(name);
    // A header that is not accepted leaves the list with the designed form's line, without a
    // message.
    if (!ReadLanFileHeader(&reader)) return;
    TLanSectionReader sections(&reader);
    TLanSection section;
    while (sections.Next(section)) {
      if (section.Name == LanguagesSectionName || section.Name == own) continue;
      // Added without an object: the null tells FormListChange to load the form when its line is
      // first chosen, so opening the editor reads no other form's values into a component.
      FormList->Items()->Add(section.Name);
    }
  } catch (const ELanguageFileError& e) {
    // Code 2 passes without a message, other codes are shown. Either way the lines added so far
    // stay and the editor goes on.
    if (e.ErrorCode != 2) ShowFileError(name, static_cast<Word>(e.ErrorCode));
  }
}

void TLangEditorForm::WriteCurrentForm() {
  // The key and the flag are tested before FComponent is used. With no key, no change or no
  // language file there is nothing to write.
  if (FFormKey.empty() || !FFormModified || FComponent->LanguageFile().empty()) return;
  if (IsLanFileName(FComponent->LanguageFile()))
    FComponent->SaveToLanFile(FComponent->LanguageFile(), FFormKey);
  else
    FComponent->SaveToTextFile(FComponent->LanguageFile(), FFormKey, nullptr);
  // Cleared after the save has returned, so a save that throws leaves the changes marked as
  // unwritten.
  FFormModified = false;
}

void TLangEditorForm::FormListChange(TObject* Sender) {
  TCursorScope hourglass;
  // Must come before FComponent and FFormKey change, because it writes the table of the one under
  // the name in the other.
  WriteCurrentForm();
  int line = FormList->ItemIndex();
  if (line < 0) return;
  auto* component = static_cast<TPolyverb*>(FormList->Items()->Objects(line));
  if (!component) {
    auto* designed = static_cast<TPolyverb*>(FormList->Items()->Objects(0));
    // First visit to this form: a hidden component, owned by the editor, is loaded from the form's
    // section of the designed form's language file.
    component = new TPolyverb(this);
    component->SetParent(this);
    component->SetVisible(false);
    FComponent = component;
    component->SetLanguageFile(designed->LanguageFile());
    component->SetRefreshAfterRead(false);
    component->LoadFromLanFile(component->LanguageFile(), FormList->Items()->Strings(line));
    // Stored in the line so that the next visit finds this component instead of loading again, and
    // so that FreeFormComponents can free it.
    FormList->Items()->PutObject(line, component);
  }
  FComponent = component;
  FFormKey = FormList->Items()->Strings(line);
  // The outline still shows entries of the previous component, so it is rebuilt from the new one.
  LanguageListBoxChange(this);
}

void TLangEditorForm::FormDeleteBtnClick(TObject* Sender) {
  int line = FormList->ItemIndex();
  if (line < 0) return;
  String key = FormList->Items()->Strings(line);
  if (ShowMessageBox(UserFormat("FormDeleteBtn_Prompt", key), mtConfirmation, {mbYes, mbNo},
                     Polyverb1->GetUserString("FormDeleteBtn_Title")) != mrYes)
    return;
  FComponent->DeleteFromLanFile(key);
  FillFormList();
  // FillFormList has just set the key to the designed form's. An empty key stops WriteCurrentForm,
  // called first in FormListChange, from writing a section that was just deleted back to the file.
  // FormListChange then sets the key from the selected line.
  FFormKey = "";
  FormListChange(this);
}

// ---- The languages panel --------------------------------------------------------------

void TLangEditorForm::LanguageListBoxChange(TObject* Sender) {
  // The flag stays set while the edit box is disabled and emptied. It goes back to its earlier
  // value, not to false, so a call made while it was already set does not clear it for the caller.
  bool suppressed = FSuppressExit;
  FSuppressExit = true;
  EditDropDown->SetEnabled(false);
  EditDropDown->SetTextProp("");
  EditDropDown->SetColor(clBtnFace);
  EditDropDown->SetStyle(csSimple);
  EditDropDown->SetVisible(true);
  ClearValuesGrid();
  FSuppressExit = suppressed;
  // Waiting messages are handled before the selection is read, so the line used below is the one
  // their handlers left behind.
  Application->ProcessMessages();
  int line = LanguageListBox->ItemIndex();
  if (line >= 0) {
    LangRenameBtn->SetEnabled(true);
    LangImageClear->SetEnabled(LanguageListBox->GetIcon(line) != nullptr);
    PropertiesWindow->SetVisible(true);
    LangImageBrowse->SetEnabled(true);
    LangDeleteBtn->SetEnabled(true);
    bool designing = FComponent && FComponent->ComponentState().Contains(csDesigning);
    // Properties can be added at design time, and at run time unless the component forbids
    // browsing. The base language and other forms take this back below, so the order of the two
    // steps matters.
    PropAddBtn->SetEnabled(designing || !(FComponent && FComponent->DisableBrowseAtRunTime()));
    SaveBtn->SetEnabled(true);
    CopyFromBtn->SetEnabled(true);
    ExpandAllBtn->SetEnabled(true);
    String language = LanguageListBox->Items()->Strings(line);
    // The base language cannot be deleted or filled from another language, and a form opened from
    // the language file is limited in the same way: both leave existing values to edit but no
    // properties to add.
    if (language == FBaseLanguage || FormList->ItemIndex() > 0) {
      LangDeleteBtn->SetEnabled(false);
      PropAddBtn->SetEnabled(false);
      CopyFromBtn->SetEnabled(false);
    }
    BuildPropertyOutline(PropList, language, false);
    SelectNextLeaf();
  } else {
    LangImageBrowse->SetEnabled(false);
    LangImageClear->SetEnabled(false);
    LangRenameBtn->SetEnabled(false);
    LangDeleteBtn->SetEnabled(false);
    PropAddBtn->SetEnabled(false);
    CopyFromBtn->SetEnabled(false);
    ExpandAllBtn->SetEnabled(false);
    SaveBtn->SetEnabled(true);
  }
}

void TLangEditorForm::LangAddBtnClick(TObject* Sender) {
  String name;
  if (!AskInput(Polyverb1->GetUserString("LangAddBtn_NewLangCaption"),
                Polyverb1->GetUserString("LangAddBtn_NewLangName"), name) ||
      name.empty())
    return;
  // Showing again returns to the designed form and frees the other forms'
  // components: their unsaved changes are written first, not dropped.
  WriteCurrentForm();
  if (FComponent->AddLanguage(name, nullptr)) {
    FComponent->RebuildItems(false);
    FormShow(this);
    // FormShow selects the remembered or the earlier language, so the new one is chosen
    // afterwards, and the change handler is called to show its values.
    LanguageListBox->SetItemIndex(LineOf(LanguageListBox, name));
    LanguageListBoxChange(this);
  } else {
    ShowMessageBox(UserFormat("LangAddBtn_Fail", name), mtError, {mbOK});
  }
}

void TLangEditorForm::LangDeleteBtnClick(TObject* Sender) {
  int line = LanguageListBox->ItemIndex();
  if (line < 0) return;
  String name = LanguageListBox->Items()->Strings(line);
  String text = UserFormat("LangDeleteBtn_Prompt", name);
  // The second sentence is added when the outline has entries, so the user is told more when the
  // language is not empty.
  if (PropList->ItemCount() > 0) text += "\r\n" + Polyverb1->GetUserString("LangDeleteBtn_Prompt2");
  if (ShowMessageBox(text, mtConfirmation, {mbYes, mbNo},
                     Polyverb1->GetUserString("LangDeleteBtn_Title")) != mrYes)
    return;
  if (FComponent->DeleteLanguage(name)) {
    LanguageListBox->DeleteIcon(line);
    LanguageListBox->Items()->Delete(line);
    int count = LanguageListBox->Items()->Count();
    LanguageListBox->SetItemIndex(std::min(line, count - 1));
    LanguageListBoxChange(this);
  } else {
    ShowMessageBox(UserFormat("LangDeleteBtn_Fail", name), mtError, {mbOK});
  }
}

void TLangEditorForm::LangRenameBtnClick(TObject* Sender) {
  String oldName = LanguageListBox->Text();
  String newName = oldName;
  if (!AskInput(UserFormat("LangRenameBtn_Caption", oldName),
                Polyverb1->GetUserString("LangRenameBtn_Name"), newName))
    return;
  // With false FindLanguage returns the position that Item takes, not the ID.
  int position = FComponent->FindLanguage(oldName, false);
  if (position == -1) {
    // The test that follows also catches an unchanged name: it finds the language itself and
    // reports that the name exists.
    ShowMessageBox(UserFormat("LangRenameBtn_Fail", newName), mtError, {mbOK});
  } else if (FComponent->FindLanguage(newName, false) != -1) {
    ShowMessageBox(UserFormat("LangRenameBtn_Exist", newName), mtError, {mbOK});
  } else {
    TLangItem* entry = FComponent->Item(position);
    // Value entries refer to their language by ID, so changing the text of the language entry is
    // enough and the values stay attached.
    TPolyverb::AssignText(entry->Text, newName);
    FComponent->TableChanged();
    // Without this LanguageListBoxChange would no longer recognize the renamed base language and
    // would enable Delete for it.
    if (oldName == FBaseLanguage) FBaseLanguage = newName;
    WriteEditorSetting("LastLanguageID", IntToStr(entry->ID));
    WriteCurrentForm();
    // The renamed language stays selected when the list is filled again.
    int line = LanguageListBox->ItemIndex();
    if (line >= 0) LanguageListBox->Items()->Put(line, newName);
    LanguageListBox->SetItemIndex(line);
    FormShow(this);
  }
}

void TLangEditorForm::LangImageBrowseClick(TObject* Sender) {
  int line = LanguageListBox->ItemIndex();
  if (line < 0) return;
  String language = LanguageListBox->Items()->Strings(line);
  POpenDialog1->SetFilter(Polyverb1->GetUserString("LangImageBrowse_Filter"));
  POpenDialog1->SetTitle(UserFormat("LangImageBrowse_Title", language));
  POpenDialog1->SetDefaultExt("");
  if (!POpenDialog1->Execute()) return;
  HICON handle = ExtractIcon(nullptr, POpenDialog1->FileName(), 0);
  // ExtractIcon reports failure with null or with 1. Neither is an icon handle, so the language
  // keeps the icon it had.
  if (handle == nullptr || handle == reinterpret_cast<HICON>(1)) return;
  TIcon icon;
  icon.SetHandle(handle);
  // The icon goes to two places: the component's table, from which FormShow takes it when the list
  // is filled again, and the line shown now.
  FComponent->SetLanguageIcon(language, &icon);
  LanguageListBox->SetIcon(line, &icon);
  LanguageListBox->Invalidate();
}

void TLangEditorForm::LangImageClearClick(TObject* Sender) {
  int line = LanguageListBox->ItemIndex();
  if (line < 0 || !LanguageListBox->GetIcon(line)) return;
  LanguageListBox->DeleteIcon(line);
  FComponent->ClearLanguageIcon(LanguageListBox->Items()->Strings(line));
  LanguageListBox->Invalidate();
}
