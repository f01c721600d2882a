#pragma once
// TAddPropertiesForm: the property browser. For one language of the edited
// translation component it shows on the left what the form's components
// offer to translate and on the right what the language holds; OK makes the
// right side the language's values. Both outlines carry copies of table
// entries, owned by the dialog and freed when it is destroyed.
//
// The caller sets FComponent, FEditor and FLanguage before showing it; the
// outlines are made when it is first activated. The controls and texts
// come from addprop.pfm, built in.

#include "platform/controls/bit_btn.h"
#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/forms.h"
#include "platform/controls/group_box.h"
#include "platform/controls/label.h"
#include "platform/controls/outline.h"
#include "platform/controls/speed_button.h"
#include "runtime/pbuttons.h"
#include "runtime/polyverb.h"
#include "runtime/sort_list.h"

class TLangEditorForm;

class TAddPropertiesForm : public TForm {
  DECLARE_CLASS(TAddPropertiesForm, TForm)

 public:
  using TForm::TForm;
  ~TAddPropertiesForm() override;
  static void Publish(TClassBuilder<TAddPropertiesForm>& c);

  TLabel* SrcLabel = nullptr;
  TLabel* DstLabel = nullptr;
  TEdit* SrcValue = nullptr;
  TEdit* DstValue = nullptr;
  TOutline* SrcList = nullptr;
  TOutline* DstList = nullptr;
  TSpeedButton* IncludeBtn = nullptr;
  TSpeedButton* ExcludeBtn = nullptr;
  TSpeedButton* ExpandBtn = nullptr;
  TSpeedButton* NewString = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* CaptionCheckBox = nullptr;
  TCheckBox* HintCheckBox = nullptr;
  TCheckBox* ItemsCheckBox = nullptr;
  TCheckBox* AllCheckBox = nullptr;
  TCheckBox* UserCheckBox = nullptr;
  TEdit* FilterName = nullptr;
  TBitBtn* OKBtn = nullptr;
  TBitBtn* CancelBtn = nullptr;
  TBitBtn* HelpBtn = nullptr;
  TPolyverb* Polyverb1 = nullptr;
  TPButtons* PButtons1 = nullptr;

  // Set by the caller: the edited component, the language editor whose
  // outline operations the dialog uses (its FComponent is FComponent), and
  // the name of the edited language.
  TPolyverb* FComponent = nullptr;
  TLangEditorForm* FEditor = nullptr;
  String FLanguage;

  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void SrcListClick(TObject* Sender);
  void DstListClick(TObject* Sender);
  void SrcListDblClick(TObject* Sender);
  void DstListDblClick(TObject* Sender);
  void IncludeBtnClick(TObject* Sender);
  void ExcludeBtnClick(TObject* Sender);
  void ExpandBtnClick(TObject* Sender);
  void NewStringClick(TObject* Sender);
  void CaptionCheckBoxClick(TObject* Sender) { FillSrcList(); }
  void HintCheckBoxClick(TObject* Sender) { FillSrcList(); }
  void ItemsCheckBoxClick(TObject* Sender) { FillSrcList(); }
  void AllCheckBoxClick(TObject* Sender) { FillSrcList(); }
  void UserCheckBoxClick(TObject* Sender) { FillSrcList(); }
  void OKBtnClick(TObject* Sender);
  void HelpBtnClick(TObject* Sender);

  void FillSrcList();
  void RebuildDstPaths();
  // Moves the node at Position (counted from 1) of Source, with its
  // children, into Target; a component node left without children goes.
  void MoveNode(TOutline* Target, TOutline* Source, int Position);
  void UpdateButtons();
  bool Expanded() const { return FExpanded; }

  // The names of the translation component's own settings, in the order
  // the browser offers them (61 names).
  static const std::vector<String>& PseudoPropertyNames();

 private:
  bool PassesFilter(const String& PropName) const;
  bool IsChosen(const String& Path) const;
  // A value entry of the edited language for Target, owned by the caller.
  TLangItem* NewEntry(const String& CompName, TObject* Target, const String& PropName,
                      const TPropInfo* PropInfo, Integer Index);
  void AddEntry(int TopNode, const String& NodeText, TLangItem* Entry);
  void AddObjectEntries(int TopNode, TObject* Object);
  void FreeNodeEntries(TOutline* Outline, int Node);
  void Refresh();

  Integer FLanguageID = -1;
  bool FExpanded = false;
  bool FInitializing = false;
  bool FFilled = false;
  // Full paths of DstList's nodes, each with the node's position.
  TSortList* FDstPaths = nullptr;
};
