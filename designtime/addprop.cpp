// The property browser: its creation with the remembered filter, the two
// outlines of available and chosen entries, moving between them, new
// user-defined strings, and OK, which makes the chosen side the language's
// values.

#include "designtime/addprop.h"

#include "designtime/dialog_support.h"
#include "designtime/editor_settings.h"
#include "designtime/langedit.h"
#include "platform/controls/application.h"
#include "platform/controls/menus.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/form_file.h"

// Drives a dialog with two outlines: entries still on offer on the left, entries the language
// holds on the right. First activation builds the right outline, then indexes its paths in
// FDstPaths, then fills the left one, which leaves out what that index contains. Moving a node
// copies its entries to the other outline and frees the originals, after which the index must be
// rebuilt. The component's table is rewritten only on OK, from copies of the right outline's
// entries. New entries take their language from FLanguageID, so it has to be looked up before an
// entry is made.
REGISTER_CLASS(TAddPropertiesForm)

extern const char AddPropFormFile[];
extern const unsigned long AddPropFormFileSize;

namespace {

// The constant exists only for its initialiser, which registers the form data during static
// initialisation. The comma expression drops the call's result and yields true. Passing the size
// explicitly lets the data contain zero bytes.
[[maybe_unused]] const bool FormFileRegistered =
    (RegisterFormResource("TAddPropertiesForm", String(AddPropFormFile, AddPropFormFileSize)),
     true);

// The filter box's limit: a remembered name is cut to what it can hold.
constexpr size_t kFilterNameLimit = 51;

// Joins a component node's text and a child's text into a path, as in "Button1/Caption". IsChosen
// compares such paths with the FullPath of DstList's nodes, so the outline has to join its levels
// with the same separator.
const char* const kSeparator = "/";

// Holds back the redrawing of outlines until it ends.
class TOutlineUpdates {
 public:
  // Each BeginUpdate is paired with an EndUpdate in the destructor, so an early return or an
  // exception in the guarded block still turns drawing back on.
  TOutlineUpdates(std::initializer_list<TOutline*> Outlines) : FOutlines(Outlines) {
    for (TOutline* outline : FOutlines) outline->BeginUpdate();
  }
  ~TOutlineUpdates() {
    for (TOutline* outline : FOutlines) outline->EndUpdate();
  }
  // A copy would call EndUpdate a second time for the same BeginUpdate, so copying is ruled out.
  TOutlineUpdates(const TOutlineUpdates&) = delete;
  TOutlineUpdates& operator=(const TOutlineUpdates&) = delete;

 private:
  std::vector<TOutline*> FOutlines;
};

// Node is a position counted from 1 and must exist; callers test the selection for being above 0
// first. A node without data gives null.
TLangItem* NodeEntry(TOutline* Outline, int Node) {
  return static_cast<TLangItem*>(Outline->Items(Node)->Data());
}

}  // namespace

// ---- Registration -------------------------------------------------------------------

void TAddPropertiesForm::Publish(TClassBuilder<TAddPropertiesForm>& c) {
  // The strings are the names under which the form data refers to controls and handlers, so
  // renaming a member means changing both together.
  c.Field("SrcLabel", &TAddPropertiesForm::SrcLabel);
  c.Field("DstLabel", &TAddPropertiesForm::DstLabel);
  c.Field("SrcValue", &TAddPropertiesForm::SrcValue);
  c.Field("DstValue", &TAddPropertiesForm::DstValue);
  c.Field("SrcList", &TAddPropertiesForm::SrcList);
  c.Field("DstList", &TAddPropertiesForm::DstList);
  c.Field("IncludeBtn", &TAddPropertiesForm::IncludeBtn);
  c.Field("ExcludeBtn", &TAddPropertiesForm::ExcludeBtn);
  c.Field("ExpandBtn", &TAddPropertiesForm::ExpandBtn);
  c.Field("NewString", &TAddPropertiesForm::NewString);
  c.Field("GroupBox1", &TAddPropertiesForm::GroupBox1);
  c.Field("CaptionCheckBox", &TAddPropertiesForm::CaptionCheckBox);
  c.Field("HintCheckBox", &TAddPropertiesForm::HintCheckBox);
  c.Field("ItemsCheckBox", &TAddPropertiesForm::ItemsCheckBox);
  c.Field("AllCheckBox", &TAddPropertiesForm::AllCheckBox);
  c.Field("UserCheckBox", &TAddPropertiesForm::UserCheckBox);
  c.Field("FilterName", &TAddPropertiesForm::FilterName);
  c.Field("OKBtn", &TAddPropertiesForm::OKBtn);
  c.Field("CancelBtn", &TAddPropertiesForm::CancelBtn);
  c.Field("HelpBtn", &TAddPropertiesForm::HelpBtn);
  c.Field("Polyverb1", &TAddPropertiesForm::Polyverb1);
  c.Field("PButtons1", &TAddPropertiesForm::PButtons1);
  c.Method<TNotifyEvent>("FormCreate", &TAddPropertiesForm::FormCreate);
  c.Method<TNotifyEvent>("FormActivate", &TAddPropertiesForm::FormActivate);
  c.Method<TNotifyEvent>("FormDestroy", &TAddPropertiesForm::FormDestroy);
  c.Method<TKeyEvent>("FormKeyDown", &TAddPropertiesForm::FormKeyDown);
  c.Method<TNotifyEvent>("SrcListClick", &TAddPropertiesForm::SrcListClick);
  c.Method<TNotifyEvent>("DstListClick", &TAddPropertiesForm::DstListClick);
  c.Method<TNotifyEvent>("SrcListDblClick", &TAddPropertiesForm::SrcListDblClick);
  c.Method<TNotifyEvent>("DstListDblClick", &TAddPropertiesForm::DstListDblClick);
  c.Method<TNotifyEvent>("IncludeBtnClick", &TAddPropertiesForm::IncludeBtnClick);
  c.Method<TNotifyEvent>("ExcludeBtnClick", &TAddPropertiesForm::ExcludeBtnClick);
  c.Method<TNotifyEvent>("ExpandBtnClick", &TAddPropertiesForm::ExpandBtnClick);
  c.Method<TNotifyEvent>("NewStringClick", &TAddPropertiesForm::NewStringClick);
  c.Method<TNotifyEvent>("CaptionCheckBoxClick", &TAddPropertiesForm::CaptionCheckBoxClick);
  c.Method<TNotifyEvent>("HintCheckBoxClick", &TAddPropertiesForm::HintCheckBoxClick);
  c.Method<TNotifyEvent>("ItemsCheckBoxClick", &TAddPropertiesForm::ItemsCheckBoxClick);
  c.Method<TNotifyEvent>("AllCheckBoxClick", &TAddPropertiesForm::AllCheckBoxClick);
  c.Method<TNotifyEvent>("UserCheckBoxClick", &TAddPropertiesForm::UserCheckBoxClick);
  c.Method<TNotifyEvent>("OKBtnClick", &TAddPropertiesForm::OKBtnClick);
  c.Method<TNotifyEvent>("HelpBtnClick", &TAddPropertiesForm::HelpBtnClick);
}

// FDstPaths is not released here but in FormDestroy, which also needs the controls to be alive to
// save their state.
TAddPropertiesForm::~TAddPropertiesForm() = default;

// The list is built once, on the first call, and shared afterwards. It holds 14 single settings,
// 12 + 12 + 7 + 7 = 38 numbered names, UpdateWindowsINI and 8 system menu commands, which makes
// 61.
const std::vector<String>& TAddPropertiesForm::PseudoPropertyNames() {
  static const std::vector<String> names = [] {
    std::vector<String> list = {"CurrencyString",    "CurrencyFormat",   "NegCurrFormat",
                                "ThousandSeparator", "DecimalSeparator", "CurrencyDecimals",
                                "DateSeparator",     "ShortDateFormat",  "LongDateFormat",
                                "TimeSeparator",     "TimeAMString",     "TimePMString",
                                "ShortTimeFormat",   "LongTimeFormat"};
    // Numbering starts at 1, so the months run from ShortMonthNames1 to ShortMonthNames12 and the
    // days from ShortDayNames1 to ShortDayNames7.
    for (const auto& [array, count] : {std::pair<const char*, int>{"ShortMonthNames", 12},
                                       {"LongMonthNames", 12},
                                       {"ShortDayNames", 7},
                                       {"LongDayNames", 7}})
      for (int n = 1; n <= count; ++n) list.push_back(array + IntToStr(n));
    list.push_back("UpdateWindowsINI");
    for (const char* command :
         {"Restore", "Move", "Size", "Minimize", "Maximize", "Close", "TaskList", "NextWindow"})
      list.push_back(String("SystemMenu") + command);
    return list;
  }();
  return names;
}

// ---- Creation, activation, destruction ---------------------------------------------------

void TAddPropertiesForm::FormCreate(TObject* Sender) {
  // While this flag is set FillSrcList returns at once, so a click handler set off by SetChecked
  // below cannot fill the list from half-restored filters.
  FInitializing = true;
  FExpanded = false;
  struct TEndInitializing {
    bool& Flag;
    ~TEndInitializing() { Flag = false; }
  } endInitializing{FInitializing};
  ApplyDialogLanguage(Polyverb1);
  FilterName->SetTextProp(ReadEditorSetting("UserFilterName", "").substr(0, kFilterNameLimit));
  // With nothing stored, the defaults turn the Caption, Items and Hint filters on and the
  // user-defined and All filters off.
  UserCheckBox->SetChecked(ReadEditorSettingNumber("UserFilterState", "0") != 0);
  CaptionCheckBox->SetChecked(ReadEditorSettingNumber("FilterCaption", "1") != 0);
  ItemsCheckBox->SetChecked(ReadEditorSettingNumber("FilterItems", "1") != 0);
  HintCheckBox->SetChecked(ReadEditorSettingNumber("FilterHint", "1") != 0);
  AllCheckBox->SetChecked(ReadEditorSettingNumber("FilterAll", "0") != 0);
  // The index must exist before the first activation: without it RebuildDstPaths does nothing and
  // IsChosen finds nothing, so chosen entries would be offered again.
  FDstPaths = new TSortList;
}

// The outlines are made once: activation comes back after every box the
// dialog opens (the new-string box, help), and making them again would drop
// the moves not yet confirmed.
void TAddPropertiesForm::FormActivate(TObject* Sender) {
  if (FFilled || !FEditor || !FComponent) return;
  FFilled = true;
  // The chosen side comes first because FillSrcList asks IsChosen about each path, and that answer
  // comes from the index RebuildDstPaths makes of DstList.
  FEditor->BuildPropertyOutline(DstList, FLanguage, true);
  RebuildDstPaths();
  FillSrcList();
  UpdateButtons();
}

void TAddPropertiesForm::FormDestroy(TObject* Sender) {
  // Freed ahead of the early return below, so the index goes in either case. The null pointer then
  // makes IsChosen and RebuildDstPaths harmless to call.
  delete FDstPaths;
  FDstPaths = nullptr;
  // A dialog whose creation failed remembers nothing.
  if (FInitializing) return;
  WriteEditorSetting("UserFilterName", FilterName->Text());
  WriteEditorSetting("UserFilterState", UserCheckBox->Checked() ? "1" : "0");
  WriteEditorSetting("FilterCaption", CaptionCheckBox->Checked() ? "1" : "0");
  WriteEditorSetting("FilterItems", ItemsCheckBox->Checked() ? "1" : "0");
  WriteEditorSetting("FilterHint", HintCheckBox->Checked() ? "1" : "0");
  WriteEditorSetting("FilterAll", AllCheckBox->Checked() ? "1" : "0");
  // The outlines' entries belong to the dialog, including the copies made by moves. OK stored
  // copies of its own, so freeing these does not touch the language's table.
  if (FEditor) {
    FEditor->FreeOutlineItems(SrcList);
    FEditor->FreeOutlineItems(DstList);
  }
}

void TAddPropertiesForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (IsEditLanguagesKey(Key, Shift)) Polyverb1->EditLanguages();
}

void TAddPropertiesForm::HelpBtnClick(TObject* Sender) {
  ShowDialogHelp(Polyverb1);
}

// ---- The available list ---------------------------------------------------------------

bool TAddPropertiesForm::PassesFilter(const String& PropName) const {
  // An empty name is refused first, because an empty filter box with the user filter checked would
  // otherwise match it.
  if (PropName.empty()) return false;
  return AllCheckBox->Checked() || (CaptionCheckBox->Checked() && PropName == "Caption") ||
         (HintCheckBox->Checked() && PropName == "Hint") ||
         (ItemsCheckBox->Checked() && PropName == "Items") ||
         (UserCheckBox->Checked() && PropName == FilterName->Text());
}

// Only whether the path is present matters; the position found is dropped. The answer is as
// current as the last RebuildDstPaths, so each change to DstList has to be followed by one.
bool TAddPropertiesForm::IsChosen(const String& Path) const {
  Integer position = 0;
  return FDstPaths && FDstPaths->FindSorted(Path, position);
}

// The entry gets the language in FLanguageID, which FillSrcList and NewStringClick look up
// beforehand. An Index of -1 means the property is taken whole; 0 and up picks a line, collection
// item or sub-property.
TLangItem* TAddPropertiesForm::NewEntry(const String& CompName, TObject* Target,
                                        const String& PropName, const TPropInfo* PropInfo,
                                        Integer Index) {
  TLangItem* entry = FComponent->NewItem();
  entry->Kind = lkValue;
  entry->ID = FLanguageID;
  entry->CompName = CompName;
  entry->Target = Target;
  entry->PropName = PropName;
  entry->PropInfo = PropInfo;
  entry->Index = Index;
  return entry;
}

// Takes over Entry in every case: it is freed when its path is already chosen or when capturing or
// adding throws, and otherwise belongs to the new node. Callers must not use it afterwards.
void TAddPropertiesForm::AddEntry(int TopNode, const String& NodeText, TLangItem* Entry) {
  String path = SrcList->Items(TopNode)->Text() + kSeparator + NodeText;
  if (IsChosen(path)) {
    FComponent->FreeItem(Entry);
    return;
  }
  try {
    Entry->Text = FComponent->CaptureValue(Entry);
    SrcList->AddChildObject(TopNode, NodeText, Entry);
  } catch (...) {
    FComponent->FreeItem(Entry);
    throw;
  }
}

// Adds the children of one component node, whose text serves both as the entries' CompName and as
// the first part of their paths. The translation component's own settings come first and bypass
// the filters.
void TAddPropertiesForm::AddObjectEntries(int TopNode, TObject* Object) {
  String top = SrcList->Items(TopNode)->Text();
  if (Object == FComponent)
    for (const String& name : PseudoPropertyNames())
      if (!IsChosen(top + kSeparator + name))
        AddEntry(TopNode, name, NewEntry(top, Object, name, nullptr, -1));
  bool isPolyverb = dynamic_cast<TPolyverb*>(Object) != nullptr;
  for (const TPropInfo* prop : GetSortedPropList(Object->ClassType())) {
    const String& name = prop->Name;
    // The Languages property of a translation component stays out even when the All filter is on.
    if (!PassesFilter(name) || (isPolyverb && name == "Languages")) continue;
    if (prop->Kind() != tkClass) {
      AddEntry(TopNode, name, NewEntry(top, Object, name, prop, -1));
      continue;
    }
    // An object property that is null has nothing to read, so it gives no entry.
    TObject* value = GetObjectProp(Object, prop);
    if (!value) continue;
    // Here -1 means the value is not a list. An empty list gives 0, so it adds no entries and
    // still does not fall through to the sub-properties below.
    Integer lines = -1;
    if (auto* strings = dynamic_cast<TStrings*>(value))
      lines = strings->Count();
    else if (auto* collection = dynamic_cast<TCollection*>(value))
      lines = collection->Count();
    if (lines >= 0) {
      // A string list Items with three lines yields "Items 0", "Items 1" and "Items 2", with Index
      // 0, 1 and 2.
      for (Integer n = 0; n < lines; ++n)
        AddEntry(TopNode, name + " " + IntToStr(n), NewEntry(top, Object, name, prop, n));
      continue;
    }
    // For other objects Index is the sub-property's place in the sorted property list; its name
    // appears only in the node text, such as "Font.Color". PropInfo still describes the outer
    // property, so the entry means the same thing only while that order holds. Sub-properties are
    // not filtered.
    const std::vector<const TPropInfo*>& subs = GetSortedPropList(value->ClassType());
    for (size_t n = 0; n < subs.size(); ++n)
      AddEntry(TopNode, name + "." + subs[n]->Name,
               NewEntry(top, Object, name, prop, static_cast<Integer>(n)));
  }
}

// Runs again whenever a filter box is clicked. It rebuilds only the left side, so moves already
// made to the right survive, while an excluded entry that the filters do not pass disappears from
// the left.
void TAddPropertiesForm::FillSrcList() {
  if (FInitializing || !FEditor || !FComponent) return;
  TCursorScope hourglass;
  TOutlineUpdates updates{SrcList, DstList};
  // Looked up again on each fill, before any NewEntry call. When the language is not found, the
  // return comes before the clearing, so the list stays as it was.
  FLanguageID = FComponent->FindLanguage(FLanguage, true);
  if (FLanguageID == -1) return;
  // The entries are released while the nodes still point at them; after Clear there would be no
  // way to reach them.
  FEditor->FreeOutlineItems(SrcList);
  SrcList->Clear();
  auto* form = dynamic_cast<TComponent*>(FComponent->Owner());
  if (!form) return;
  // The component node is made before its children, since AddObjectEntries reads its text and adds
  // below it. If no property passes the filters or all are already chosen, the node is taken out
  // again with its entry.
  auto offer = [&](TComponent* Object, const String& TopText, const String& TopEntryText) {
    int top = FEditor->FindOutlinePath(SrcList, TopText);
    if (top == -1) {
      TLangItem* entry = NewEntry(TopText, Object, "", nullptr, -1);
      entry->Text = TopEntryText;
      top = SrcList->AddObject(0, TopText, entry);
    }
    AddObjectEntries(top, Object);
    if (!SrcList->Items(top)->HasItems()) FreeNodeEntries(SrcList, top);
  };
  auto* ownerForm = dynamic_cast<TCustomForm*>(form);
  // The form is listed under its class name rather than its component name. Its caption is the
  // text shown for it, or nothing when the owner is not a form.
  offer(form, FComponent->OwnerFormClassName(), ownerForm ? ownerForm->Caption() : String());
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* component = form->Components(i);
    // A menu's items are offered as components of their own.
    if (dynamic_cast<TMenu*>(component) || component->Name().empty()) continue;
    offer(component, component->Name(), component->ClassName());
  }
}

// ---- The chosen list and moving ----------------------------------------------------------

void TAddPropertiesForm::RebuildDstPaths() {
  if (!FDstPaths) return;
  FDstPaths->Clear();
  // Outline positions run from 1 to ItemCount. Component nodes are indexed along with their
  // children.
  for (int i = 1; i <= DstList->ItemCount(); ++i)
    FDstPaths->AddSorted(DstList->Items(i)->FullPath(), i);
}

// Frees the entries of a node and its children, then deletes the node.
void TAddPropertiesForm::FreeNodeEntries(TOutline* Outline, int Node) {
  // Going one level down is enough because the outlines have two levels, components and their
  // entries. Each pointer is cleared once its entry is freed, so deleting the node never meets a
  // dangling one.
  TOutlineNode* node = Outline->Items(Node);
  for (int i = 0; i < node->ChildCount(); ++i) {
    TOutlineNode* child = node->Children(i);
    if (child->Data()) FComponent->FreeItem(static_cast<TLangItem*>(child->Data()));
    child->SetData(nullptr);
  }
  if (node->Data()) FComponent->FreeItem(static_cast<TLangItem*>(node->Data()));
  node->SetData(nullptr);
  Outline->Delete(Node);
}

// Copies first and frees the source at the end, so the two outlines never share an entry. The
// caller has to run Refresh afterwards, because the path index and the value boxes are not updated
// here.
void TAddPropertiesForm::MoveNode(TOutline* Target, TOutline* Source, int Position) {
  TCursorScope hourglass;
  // This also covers a click with nothing selected, where the position is below 1.
  if (Source->ItemCount() == 0 || Position < 1 || Position > Source->ItemCount()) return;
  TOutlineNode* node = Source->Items(Position);
  TOutlineNode* top = node->Parent() ? node->Parent() : node;
  // The target needs a component node of the same text to hold the children. If it has none, one
  // is added with its own copy of the component entry.
  int targetTop = FEditor->FindOutlinePath(Target, top->Text());
  if (targetTop == -1)
    targetTop = Target->AddObject(0, top->Text(),
                                  FComponent->CopyItem(static_cast<TLangItem*>(top->Data())));
  auto copyChild = [&](TOutlineNode* Child) {
    String path = top->Text() + kSeparator + Child->Text();
    // An entry the target already has is kept as it is; the source's duplicate is still freed
    // below.
    if (FEditor->FindOutlinePath(Target, path) != -1) return;
    Target->AddChildObject(targetTop, Child->Text(),
                           FComponent->CopyItem(static_cast<TLangItem*>(Child->Data())));
  };
  // A component node takes all its children along, while a child moves alone.
  if (node == top)
    for (int i = 0; i < node->ChildCount(); ++i) copyChild(node->Children(i));
  else
    copyChild(node);
  if (FExpanded)
    DstList->FullExpand();
  else
    DstList->FullCollapse();
  // The node, then its parent when that is left without children.
  int topPosition = top->Index();
  // The parent's position was read beforehand and stays valid, because a parent stands before its
  // children and deleting a child shifts only later nodes. Moving the last child away therefore
  // removes the component node too.
  FreeNodeEntries(Source, Position);
  if (node != top && !Source->Items(topPosition)->HasItems()) FreeNodeEntries(Source, topPosition);
}

void TAddPropertiesForm::UpdateButtons() {
  IncludeBtn->SetEnabled(SrcList->ItemCount() > 0);
  ExcludeBtn->SetEnabled(DstList->ItemCount() > 0);
}

void TAddPropertiesForm::Refresh() {
  // The index comes first, as the move changed DstList's paths and positions. The click handlers
  // are then called directly to show the values of whatever is selected now.
  RebuildDstPaths();
  SrcListClick(SrcList);
  DstListClick(DstList);
  UpdateButtons();
}

void TAddPropertiesForm::IncludeBtnClick(TObject* Sender) {
  MoveNode(DstList, SrcList, SrcList->SelectedItem());
  Refresh();
}

void TAddPropertiesForm::ExcludeBtnClick(TObject* Sender) {
  MoveNode(SrcList, DstList, DstList->SelectedItem());
  Refresh();
}

void TAddPropertiesForm::SrcListDblClick(TObject* Sender) {
  int selected = SrcList->SelectedItem();
  // Only a node without children moves on a double click; moving a whole component takes the
  // button.
  if (selected > 0 && !SrcList->Items(selected)->HasItems()) IncludeBtnClick(Sender);
}

void TAddPropertiesForm::DstListDblClick(TObject* Sender) {
  int selected = DstList->SelectedItem();
  if (selected > 0 && !DstList->Items(selected)->HasItems()) ExcludeBtnClick(Sender);
}

void TAddPropertiesForm::SrcListClick(TObject* Sender) {
  UpdateButtons();
  int selected = SrcList->SelectedItem();
  // With no selection or no entry on the node, the value box is emptied.
  TLangItem* entry = selected > 0 ? NodeEntry(SrcList, selected) : nullptr;
  SrcValue->SetTextProp(entry ? String(entry->Text) : String());
}

void TAddPropertiesForm::DstListClick(TObject* Sender) {
  UpdateButtons();
  int selected = DstList->SelectedItem();
  TLangItem* entry = selected > 0 ? NodeEntry(DstList, selected) : nullptr;
  DstValue->SetTextProp(entry ? String(entry->Text) : String());
}

void TAddPropertiesForm::ExpandBtnClick(TObject* Sender) {
  // Redrawing is held back for both outlines, which change together and share the one FExpanded
  // flag. The button's caption names what the next click will do.
  TOutlineUpdates updates{SrcList, DstList};
  if (FExpanded) {
    SrcList->FullCollapse();
    DstList->FullCollapse();
    ExpandBtn->SetCaption(Polyverb1->GetUserString("ExpandBtn_Expand"));
  } else {
    SrcList->FullExpand();
    DstList->FullExpand();
    ExpandBtn->SetCaption(Polyverb1->GetUserString("ExpandBtn_Collapse"));
  }
  FExpanded = !FExpanded;
}

// ---- User-defined strings and OK -------------------------------------------------------

void TAddPropertiesForm::NewStringClick(TObject* Sender) {
  String identifier;
  // Cancelling the box and confirming an empty name both leave the outline unchanged.
  if (!TranslatedInputQuery(PButtons1, Polyverb1->GetUserString("NewString_Title"),
                            Polyverb1->GetUserString("NewString_Name"), identifier) ||
      identifier.empty())
    return;
  FLanguageID = FComponent->FindLanguage(FLanguage, true);
  const String& name = FComponent->Name();
  // The leading "#" marks a user-defined string, and OKBtnClick finds these strings by it.
  // "Greeting" on a component named Polyverb1 gets the path "Polyverb1/#Greeting".
  String child = "#" + identifier;
  // A name the language already has is dropped without a message, so one path never appears twice.
  if (IsChosen(name + kSeparator + child)) return;
  int top = FEditor->FindOutlinePath(DstList, name);
  if (top == -1) {
    TLangItem* entry = NewEntry(name, FComponent, "", nullptr, -1);
    entry->Text = name;
    top = DstList->AddObject(0, name, entry);
  }
  DstList->AddChildObject(top, child, NewEntry(name, FComponent, child, nullptr, -1));
  // Without this, entering the same name again would pass the IsChosen test above.
  RebuildDstPaths();
  UpdateButtons();
}

void TAddPropertiesForm::OKBtnClick(TObject* Sender) {
  TCursorScope hourglass;
  // The old values go first, so entries excluded in the dialog do not survive and kept ones are
  // not stored twice.
  FComponent->DeleteLanguageValues(FLanguage);
  for (int i = 1; i <= DstList->ItemCount(); ++i) {
    TOutlineNode* node = DstList->Items(i);
    // Component nodes only group the entries and are not stored as values.
    if (!node->Parent()) continue;
    // The table gets a copy because FormDestroy frees the entries held by the outline.
    FComponent->Languages()->Add(FComponent->CopyItem(static_cast<TLangItem*>(node->Data())));
  }
  FComponent->CaptureBaseValues();
  // A base-language user string that no other language has any more goes.
  TSortList orphans;
  // Collects the names of all base-language user strings as candidates; the next loop strikes out
  // those still in use. With "#A" and "#B" in the base language and only "#A" in another, "#B" is
  // left over and gets freed.
  for (int i = 0; i < FComponent->ItemCount(); ++i)
    if (TLangItem* item = FComponent->Item(i);
        item && item->Kind == lkValue && item->ID == 0 && item->PropName.starts_with("#"))
      orphans.AddSorted(item->PropName, i);
  for (int i = 0; i < FComponent->ItemCount(); ++i) {
    TLangItem* item = FComponent->Item(i);
    if (!item || item->ID == 0 || !item->PropName.starts_with("#")) continue;
    Integer line = -1;
    // Repeats until the name is no longer found, so a name listed more than once is struck out
    // completely.
    while (orphans.FindSorted(item->PropName, line)) {
      orphans.Delete(line);
      line = -1;
    }
  }
  // A separate pass, since a name counts as unused only after every language has been looked at.
  for (int i = 0; i < FComponent->ItemCount(); ++i) {
    TLangItem* item = FComponent->Item(i);
    Integer line = -1;
    if (item && item->Kind == lkValue && item->ID == 0 && item->PropName.starts_with("#") &&
        orphans.FindSorted(item->PropName, line))
      FComponent->FreeItemAt(i);
  }
  // Packing waits until the loops are done, as they walk the table by position and skip null
  // slots. TableChanged comes last, when the table has its final content.
  FComponent->PackTable();
  FComponent->TableChanged();
}
