// The save-to dialog: every form and language of the editor, selected.

#include "designtime/polysave.h"

#include "designtime/langedit.h"
#include "platform/rtl/form_file.h"

REGISTER_CLASS(TPolySaveTo)

extern const char PolySaveFormFile[];
extern const unsigned long PolySaveFormFileSize;

namespace {

// Nothing reads the value; the initializer is there to register the form text before a dialog of
// this class is made.
[[maybe_unused]] const bool FormFileRegistered =
    (RegisterFormResource("TPolySaveTo", String(PolySaveFormFile, PolySaveFormFileSize)), true);

// The index that Add returns is selected, not i, since the two differ once the list box already
// holds lines.
void AppendSelected(TListBox* List, TStrings* Lines) {
  for (int i = 0; i < Lines->Count(); ++i)
    List->SetSelected(List->Items()->Add(Lines->Strings(i)), true);
}

}  // namespace

// Lines is appended to and not cleared, so a caller that wants just this selection passes an empty
// list.
void SelectedLines(TListBox* List, TStrings* Lines) {
  for (int i = 0; i < List->Items()->Count(); ++i)
    if (List->Selected(i)) Lines->Add(List->Items()->Strings(i));
}

// A missing editor, or one without its component, changes nothing, but Polyverb itself must not be
// null. The lookup comes first so that SetLanguage is asked only for a language that was found.
void FollowEditorLanguage(TPolyverb* Polyverb, TLangEditorForm* Editor) {
  if (!Editor || !Editor->Polyverb1) return;
  const String& language = Editor->Polyverb1->CurrentLanguage();
  if (Polyverb->FindLanguage(language, false) != -1) Polyverb->SetLanguage(language, false);
}

void TPolySaveTo::Publish(TClassBuilder<TPolySaveTo>& c) {
  c.Field("Panel2", &TPolySaveTo::Panel2);
  c.Field("Label4", &TPolySaveTo::Label4);
  c.Field("FormList", &TPolySaveTo::FormList);
  c.Field("Label1", &TPolySaveTo::Label1);
  c.Field("LangList", &TPolySaveTo::LangList);
  c.Field("Label2", &TPolySaveTo::Label2);
  c.Field("OKBtn", &TPolySaveTo::OKBtn);
  c.Field("CancelBtn", &TPolySaveTo::CancelBtn);
  c.Field("Polyverb1", &TPolySaveTo::Polyverb1);
  c.Method<TNotifyEvent>("FormActivate", &TPolySaveTo::FormActivate);
}

TPolySaveTo::~TPolySaveTo() = default;

// Filled once: the lists are not cleared, so a second activation would
// list everything twice.
void TPolySaveTo::FormActivate(TObject* Sender) {
  // FFilled is set only when an editor is present, so an activation that comes too early does not
  // use up the one filling.
  if (FFilled || !FEditor) return;
  FFilled = true;
  FollowEditorLanguage(Polyverb1, FEditor);
  LangList->Items()->BeginUpdate();
  FormList->Items()->BeginUpdate();
  // The names are taken once, at this moment; forms or languages the editor gains later do not
  // appear here.
  AppendSelected(LangList, FEditor->LanguageListBox->Items());
  AppendSelected(FormList, FEditor->FormList->Items());
  FormList->Items()->EndUpdate();
  LangList->Items()->EndUpdate();
}
