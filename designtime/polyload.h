#pragma once
// TPolyLoadFrom: the load-from dialog for a text language file. It lists
// the file's forms that the language editor knows and the file's languages,
// all selected, and, greyed, the forms the editor does not know and the
// languages the edited table would gain. The editor reads the selected
// lines of FormList and LangList after it closes with OK; the dialog reads
// only the file's section headers. The controls and texts come from
// polyload.pfm, built in.

#include "designtime/polysave.h"

class TPolyLoadFrom : public TForm {
  DECLARE_CLASS(TPolyLoadFrom, TForm)

 public:
  using TForm::TForm;
  ~TPolyLoadFrom() override;
  static void Publish(TClassBuilder<TPolyLoadFrom>& c);

  TPanel* Panel2 = nullptr;
  TLabel* Label4 = nullptr;
  TListBox* FormList = nullptr;
  TLabel* Label1 = nullptr;
  TListBox* LangList = nullptr;
  TLabel* Label3 = nullptr;
  TListBox* InvalidFormList = nullptr;
  TLabel* Label2 = nullptr;
  TListBox* CreateLangList = nullptr;
  TBitBtn* OKBtn = nullptr;
  TBitBtn* CancelBtn = nullptr;
  TPolyverb* Polyverb1 = nullptr;

  // Set by the caller: the language editor and the chosen text file.
  TLangEditorForm* FEditor = nullptr;
  String FFileName;

  void FormActivate(TObject* Sender);

 private:
  bool FFilled = false;
};
