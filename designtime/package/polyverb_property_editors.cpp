/*
 * Connects the object inspector's rows for a translation component to dialogs and value lists.
 * GetAttributes tells the inspector what a row offers, a button or a list, and Edit or GetValues
 * then does the work. The language and file editors act on the first selected component and do
 * nothing when it is of another class, while the AdoptOn list is drawn from the designed form.
 */
#include "designtime/package/polyverb_property_editors.h"

#include "designtime/langedit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/menus.h"
#include "platform/controls/radio_group.h"
#include "platform/controls/tab_set.h"
#include "platform/designer/form_designer.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/text_case.h"
#include "runtime/polyverb.h"

namespace {

// Index 0 is enough because the attributes of the editors that call this do not offer multiple
// selection. A component of another class gives null, which each caller tests.
TPolyverb* EditedComponent(const TPropertyEditor& Editor) {
  return dynamic_cast<TPolyverb*>(Editor.GetComponent(0));
}

}  // namespace

void ShowPolyverbAbout() {
  MessageDlg("Polyverb version 1.32\nRun-time language switching for forms", mtInformation,
             TMsgDlgButtons{mbOK}, 0);
}

// ---- About -----------------------------------------------------------------------------

void TAboutProperty::Edit() {
  ShowPolyverbAbout();
}

TPropertyAttributes TAboutProperty::GetAttributes() {
  return {paDialog, paReadOnly};
}

String TAboutProperty::GetValue() {
  return "(Dbl click here ...)";
}

// ---- Languages ---------------------------------------------------------------------------

void TLangTextProperty::Edit() {
  if (TPolyverb* component = EditedComponent(*this)) component->EditLanguages();
}

TPropertyAttributes TLangTextProperty::GetAttributes() {
  return {paDialog, paReadOnly};
}

String TLangTextProperty::GetValue() {
  return "(Languages ...)";
}

// ---- LanguageFile ------------------------------------------------------------------------

void TLangFileProperty::Edit() {
  TPolyverb* component = EditedComponent(*this);
  if (!component) return;
  // The editor form is made only for its open dialog and texts, in the
  // dialog language the developer chose; it is never shown.
  auto* editor = TCustomForm::Create<TLangEditorForm>(nullptr);
  // Both results are copied out of the dialog, because it is reached through the form and must not
  // be used once that is freed.
  String chosen;
  bool confirmed = false;
  try {
    TPOpenDialog* dialog = editor->POpenDialog1;
    dialog->SetFilter(editor->Polyverb1->GetUserString("LoadBtn_Filter"));
    dialog->SetTitle(editor->Polyverb1->GetUserString("LoadBtn_Title"));
    dialog->SetDefaultExt("LAN");
    dialog->SetFileName(component->ExpandLanguageFileName(GetStrValue()));
    confirmed = dialog->Execute();
    chosen = dialog->FileName();
  } catch (...) {
    // The form was created without an owner, so this path has to free it as well before the
    // exception goes on.
    editor->Free();
    throw;
  }
  editor->Free();
  // The comparison uses the stored text, not the expanded name: a stored "a.lan" and a chosen
  // "/x/a.lan" differ, so the longer one is assigned.
  if (confirmed && !SameText(chosen, GetStrValue())) SetStrValue(chosen);
}

TPropertyAttributes TLangFileProperty::GetAttributes() {
  return {paDialog};
}

// ---- DefaultLanguage ---------------------------------------------------------------------

TPropertyAttributes TDefaultLangProperty::GetAttributes() {
  return {paValueList, paReadOnly};
}

void TDefaultLangProperty::GetValues(const TGetStrProc& Proc) {
  TPolyverb* component = EditedComponent(*this);
  if (!component) return;
  // Null items and entries of other kinds are passed over, so fewer names than ItemCount may come
  // out.
  for (int i = 0; i < component->ItemCount(); ++i)
    if (TLangItem* item = component->Item(i); item && item->Kind == lkLanguage) Proc(item->Text);
}

// ---- AdoptOn -------------------------------------------------------------------------------

void TAdoptOnProperty::GetValues(const TGetStrProc& Proc) {
  TCustomForm* form = Designer() ? Designer()->Form() : nullptr;
  if (!form) return;
  const TClass presenters[] = {TTabSet::StaticClass(),   TMainMenu::StaticClass(),
                               TPopupMenu::StaticClass(), TListBox::StaticClass(),
                               TComboBox::StaticClass(),  TRadioGroup::StaticClass(),
                               TMenuItem::StaticClass()};
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* component = form->Components(i);
    for (TClass presenter : presenters)
      if (component->InheritsFrom(presenter)) {
        Proc(component->Name());
        // One match is enough. Without the break, a component that descends from two of the listed
        // classes would be offered twice.
        break;
      }
  }
}
