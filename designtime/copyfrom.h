#pragma once
// TCopyFromForm: the copy-from dialog. It fills the language selected in
// the language editor (the target) with values: it takes over the
// properties another language translates, or recomputes the target's own
// values, from the form's current texts, the other language's texts or the
// texts other forms of the language file hold for components of the same
// name. The table changes only on OK.
//
// The caller sets FComponent, FEditor and FTargetLanguage before showing
// it. The controls and texts come from copyfrom.pfm, built in.

#include "platform/controls/bevel.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/forms.h"
#include "platform/controls/group_box.h"
#include "platform/controls/label.h"
#include "platform/controls/radio_button.h"
#include "runtime/polyverb.h"

class TLangEditorForm;

class TCopyFromForm : public TForm {
  DECLARE_CLASS(TCopyFromForm, TForm)

 public:
  using TForm::TForm;
  ~TCopyFromForm() override;
  static void Publish(TClassBuilder<TCopyFromForm>& c);

  TLabel* CopyFromLabel = nullptr;
  TComboBox* LanguageList = nullptr;
  TCheckBox* Overwrite = nullptr;
  TGroupBox* SetValues = nullptr;
  TRadioButton* Design = nullptr;
  TRadioButton* Selected = nullptr;
  TRadioButton* ExternalProp = nullptr;
  TBitBtn* OKBtn = nullptr;
  TBitBtn* CancelBtn = nullptr;
  TBitBtn* HelpBtn = nullptr;
  TBevel* Bevel1 = nullptr;
  TPolyverb* Polyverb1 = nullptr;

  TPolyverb* FComponent = nullptr;
  TLangEditorForm* FEditor = nullptr;
  String FTargetLanguage;

  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void LanguageListChange(TObject* Sender);
  void OKBtnClick(TObject* Sender);
  void HelpBtnClick(TObject* Sender);
  // Computes the new text of one value entry from the chosen source.
  void SetValue(TLangItem* Entry);

 private:
  // The value of language ID for the same component, property and index
  // as Like, or null.
  TLangItem* FindValue(Integer ID, const TLangItem* Like) const;

  Integer FSourceID = -1;
  bool FFilled = false;
};
