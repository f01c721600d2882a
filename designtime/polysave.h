#pragma once
// TPolySaveTo: the save-to dialog. It offers every form and every language
// of the language editor, all selected; the editor reads the selected lines
// of FormList and LangList after it closes with OK. It writes nothing.
// The controls and texts come from polysave.pfm, built in.

#include "platform/controls/bit_btn.h"
#include "platform/controls/forms.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/panel.h"
#include "runtime/polyverb.h"

class TLangEditorForm;

class TPolySaveTo : public TForm {
  DECLARE_CLASS(TPolySaveTo, TForm)

 public:
  using TForm::TForm;
  ~TPolySaveTo() override;
  static void Publish(TClassBuilder<TPolySaveTo>& c);

  TPanel* Panel2 = nullptr;
  TLabel* Label4 = nullptr;
  TListBox* FormList = nullptr;
  TLabel* Label1 = nullptr;
  TListBox* LangList = nullptr;
  TLabel* Label2 = nullptr;
  TBitBtn* OKBtn = nullptr;
  TBitBtn* CancelBtn = nullptr;
  TPolyverb* Polyverb1 = nullptr;

  // Set by the caller; the dialog shows itself in the editor's language.
  TLangEditorForm* FEditor = nullptr;

  void FormActivate(TObject* Sender);

 private:
  bool FFilled = false;
};

// The selected lines of a list box, in list order.
void SelectedLines(TListBox* List, TStrings* Lines);
// Switches a dialog's own translation component to the language the editor
// shows; a language the dialog lacks leaves it in its base language.
void FollowEditorLanguage(TPolyverb* Polyverb, TLangEditorForm* Editor);
