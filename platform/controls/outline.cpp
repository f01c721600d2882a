/*
 * Shows a tree of text items as rows of a one-column grid. The nodes below FRoot are the real
 * data; FItems (all items in tree order) and FVisible (the items that have a row) are lists
 * derived from them, valid only while FIndexesValid and FRowsValid are set. A change to the tree
 * marks the lists it upsets and then calls StructureChanged, which rebuilds the rows and repaints,
 * or waits for the outermost EndUpdate. Lines is a second view of the same nodes, with leading
 * tabs for the level. The selection is kept as a node, so it survives changes of row, and
 * EnsureRows moves the grid's current row after it.
 */
#include "platform/controls/outline.h"

// Sections: registration; TOutlineNode; items; rows and selection; Lines;
// mouse and keyboard; painting.

#include <algorithm>

#include "platform/controls/menus.h"
#include "platform/graphics/device_context.h"
#include "platform/windows/win_api.h"

namespace {

// Each level indents by this much; plus/minus boxes and pictures take as much.
constexpr int LevelIndent = 16;
// An odd size gives the plus and minus strokes a true middle pixel: 4 pixels on either side of it.
constexpr int ButtonSize = 9;

bool HasButtons(TOutlineStyle Style) {
  return Style == osPlusMinusText || Style == osPlusMinusPictureText || Style == osTreeText ||
         Style == osTreePictureText;
}

bool HasPictures(TOutlineStyle Style) {
  return Style == osPictureText || Style == osPlusMinusPictureText || Style == osTreePictureText;
}

// These styles must stay a subset of HasButtons, because DrawCell asks for tree lines only inside
// its button branch.
bool HasTreeLines(TOutlineStyle Style) {
  return Style == osTreeText || Style == osTreePictureText;
}

// The level a line of Lines gives (1 without leading blanks) and its text.
int SplitLine(const String& Line, String& Text) {
  // Each tab or space counts as one level, so "\t\tx" and two spaces before "x" both give level 3
  // and the text "x".
  size_t blanks = 0;
  while (blanks < Line.size() && (Line[blanks] == '\t' || Line[blanks] == ' ')) ++blanks;
  Text = Line.substr(blanks);
  return static_cast<int>(blanks) + 1;
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

REGISTER_CLASS(TOutlineNode)
REGISTER_CLASS(TCustomOutline)
REGISTER_CLASS(TOutline)

void TOutline::Publish(TClassBuilder<TOutline>& c) {
  c.Publish("Align");
  c.Property("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle, bsSingle);
  c.Publish("Color", clWindow);
  c.Publish({"Enabled", "Font"});
  c.Property("ItemHeight", &TCustomOutline::ItemHeight, &TCustomOutline::SetItemHeight, 16);
  // A single backslash counts as the normal separator, so the property is marked for storing only
  // when it differs.
  c.Property("ItemSeparator", &TCustomOutline::ItemSeparator, &TCustomOutline::SetItemSeparator)
      .IsStored = [](TObject* o) { return static_cast<TOutline*>(o)->ItemSeparator() != "\\"; };
  c.Property("Lines", &TCustomOutline::Lines, &TCustomOutline::SetLines);
  c.Property("Options", &TCustomOutline::Options, &TCustomOutline::SetOptions,
             TOutlineOptions{ooDrawTreeRoot, ooDrawFocusRect});
  c.Property("OutlineStyle", &TCustomOutline::OutlineStyle, &TCustomOutline::SetOutlineStyle,
             osTreePictureText);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars, ssBoth);
  c.Publish({"ShowHint", "TabOrder"});
  c.Publish("TabStop", true);
  c.Publish({"Visible", "OnClick"});
  c.Property("OnCollapse", &TCustomOutline::OnCollapse, &TCustomOutline::OnCollapse);
  c.Publish({"OnDblClick", "OnEnter", "OnExit"});
  c.Property("OnExpand", &TCustomOutline::OnExpand, &TCustomOutline::OnExpand);
  c.Publish({"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- TOutlineNode --------------------------------------------------------------------------

TOutlineNode::~TOutlineNode() {
  // Frees the whole subtree but neither unlinks the node from its parent nor touches the outline's
  // lists or FData; the caller sees to the links, as Delete and Clear do.
  for (TOutlineNode* child : FChildren) delete child;
}

void TOutlineNode::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  FOutline->NodeChanged(this);
}

// Counts the steps up to the root, so the root has level 0 and a top-level item level 1.
int TOutlineNode::Level() const {
  int level = 0;
  for (const TOutlineNode* n = this; n->FParent; n = n->FParent) ++level;
  return level;
}

// The index is 1-based and shifts when items are added or removed before this one, so hold on to
// the node, not the number, across such changes.
int TOutlineNode::Index() const {
  FOutline->EnsureIndexes();
  return FIndex;
}

// Hides the internal root: a top-level item reports null. Code in this unit that needs the root
// reads FParent instead.
TOutlineNode* TOutlineNode::Parent() const {
  return FParent == FOutline->FRoot ? nullptr : FParent;
}

int TOutlineNode::GetFirstChild() const {
  return FChildren.empty() ? -1 : FChildren.front()->Index();
}

int TOutlineNode::GetLastChild() const {
  return FChildren.empty() ? -1 : FChildren.back()->Index();
}

// Value is an item index, not a position among the children. The last child and an item that is no
// child of this node both give -1. The test is written i + 1 < size() because size() - 1 would
// wrap round on an empty list.
int TOutlineNode::GetNextChild(int Value) const {
  for (size_t i = 0; i + 1 < FChildren.size(); ++i)
    if (FChildren[i]->Index() == Value) return FChildren[i + 1]->Index();
  return -1;
}

int TOutlineNode::GetPrevChild(int Value) const {
  for (size_t i = 1; i < FChildren.size(); ++i)
    if (FChildren[i]->Index() == Value) return FChildren[i - 1]->Index();
  return -1;
}

// An item without children just keeps the flag, with no event and no rebuild; children added to it
// later show at once if it is set.
void TOutlineNode::SetExpanded(bool Value) {
  if (FExpanded == Value) return;
  FExpanded = Value;
  if (HasItems()) FOutline->ExpandedChanged(this);
}

// The update bracket puts off the row rebuild until the whole subtree is done; the expand events
// still come one by one.
void TOutlineNode::FullExpand() {
  FOutline->BeginUpdate();
  FOutline->ExpandAll(this, true);
  FOutline->EndUpdate();
}

void TOutlineNode::FullCollapse() {
  FOutline->BeginUpdate();
  FOutline->ExpandAll(this, false);
  FOutline->EndUpdate();
}

// Looks only at the items above this one, so a collapsed item is itself visible as long as its
// ancestors are open.
bool TOutlineNode::IsVisible() const {
  for (const TOutlineNode* n = FParent; n && n->FParent; n = n->FParent)
    if (!n->FExpanded) return false;
  return true;
}

// Builds the path from the item upwards: "c" below "b" below "a" with the separator "/" gives
// "a/b/c". The root's text is left out.
String TOutlineNode::FullPath() const {
  String path = FText;
  for (const TOutlineNode* n = FParent; n && n->FParent; n = n->FParent)
    path = n->FText + FOutline->ItemSeparator() + path;
  return path;
}

// ---- Items --------------------------------------------------------------------------------

class TCustomOutline::TOutlineLines : public TStrings {
 public:
  explicit TOutlineLines(TCustomOutline* Outline) : FOutline(Outline) {}

  String Get(Integer Index) const override {
    TOutlineNode* node = Node(Index);
    // One tab fewer than the level, the inverse of SplitLine: level 3 gives two tabs, which read
    // back as level 3.
    return String(static_cast<size_t>(node->Level() - 1), '\t') + node->Text();
  }
  void Put(Integer Index, const String& S) override {
    TOutlineNode* node = Node(Index);
    String text;
    // With the level unchanged only the text is replaced, so the node keeps its children, data and
    // expanded state.
    if (SplitLine(S, text) == node->Level()) {
      node->SetText(text);
      return;
    }
    // A new level can give this line and those after it other parents, so the tree is built again
    // from text and data. The nodes are new ones: the selection and the expanded states are not
    // carried over.
    auto lines = Snapshot();
    lines[static_cast<size_t>(Index)].first = S;
    FOutline->ReplaceLines(lines);
  }
  TObject* GetObject(Integer Index) const override {
    // Data is an untyped pointer, so this cast holds only if what was stored was a TObject
    // pointer.
    return static_cast<TObject*>(Node(Index)->Data());
  }
  void PutObject(Integer Index, TObject* AObject) override { Node(Index)->SetData(AObject); }
  Integer GetCount() const override { return FOutline->ItemCount(); }
  void InsertObject(Integer Index, const String& S, TObject* AObject) override {
    if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
    // Adding at the end cannot change the place of earlier lines, so it avoids the full rebuild
    // that an insertion in the middle needs.
    if (Index == GetCount()) {
      FOutline->AppendLine(S, AObject);
      return;
    }
    auto lines = Snapshot();
    lines.insert(lines.begin() + Index, {S, AObject});
    FOutline->ReplaceLines(lines);
  }
  // Takes the item's children with it, as the outline's Delete does.
  void Delete(Integer Index) override {
    // Called for its range check alone, so that a bad index raises the string list's error and not
    // the outline's.
    Node(Index);
    FOutline->Delete(Index + 1);
  }
  void Clear() override { FOutline->Clear(); }

 protected:
  void SetUpdateState(bool Updating) override {
    if (Updating)
      FOutline->BeginUpdate();
    else
      FOutline->EndUpdate();
  }

 private:
  TOutlineNode* Node(Integer Index) const {
    if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
    return FOutline->Items(Index + 1);
  }
  // Makes real copies, because ReplaceLines clears the outline and so frees the nodes the texts
  // come from.
  std::vector<std::pair<String, void*>> Snapshot() const {
    std::vector<std::pair<String, void*>> lines;
    for (Integer i = 0; i < GetCount(); ++i) lines.emplace_back(Get(i), Node(i)->Data());
    return lines;
  }
  TCustomOutline* FOutline;
};

TCustomOutline::TCustomOutline(TComponent* AOwner)
    : TCustomGrid(AOwner), FRoot(new TOutlineNode(this, nullptr)), FLines(new TOutlineLines(this)) {
  FRoot->FExpanded = true;
  // Whole rows: Home and End go to the first and last row.
  TCustomGrid::SetOptions(TGridOptions{goRowSelect});
  // DrawCell paints the background, the selection and the focus rectangle itself.
  SetDefaultDrawing(false);
  SetColCount(1);
  // The grid keeps one row even when the outline is empty, so a valid grid row need not have an
  // item; code that takes a row checks it against FVisible first.
  SetRowCount(1);
  SetFixedCols(0);
  SetFixedRows(0);
  SetDefaultRowHeight(16);
  SetBounds(0, 0, 121, 97);
}

TCustomOutline::~TCustomOutline() {
  delete FLines;
  delete FRoot;
}

// Leaves out Node itself; Delete adds 1 for it.
int TCustomOutline::CountBelow(const TOutlineNode* Node) {
  int count = 0;
  for (const TOutlineNode* child : Node->FChildren) count += 1 + CountBelow(child);
  return count;
}

TOutlineNode* TCustomOutline::Items(int Index) {
  // FItemCount is kept exact by AddNode, Delete and Clear even while FItems is stale, so the range
  // can be checked before any rebuild.
  if (Index < 1 || Index > FItemCount) throw EOutlineError("Invalid outline index");
  EnsureIndexes();
  return FItems[static_cast<size_t>(Index - 1)];
}

TOutlineNode* TCustomOutline::NodeOrRoot(int Index) {
  return Index == 0 ? FRoot : Items(Index);
}

// True when the node has no children and it and all its ancestors are last among their siblings.
bool TCustomOutline::IsLastInTreeOrder(const TOutlineNode* Node) const {
  if (!Node->FChildren.empty()) return false;
  for (const TOutlineNode* n = Node; n->FParent; n = n->FParent)
    if (n->FParent->FChildren.back() != n) return false;
  return true;
}

int TCustomOutline::AddNode(TOutlineNode* Parent, size_t Position, const String& Text, void* Data) {
  auto* node = new TOutlineNode(this, Parent);
  node->FText = Text;
  node->FData = Data;
  Parent->FChildren.insert(Parent->FChildren.begin() + static_cast<ptrdiff_t>(Position), node);
  ++FItemCount;
  // Items arrive mostly in tree order: appending keeps the lists without a rebuild.
  bool last = IsLastInTreeOrder(node);
  // Both conditions matter: pushing onto a stale list would give the node a wrong index.
  if (FIndexesValid && last) {
    FItems.push_back(node);
    node->FIndex = static_cast<int>(FItems.size());
  } else {
    FIndexesValid = false;
  }
  // An item added below a collapsed one gets no row, so the row list stays valid as it is.
  bool shown = Parent == FRoot || (Parent->FExpanded && Parent->IsVisible());
  if (shown) {
    // Last in tree order also means last among the rows, so the row can be appended too.
    if (FRowsValid && last) {
      FVisible.push_back(node);
      SetRowCount(std::max(static_cast<int>(FVisible.size()), 1));
    } else {
      FRowsValid = false;
    }
  }
  StructureChanged();
  // Index rebuilds a stale FItems even during an update, so each insertion in the middle costs a
  // walk over the whole tree.
  return node->Index();
}

int TCustomOutline::AddObject(int Index, const String& Text, void* Data) {
  // The new item becomes the last sibling of item Index; 0 adds it at the end of the top level.
  TOutlineNode* parent = Index == 0 ? FRoot : Items(Index)->FParent;
  return AddNode(parent, parent->FChildren.size(), Text, Data);
}

int TCustomOutline::AddChildObject(int Index, const String& Text, void* Data) {
  TOutlineNode* parent = NodeOrRoot(Index);
  return AddNode(parent, parent->FChildren.size(), Text, Data);
}

int TCustomOutline::InsertObject(int Index, const String& Text, void* Data) {
  // Index 0 appends at the top level. Otherwise the new item goes right before item Index and
  // takes over its number.
  if (Index == 0) return AddNode(FRoot, FRoot->FChildren.size(), Text, Data);
  TOutlineNode* before = Items(Index);
  auto& siblings = before->FParent->FChildren;
  size_t position =
      static_cast<size_t>(std::find(siblings.begin(), siblings.end(), before) - siblings.begin());
  return AddNode(before->FParent, position, Text, Data);
}

void TCustomOutline::Delete(int Index) {
  TOutlineNode* node = Items(Index);
  // The selection may be the deleted node or lie anywhere below it; either way FSelected would be
  // left pointing at freed memory.
  for (TOutlineNode* n = FSelected; n; n = n->FParent)
    if (n == node) {
      FSelected = nullptr;
      break;
    }
  // Visibility and the count below the node must be read before it is freed.
  bool shown = node->IsVisible();
  auto& siblings = node->FParent->FChildren;
  siblings.erase(std::find(siblings.begin(), siblings.end(), node));
  FItemCount -= 1 + CountBelow(node);
  delete node;
  // FItems still holds pointers to the freed nodes, so it must not be read before EnsureIndexes
  // runs. FVisible holds them only if the node had a row.
  FIndexesValid = false;
  if (shown) FRowsValid = false;
  StructureChanged();
}

void TCustomOutline::Clear() {
  for (TOutlineNode* child : FRoot->FChildren) delete child;
  FRoot->FChildren.clear();
  FItems.clear();
  FVisible.clear();
  FItemCount = 0;
  FSelected = nullptr;
  // An empty index list is correct for an empty tree, so the items appended next take the quick
  // path in AddNode. The rows are marked stale instead, so that EnsureRows sets the grid's row
  // count back to 1.
  FIndexesValid = true;
  FRowsValid = false;
  StructureChanged();
}

// Compares full paths, not bare texts, and returns the first match in tree order, or 0.
int TCustomOutline::GetTextItem(const String& Value) {
  EnsureIndexes();
  for (TOutlineNode* node : FItems)
    if (node->FullPath() == Value) return node->FIndex;
  return 0;
}

// A null Value finds the first item without data.
int TCustomOutline::GetDataItem(void* Value) {
  EnsureIndexes();
  for (TOutlineNode* node : FItems)
    if (node->FData == Value) return node->FIndex;
  return 0;
}

void TCustomOutline::NodeChanged(TOutlineNode*) {
  if (FUpdateCount == 0) Invalidate();
}

void TCustomOutline::ExpandedChanged(TOutlineNode* Node) {
  // Opening or closing an item inside a collapsed branch changes no row.
  if (Node->IsVisible()) FRowsValid = false;
  // Comes before the events, so outside an update their handlers find the rows already rebuilt.
  StructureChanged();
  if (Node->FExpanded)
    DoExpand(Node->Index());
  else
    DoCollapse(Node->Index());
}

void TCustomOutline::ExpandAll(TOutlineNode* Node, bool Value) {
  if (Node != FRoot) Node->SetExpanded(Value);
  for (TOutlineNode* child : Node->FChildren) ExpandAll(child, Value);
}

void TCustomOutline::FullExpand() {
  BeginUpdate();
  ExpandAll(FRoot, true);
  EndUpdate();
}

void TCustomOutline::FullCollapse() {
  BeginUpdate();
  ExpandAll(FRoot, false);
  EndUpdate();
}

void TCustomOutline::BeginUpdate() {
  ++FUpdateCount;
}

void TCustomOutline::EndUpdate() {
  // Only the outermost call refreshes; a surplus EndUpdate is ignored and does not drive the count
  // below zero.
  if (FUpdateCount > 0 && --FUpdateCount == 0) StructureChanged();
}

void TCustomOutline::StructureChanged() {
  if (FUpdateCount > 0) return;
  EnsureRows();
  Invalidate();
}

void TCustomOutline::EnsureIndexes() {
  if (FIndexesValid) return;
  FItems.clear();
  // Each child is listed before its own children: A with B and C below it, followed by D, gives A
  // 1, B 2, C 3 and D 4. The lambda gets itself as an argument because it cannot call itself by
  // name.
  auto walk = [this](auto& self, TOutlineNode* node) -> void {
    for (TOutlineNode* child : node->FChildren) {
      FItems.push_back(child);
      child->FIndex = static_cast<int>(FItems.size());
      self(self, child);
    }
  };
  walk(walk, FRoot);
  FIndexesValid = true;
}

// ---- Rows and selection -----------------------------------------------------------------------

void TCustomOutline::EnsureRows() {
  if (FRowsValid) return;
  FVisible.clear();
  auto walk = [this](auto& self, TOutlineNode* node) -> void {
    for (TOutlineNode* child : node->FChildren) {
      FVisible.push_back(child);
      if (child->FExpanded) self(self, child);
    }
  };
  walk(walk, FRoot);
  // Set before the grid calls below, because SelectCell and WndProc call EnsureRows too; a nested
  // call then returns at once.
  FRowsValid = true;
  // A selection that a collapse hid moves up to the item that hides it.
  if (FSelected && !FSelected->IsVisible()) {
    TOutlineNode* shown = FSelected;
    // The last match wins, which is the topmost collapsed ancestor. With A above B above the
    // selected C and both A and B closed, shown goes from B to A, the only one of them that has a
    // row.
    for (TOutlineNode* n = FSelected->FParent; n && n != FRoot; n = n->FParent)
      if (!n->FExpanded) shown = n;
    FSelected = shown;
  }
  SetRowCount(std::max(static_cast<int>(FVisible.size()), 1));
  SyncColumnWidth();
  // Rows shift when something above opens or closes, so the grid's current row is looked up again
  // from the selected node.
  if (FSelected) {
    auto it = std::find(FVisible.begin(), FVisible.end(), FSelected);
    if (it != FVisible.end()) MoveCurrent(0, static_cast<int>(it - FVisible.begin()));
  }
}

// Returns -1 for an item hidden by a collapsed ancestor; a bad index raises the error from Items.
int TCustomOutline::RowOf(int Index) {
  TOutlineNode* node = Items(Index);
  EnsureRows();
  auto it = std::find(FVisible.begin(), FVisible.end(), node);
  return it == FVisible.end() ? -1 : static_cast<int>(it - FVisible.begin());
}

int TCustomOutline::GetItem(int X, int Y) {
  EnsureRows();
  int col, row;
  // Returns 0 for a point outside the cells and for the spare row of an empty outline.
  if (!MouseToCell(X, Y, col, row) || row >= static_cast<int>(FVisible.size())) return 0;
  return FVisible[static_cast<size_t>(row)]->Index();
}

int TCustomOutline::SelectedItem() {
  // A collapse not yet worked into the rows may still move the selection up, so this has to run
  // before FSelected is read.
  EnsureRows();
  return FSelected ? FSelected->Index() : 0;
}

void TCustomOutline::SetSelectedItem(int Value) {
  if (Value == 0) {
    if (FSelected) Invalidate();
    FSelected = nullptr;
    return;
  }
  TOutlineNode* node = Items(Value);
  if (node == FSelected) return;
  std::vector<TOutlineNode*> above;
  for (TOutlineNode* n = node->FParent; n && n != FRoot; n = n->FParent) above.push_back(n);
  // From the top down, as a person would open them.
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->SetExpanded(true);
  EnsureRows();
  auto it = std::find(FVisible.begin(), FVisible.end(), node);
  // An OnExpand handler may have closed one of the items again; the node then has no row and the
  // selection stays as it was.
  if (it == FVisible.end()) return;
  // As a click on the row: OnSelectCell may refuse, OnClick follows.
  FocusCell(0, static_cast<int>(it - FVisible.begin()));
}

bool TCustomOutline::SelectCell(int ACol, int ARow) {
  EnsureRows();
  // Refuses the spare row of an empty outline. FSelected changes only after the grid has agreed as
  // well.
  if (ARow < 0 || ARow >= static_cast<int>(FVisible.size())) return false;
  if (!TCustomGrid::SelectCell(ACol, ARow)) return false;
  FSelected = FVisible[static_cast<size_t>(ARow)];
  InvalidateRow(ARow);
  return true;
}

void TCustomOutline::SyncColumnWidth() {
  // One column as wide as the rows: the outline scrolls only up and down.
  int width = CellArea().Width();
  // Runs on every Paint, so the width is set only when it really differs.
  if (width > 0 && DefaultColWidth() != width) SetDefaultColWidth(width);
}

TStrings* TCustomOutline::Lines() const {
  return FLines;
}

void TCustomOutline::SetLines(TStrings* Value) {
  FLines->Assign(Value);
}

void TCustomOutline::AppendLine(const String& Line, void* Data) {
  String text;
  int level = SplitLine(Line, text);
  // The last item in tree order, and the items above it, decide where the line goes.
  TOutlineNode* parent = FRoot;
  int parentLevel = 0;
  // Goes down along the last children until the parent is one level above the line. A line that is
  // too deep stops at the deepest last item: after a lone "A", a line with three tabs asks for
  // level 4 but becomes a child of A at level 2.
  while (!parent->FChildren.empty() && parentLevel + 1 < level) {
    parent = parent->FChildren.back();
    ++parentLevel;
  }
  AddNode(parent, parent->FChildren.size(), text, Data);
}

void TCustomOutline::ReplaceLines(const std::vector<std::pair<String, void*>>& Lines) {
  BeginUpdate();
  // The update count must come back down even if a line fails, or the outline would never refresh
  // again.
  try {
    Clear();
    for (const auto& [line, data] : Lines) AppendLine(line, data);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomOutline::SetOutlineStyle(TOutlineStyle Value) {
  if (FOutlineStyle == Value) return;
  FOutlineStyle = Value;
  Invalidate();
}

void TCustomOutline::SetOptions(TOutlineOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  Invalidate();
}

// ---- Mouse and keyboard -------------------------------------------------------------------------

void TCustomOutline::WndProc(TMessage& Message) {
  // Brings the rows up to date before the grid handles any message; MouseDown and KeyDown read
  // FVisible without calling EnsureRows themselves.
  EnsureRows();
  TCustomGrid::WndProc(Message);
  if (Message.Msg == WM_SIZE) SyncColumnWidth();
}

void TCustomOutline::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomGrid::MouseDown(Button, Shift, X, Y);
  // The second press of a double click is left to DblClick, which toggles the item itself; acting
  // here too would undo that.
  if (Button != mbLeft || Shift.Contains(ssDouble) || !HasButtons(FOutlineStyle)) return;
  int col, row;
  if (!MouseToCell(X, Y, col, row) || row >= static_cast<int>(FVisible.size())) return;
  TOutlineNode* node = FVisible[static_cast<size_t>(row)];
  TRect cell = CellRect(0, row);
  // For a top-level item in a cell starting at 0 the box covers 4 to 12, and the test below
  // accepts X from 1 to 15. Y needs no test, as the row is already known.
  TRect button = ButtonRect(row, cell);
  // The whole column of the box counts, so the small box is easy to hit.
  if (node->HasItems() && X >= button.left - 3 && X < button.right + 3)
    node->SetExpanded(!node->Expanded());
}

void TCustomOutline::DblClick() {
  if (FSelected && FSelected->HasItems()) FSelected->SetExpanded(!FSelected->Expanded());
  TCustomGrid::DblClick();
}

void TCustomOutline::KeyDown(Word& Key, TShiftState Shift) {
  bool navigation = Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END ||
                    Key == VK_PRIOR || Key == VK_NEXT;
  // These keys bypass the grid's own handling: left and right work on the tree, and without a
  // selection a navigation key must first land on an item.
  if (Key == VK_LEFT || Key == VK_RIGHT || (navigation && !FSelected)) {
    TWinControl::KeyDown(Key, Shift);
    // A zero Key means that the inherited handling has already used it up.
    if (Key == 0 || FVisible.empty()) return;
    if (!FSelected) {
      // End starts at the last row, the other keys at the first.
      FocusCell(0, Key == VK_END ? static_cast<int>(FVisible.size()) - 1 : 0);
    } else if (Key == VK_LEFT) {
      // Left closes an open item and otherwise goes to its parent; on a closed top-level item it
      // does nothing.
      if (FSelected->HasItems() && FSelected->Expanded())
        FSelected->Collapse();
      else if (TOutlineNode* parent = FSelected->Parent())
        SetSelectedItem(parent->Index());
    } else if (FSelected->HasItems()) {
      // Right first opens the item, and when it is already open goes to its first child.
      if (!FSelected->Expanded())
        FSelected->Expand();
      else
        SetSelectedItem(FSelected->FChildren.front()->Index());
    }
    Key = 0;
    return;
  }
  TCustomGrid::KeyDown(Key, Shift);
}

void TCustomOutline::KeyPress(char& Key) {
  TCustomGrid::KeyPress(Key);
  if (!FSelected) return;
  switch (Key) {
    case '+':
      FSelected->Expand();
      break;
    case '-':
      FSelected->Collapse();
      break;
    case '*':
      FSelected->FullExpand();
      break;
    default:
      return;
  }
  // Reached only for the three keys above; other characters leave through the default case with
  // Key unchanged.
  Key = 0;
}

// ---- Painting
// -------------------------------------------------------------------------------------

int TCustomOutline::IndentOf(const TOutlineNode* Node) const {
  // Level 1 starts at 1 and level 3 at 33.
  return 1 + (Node->Level() - 1) * LevelIndent;
}

TRect TCustomOutline::ButtonRect(int ARow, const TRect& Cell) {
  TOutlineNode* node = FVisible[static_cast<size_t>(ARow)];
  // Centres the box in its 16-pixel column, 3 pixels in: with Cell.left 0 it starts at 4 for level
  // 1 and at 20 for level 2. ARow must be a row that has an item.
  int left = Cell.left + IndentOf(node) + (LevelIndent - ButtonSize) / 2;
  int top = Cell.top + (Cell.Height() - ButtonSize) / 2;
  return Rect(left, top, left + ButtonSize, top + ButtonSize);
}

void TCustomOutline::Paint() {
  EnsureRows();
  SyncColumnWidth();
  TCustomGrid::Paint();
}

void TCustomOutline::DrawTreeLines(const TOutlineNode* Node, const TRect& Cell) {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(clGray);
  canvas->Pen()->SetStyle(psDot);
  int middle = (Cell.top + Cell.bottom) / 2;
  auto hasNextSibling = [](const TOutlineNode* n) { return n->FParent->FChildren.back() != n; };
  auto centre = [&](const TOutlineNode* n) { return Cell.left + IndentOf(n) + LevelIndent / 2; };
  bool rootLines = FOptions.Contains(ooDrawTreeRoot);
  int x = centre(Node);
  bool topLevel = Node->FParent == FRoot;
  if (!topLevel || rootLines) {
    // Nothing lies above the very first item, so its line starts at the middle of the row and not
    // at the top.
    bool first = topLevel && FRoot->FChildren.front() == Node;
    canvas->MoveTo(x, first ? middle : Cell.top);
    // LineTo leaves out the end point, so the + 1 makes the line reach the middle pixel where the
    // horizontal stroke starts.
    canvas->LineTo(x, hasNextSibling(Node) ? Cell.bottom : middle + 1);
  }
  canvas->MoveTo(x, middle);
  canvas->LineTo(Cell.left + IndentOf(Node) + LevelIndent, middle);
  // An ancestor with later siblings needs its line carried through this row. If A has a next
  // sibling and its last child B holds this node, A's column gets a line and B's stays empty.
  for (const TOutlineNode* a = Node->FParent; a != FRoot; a = a->FParent) {
    if (!hasNextSibling(a) || (a->FParent == FRoot && !rootLines)) continue;
    canvas->MoveTo(centre(a), Cell.top);
    canvas->LineTo(centre(a), Cell.bottom);
  }
  // The box and the picture set only the pen's colour, so the dotted style must not stay on.
  canvas->Pen()->SetStyle(psSolid);
}

void TCustomOutline::DrawPicture(const TOutlineNode* Node, const TRect& Box) {
  TCanvas* canvas = Canvas();
  int cx = (Box.left + Box.right) / 2, cy = (Box.top + Box.bottom) / 2;
  canvas->Pen()->SetColor(clGray);
  if (!Node->HasItems()) {
    // A page.
    canvas->Brush()->SetColor(clWhite);
    canvas->Rectangle(cx - 4, cy - 5, cx + 4, cy + 6);
  } else {
    // A folder, drawn open while its items show.
    canvas->Brush()->SetColor(clOlive);
    canvas->Rectangle(cx - 6, cy - 4, cx - 1, cy - 2);
    canvas->Brush()->SetColor(clYellow);
    canvas->Rectangle(cx - 6, cy - 3, cx + 6, cy + 5);
    if (Node->Expanded()) {
      canvas->Brush()->SetColor(clWhite);
      canvas->Polygon(
          {Point(cx - 4, cy), Point(cx + 7, cy), Point(cx + 5, cy + 5), Point(cx - 6, cy + 5)});
    }
  }
}

void TCustomOutline::DrawCell(int, int ARow, const TRect& Rect, TGridDrawState State) {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  // Fills the whole cell first, so a row without an item ends up as plain background.
  canvas->FillRect(Rect);
  if (ARow < 0 || ARow >= static_cast<int>(FVisible.size())) return;
  TOutlineNode* node = FVisible[static_cast<size_t>(ARow)];
  // x moves right past each part drawn. At level 2 with lines and pictures and Rect.left 0 it goes
  // 17, 33 after the box column and 49 after the picture; the text then starts at 52.
  int x = Rect.left + IndentOf(node);
  if (HasButtons(FOutlineStyle)) {
    // Drawn before the box, whose filled rectangle then covers the lines crossing it.
    if (HasTreeLines(FOutlineStyle)) DrawTreeLines(node, Rect);
    if (node->HasItems()) {
      // The plus/minus box: a mark of state, like a picture, not a 3-D element.
      TRect box = ButtonRect(ARow, Rect);
      canvas->Pen()->SetColor(clGray);
      canvas->Brush()->SetColor(clWindow);
      canvas->Rectangle(box);
      int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
      canvas->Pen()->SetColor(clWindowText);
      canvas->MoveTo(box.left + 2, cy);
      canvas->LineTo(box.right - 2, cy);
      if (!node->Expanded()) {
        canvas->MoveTo(cx, box.top + 2);
        canvas->LineTo(cx, box.bottom - 2);
      }
    }
    // Items without a box move on as well, so siblings' texts line up.
    x += LevelIndent;
  }
  if (HasPictures(FOutlineStyle)) {
    DrawPicture(node, ::Rect(x, Rect.top, x + LevelIndent, Rect.bottom));
    x += LevelIndent;
  }
  // Assigned afresh for each cell, because a selected row changes the canvas font's colour below.
  canvas->Font()->Assign(Font());
  SIZE extent = canvas->TextExtent(node->Text());
  // The text starts 2 pixels inside this rectangle, and the 5 leaves 2 pixels after it as well.
  TRect text = ::Rect(x + 1, Rect.top, x + extent.cx + 5, Rect.bottom);
  bool selected = node == FSelected;
  if (selected) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
    canvas->FillRect(text);
  }
  // A clear brush keeps the text from painting over the highlight; it is set back to solid for the
  // fills that follow.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(text, text.left + 2, (Rect.top + Rect.bottom - extent.cy) / 2, node->Text());
  canvas->Brush()->SetStyle(bsSolid);
  if (selected && State.Contains(gdFocused) && FOptions.Contains(ooDrawFocusRect))
    canvas->DrawFocusRect(text);
}
