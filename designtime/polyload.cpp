// The load-from dialog: what a text language file holds, against what the
// editor knows.

#include "designtime/polyload.h"

#include "designtime/langedit.h"
#include "platform/controls/application.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"

REGISTER_CLASS(TPolyLoadFrom)

extern const char PolyLoadFormFile[];
extern const unsigned long PolyLoadFormFileSize;

namespace {

// The variable exists for its initializer: the comma expression registers the form text under the
// class name during static initialization and yields true. The size is passed along, so the text
// need not end in a null character.
[[maybe_unused]] const bool FormFileRegistered =
    (RegisterFormResource("TPolyLoadFrom", String(PolyLoadFormFile, PolyLoadFormFileSize)), true);

}  // namespace

// The builder gets the names as strings, so the compiler does not notice when one drifts from its
// member.
void TPolyLoadFrom::Publish(TClassBuilder<TPolyLoadFrom>& c) {
  c.Field("Panel2", &TPolyLoadFrom::Panel2);
  c.Field("Label4", &TPolyLoadFrom::Label4);
  c.Field("FormList", &TPolyLoadFrom::FormList);
  c.Field("Label1", &TPolyLoadFrom::Label1);
  c.Field("LangList", &TPolyLoadFrom::LangList);
  c.Field("Label3", &TPolyLoadFrom::Label3);
  c.Field("InvalidFormList", &TPolyLoadFrom::InvalidFormList);
  c.Field("Label2", &TPolyLoadFrom::Label2);
  c.Field("CreateLangList", &TPolyLoadFrom::CreateLangList);
  c.Field("OKBtn", &TPolyLoadFrom::OKBtn);
  c.Field("CancelBtn", &TPolyLoadFrom::CancelBtn);
  c.Field("Polyverb1", &TPolyLoadFrom::Polyverb1);
  c.Method<TNotifyEvent>("FormActivate", &TPolyLoadFrom::FormActivate);
}

TPolyLoadFrom::~TPolyLoadFrom() = default;

// Filled once: a file error box shown while the file is read brings the
// activation back, and reading again would show the box again, for ever.
void TPolyLoadFrom::FormActivate(TObject* Sender) {
  // An activation before the caller has set FEditor leaves FFilled false, so a later one can still
  // fill the lists.
  if (FFilled || !FEditor || !FEditor->FComponent) return;
  FFilled = true;
  FollowEditorLanguage(Polyverb1, FEditor);
  // Done after the language switch, because the caption itself is the format string: "Load from
  // %s" becomes "Load from a.txt".
  SetCaption(Format(Caption(), {FFileName}));
  TListBox* lists[] = {FormList, LangList, InvalidFormList, CreateLangList};
  for (TListBox* list : lists) list->Items()->BeginUpdate();
  // The destructor ends the updates on every way out, also when reading the file throws. Its
  // literal 4 must match the length of the lists array.
  struct TEndUpdates {
    TListBox** Lists;
    ~TEndUpdates() {
      for (int i = 0; i < 4; ++i) Lists[i]->Items()->EndUpdate();
    }
  } endUpdates{lists};
  TCursorScope hourglass;
  TStringList headers;
  FEditor->FComponent->GetTextSectionNames(FFileName, &headers, "");
  for (int i = 0; i < headers.Count(); ++i) {
    const String& header = headers.Strings(i);
    // The first dot splits the header: "Form1Polyverb1.Swedish" gives the form "Form1Polyverb1"
    // and the language "Swedish". Further dots stay in the language.
    size_t dot = header.find('.');
    // A section that names no language is none of a form's.
    if (dot == String::npos) continue;
    String form = header.substr(0, dot);
    String language = header.substr(dot + 1);
    // A form with two languages has two headers, so a name is added and selected only when it
    // first appears.
    if (FormList->Items()->IndexOf(form) == -1)
      FormList->SetSelected(FormList->Items()->Add(form), true);
    if (LangList->Items()->IndexOf(language) == -1)
      LangList->SetSelected(LangList->Items()->Add(language), true);
  }
  // New languages stay in LangList and are merely announced in the second list, whereas unknown
  // forms are moved out of FormList below.
  TStrings* editorLanguages = FEditor->LanguageListBox->Items();
  for (int i = 0; i < LangList->Items()->Count(); ++i)
    if (editorLanguages->IndexOf(LangList->Items()->Strings(i)) == -1)
      CreateLangList->Items()->Add(LangList->Items()->Strings(i));
  TStrings* editorForms = FEditor->FormList->Items();
  // Counting down keeps the remaining indexes valid after Delete.
  for (int i = FormList->Items()->Count() - 1; i >= 0; --i)
    if (editorForms->IndexOf(FormList->Items()->Strings(i)) == -1) {
      InvalidFormList->Items()->Add(FormList->Items()->Strings(i));
      FormList->Items()->Delete(i);
    }
}
