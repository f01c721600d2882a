// The copy-from dialog: the source languages on activation, which choices
// each source allows, and the copying on OK.

#include "designtime/copyfrom.h"

#include "designtime/dialog_support.h"
#include "designtime/editor_settings.h"
#include "platform/controls/application.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/format.h"

REGISTER_CLASS(TCopyFromForm)

extern const char CopyFromFormFile[];
extern const unsigned long CopyFromFormFileSize;

namespace {

// The comma expression gives the constant a value, so the registration runs while the program's
// static objects are set up, before a dialog can be created. The length is passed along because
// the form text is an array with a separate size.
[[maybe_unused]] const bool FormFileRegistered =
    (RegisterFormResource("TCopyFromForm", String(CopyFromFormFile, CopyFromFormFileSize)), true);

}  // namespace

// Ties each member to a name given as a string. The compiler does not compare the two, so a
// renamed control or handler needs its string, the form file and the rows of the language table to
// agree.
void TCopyFromForm::Publish(TClassBuilder<TCopyFromForm>& c) {
  c.Field("CopyFromLabel", &TCopyFromForm::CopyFromLabel);
  c.Field("LanguageList", &TCopyFromForm::LanguageList);
  c.Field("Overwrite", &TCopyFromForm::Overwrite);
  c.Field("SetValues", &TCopyFromForm::SetValues);
  c.Field("Design", &TCopyFromForm::Design);
  c.Field("Selected", &TCopyFromForm::Selected);
  c.Field("ExternalProp", &TCopyFromForm::ExternalProp);
  c.Field("OKBtn", &TCopyFromForm::OKBtn);
  c.Field("CancelBtn", &TCopyFromForm::CancelBtn);
  c.Field("HelpBtn", &TCopyFromForm::HelpBtn);
  c.Field("Bevel1", &TCopyFromForm::Bevel1);
  c.Field("Polyverb1", &TCopyFromForm::Polyverb1);
  c.Method<TNotifyEvent>("FormCreate", &TCopyFromForm::FormCreate);
  c.Method<TNotifyEvent>("FormActivate", &TCopyFromForm::FormActivate);
  c.Method<TKeyEvent>("FormKeyDown", &TCopyFromForm::FormKeyDown);
  c.Method<TNotifyEvent>("LanguageListChange", &TCopyFromForm::LanguageListChange);
  c.Method<TNotifyEvent>("OKBtnClick", &TCopyFromForm::OKBtnClick);
  c.Method<TNotifyEvent>("HelpBtnClick", &TCopyFromForm::HelpBtnClick);
}

TCopyFromForm::~TCopyFromForm() = default;

void TCopyFromForm::FormCreate(TObject* Sender) {
  ApplyDialogLanguage(Polyverb1);
}

// The list is filled once: activation comes back after the help window,
// and filling again would list every language twice.
void TCopyFromForm::FormActivate(TObject* Sender) {
  // Without a component the flag stays false, so a later activation can still fill the list.
  if (FFilled || !FComponent) return;
  FFilled = true;
  bool withFile = !FComponent->LanguageFile().empty();
  for (int i = 1; i < FComponent->ItemCount(); ++i) {
    TLangItem* item = FComponent->Item(i);
    if (!item || item->Kind != lkLanguage) continue;
    // With a language file the target is listed too: its values may come
    // from the other forms.
    if (item->Text != FTargetLanguage || withFile) LanguageList->Items()->Add(item->Text);
  }
  LanguageList->SetItemIndex(0);
  LanguageListChange(this);
  // This uses up the "%s": with target Danish the caption ends in "in Danish", and a second pass
  // would find no place for the name.
  Overwrite->SetCaption(Format(Overwrite->Caption(), {FTargetLanguage}));
}

void TCopyFromForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (IsEditLanguagesKey(Key, Shift)) Polyverb1->EditLanguages();
}

void TCopyFromForm::HelpBtnClick(TObject* Sender) {
  ShowDialogHelp(Polyverb1);
}

void TCopyFromForm::LanguageListChange(TObject* Sender) {
  ExternalProp->SetEnabled(!FComponent->LanguageFile().empty());
  int line = LanguageList->ItemIndex();
  // Three cases: the target itself as source, no source language, and another language. Without a
  // source Overwrite is forced on, because OKBtnClick then does nothing but recompute values the
  // target already has.
  if (line > 0 && LanguageList->Items()->Strings(line) == FTargetLanguage) {
    Overwrite->SetEnabled(false);
    Selected->SetEnabled(false);
  } else if (line <= 0) {
    Overwrite->SetChecked(true);
    Overwrite->SetEnabled(false);
    Selected->SetEnabled(false);
  } else {
    Overwrite->SetEnabled(true);
    Selected->SetEnabled(true);
  }
}

TLangItem* TCopyFromForm::FindValue(Integer ID, const TLangItem* Like) const {
  // FSourceID is -1 when no language is chosen; SetValue then gets null here and keeps the text
  // the entry has.
  if (ID < 0) return nullptr;
  for (int i = 0; i < FComponent->ItemCount(); ++i) {
    TLangItem* item = FComponent->Item(i);
    if (item && item->Kind == lkValue && item->ID == ID && item->CompName == Like->CompName &&
        item->PropName == Like->PropName && item->Index == Like->Index)
      return item;
  }
  return nullptr;
}

void TCopyFromForm::SetValue(TLangItem* Entry) {
  // The entry's present text is the fallback. For an entry just copied in OKBtnClick that is the
  // source language's text.
  String text = Entry->Text;
  if (Design->Checked()) {
    text = FComponent->CaptureValue(Entry);
  } else if (Selected->Checked()) {
    if (const TLangItem* source = FindValue(FSourceID, Entry)) text = source->Text;
  } else if (ExternalProp->Checked()) {
    String found;
    FComponent->FindInOtherForms(Entry->ID, Entry->CompName, Entry->PropName, found, false,
                                 nullptr);
    // An empty result counts as not found, so a text that is empty in another form also gives way
    // to the captured one.
    text = found.empty() ? FComponent->CaptureValue(Entry) : found;
  }
  TPolyverb::AssignText(Entry->Text, text);
  FComponent->TableChanged();
}

void TCopyFromForm::OKBtnClick(TObject* Sender) {
  TCursorScope hourglass;
  int line = LanguageList->ItemIndex();
  // With true FindLanguage gives the ID that value entries carry; with false it gives a position
  // in the table.
  FSourceID = line > 0 ? FComponent->FindLanguage(LanguageList->Items()->Strings(line), true) : -1;
  Integer targetID = FComponent->FindLanguage(FTargetLanguage, true);
  if (targetID < 0) return;
  // Values appended here are not visited again.
  int end = FComponent->ItemCount();
  for (int i = 1; i < end; ++i) {
    TLangItem* item = FComponent->Item(i);
    if (!item || item->Kind != lkValue) continue;
    // With source ID 2 and target ID 4, a value of language 2 whose component, property and index
    // also occur under 4 changes that entry, if Overwrite is checked. Otherwise a copy with ID 4
    // is added.
    if (line > 0 && FSourceID >= 0 && item->ID == FSourceID) {
      if (TLangItem* existing = FindValue(targetID, item)) {
        if (Overwrite->Checked()) SetValue(existing);
      } else {
        TLangItem* copy = FComponent->CopyItem(item);
        // The ID must change before SetValue, which passes it to FindInOtherForms to search in the
        // target language.
        copy->ID = targetID;
        // The copy is not in the table until Add, so a failure while its text is computed must
        // free it here.
        try {
          SetValue(copy);
        } catch (...) {
          FComponent->FreeItem(copy);
          throw;
        }
        FComponent->Languages()->Add(copy);
      }
    } else if (line <= 0 && item->ID == targetID && Overwrite->Checked()) {
      SetValue(item);
    }
  }
}
