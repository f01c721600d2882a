// The language editor's import and export: "Load from" reads a binary or
// text language file into the edited tables, "Save to" writes them into a
// file of either layout. Neither changes the component's LanguageFile, and
// every file is read and written by the language files' own operations.

#include "designtime/dialog_support.h"
#include "designtime/langedit.h"
#include "designtime/polyload.h"
#include "designtime/polysave.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"

String TLangEditorForm::CurrentFormKey() const {
  int line = FormList->ItemIndex();
  return line >= 0 ? FormList->Items()->Strings(line) : String();
}

bool TLangEditorForm::ChooseLanguageFile(const String& FileName) {
  POpenDialog1->SetFilter(Polyverb1->GetUserString("LoadBtn_Filter"));
  POpenDialog1->SetTitle(Polyverb1->GetUserString("LoadBtn_Title"));
  POpenDialog1->SetDefaultExt("LAN");
  POpenDialog1->SetFileName(FileName);
  return POpenDialog1->Execute();
}

void TLangEditorForm::LoadBtnClick(TObject* Sender) {
  if (!ChooseLanguageFile("")) return;
  String file = POpenDialog1->FileName();
  // Another form's component reads without the refresh that binds values
  // to the designed form; its own setting comes back afterwards.
  TPolyverb* quiet = FormList->ItemIndex() > 0 ? FComponent : nullptr;
  bool refresh = quiet && quiet->RefreshAfterRead();
  if (quiet) quiet->SetRefreshAfterRead(false);
  struct TFinish {
    TLangEditorForm* Editor;
    TPolyverb* Quiet;
    bool Refresh;
    ~TFinish() {
      if (Quiet) Quiet->SetRefreshAfterRead(Refresh);
      Editor->FormList->SetItemIndex(0);
      Editor->FormListChange(Editor);
      // A read may bring languages and take others away: the language
      // list shows the table as it is now.
      Editor->FormShow(Editor);
      Editor->FSuppressExit = false;
    }
  } finish{this, quiet, refresh};

  if (IsLanFileName(file)) {
    if (FComponent->LoadFromLanFile(file, CurrentFormKey()))
      FFormModified = true;
    else
      ShowMessageBox(UserFormat("LoadBtn_InvalidName", file), mtError, {mbOK});
    return;
  }
  TDialogPtr<TPolyLoadFrom> dialog = CreateDialog<TPolyLoadFrom>();
  dialog->FFileName = file;
  dialog->FEditor = this;
  FSuppressExit = true;
  if (dialog->ShowModal() != mrOk || dialog->FormList->SelCount() == 0 ||
      dialog->LangList->SelCount() == 0)
    return;
  TStringList forms, languages;
  SelectedLines(dialog->FormList, &forms);
  SelectedLines(dialog->LangList, &languages);
  for (int i = 0; i < forms.Count(); ++i) {
    int line = FormList->Items()->IndexOf(forms.Strings(i));
    if (line < 0) continue;
    FormList->SetItemIndex(line);
    FormListChange(this);
    FComponent->LoadFromTextFile(file, forms.Strings(i), &languages);
    FFormModified = true;
  }
}

void TLangEditorForm::SaveBtnClick(TObject* Sender) {
  TDialogPtr<TPolySaveTo> dialog = CreateDialog<TPolySaveTo>();
  dialog->FEditor = this;
  if (dialog->ShowModal() != mrOk || dialog->LangList->SelCount() == 0 ||
      dialog->FormList->SelCount() == 0)
    return;
  TStringList forms, languages;
  SelectedLines(dialog->LangList, &languages);
  SelectedLines(dialog->FormList, &forms);
  if (!ChooseLanguageFile(FComponent->ExpandLanguageFileName(FComponent->LanguageFile()))) return;
  String file = POpenDialog1->FileName();
  bool binary = IsLanFileName(file);

  bool saved = false;
  if (FileExists(file)) {
    saved = !binary || TPolyverb::IsLanguageFile(file) ||
            ShowMessageBox(UserFormat("SaveBtn_NoLangFile", file), mtConfirmation,
                           {mbYes, mbNo, mbCancel}) == mrYes;
  } else {
    // A name that cannot be created is refused without a word; the probe
    // leaves no file behind, and never removes one it did not make.
    Integer probe = FileCreate(file);
    if (probe >= 0) {
      FileClose(probe);
      DeleteFile(file);
      saved = true;
    }
  }
  if (!saved) return;

  if (binary) {
    String section = CurrentFormKey();
    if (FComponent->SaveToLanFile(file, section))
      ShowMessageBox(Format(Polyverb1->GetUserString("SaveBtn_Success"), {file, section}),
                     mtInformation, {mbOK});
    else
      ShowMessageBox(UserFormat("SaveBtn_Fail", file), mtError, {mbOK});
    return;
  }
  int remembered = FormList->ItemIndex();
  for (int i = 0; i < forms.Count(); ++i) {
    int line = FormList->Items()->IndexOf(forms.Strings(i));
    if (line < 0) continue;
    FormList->SetItemIndex(line);
    FormListChange(this);
    FComponent->SaveToTextFile(file, FormList->Items()->Strings(line), &languages);
  }
  FormList->SetItemIndex(remembered);
  FormListChange(this);
}
