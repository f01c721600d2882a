#pragma once
// TOutline: a tree of text items shown one per row, children indented under
// their parent and hidden while the parent is collapsed. Items are counted
// from 1 in tree order (a parent before its children, children in order),
// whether shown or not; 0 stands for "no item". Each item carries a Data
// pointer that the outline never frees. Lines is the same tree as text: one
// line per item, its leading tabs (or spaces) giving the level below the top.

#include <utility>
#include <vector>

#include "platform/controls/string_grid.h"

class TCustomOutline;

DECLARE_ENUM(TOutlineStyle, osText, osPlusMinusText, osPictureText, osPlusMinusPictureText,
             osTreeText, osTreePictureText)
DECLARE_ENUM(TOutlineOption, ooDrawTreeRoot, ooDrawFocusRect, ooStretchBitmaps)
DECLARE_SET(TOutlineOptions, TOutlineOption)

DECLARE_EVENT(TOutlineEvent, void(TObject* Sender, int Index));

// An item index that names no item.
class EOutlineError : public Exception {
 public:
  using Exception::Exception;
};

class TOutlineNode : public TPersistent {
  DECLARE_CLASS(TOutlineNode, TPersistent)

 public:
  ~TOutlineNode() override;

  const String& Text() const { return FText; }
  void SetText(const String& Value);
  // Not owned: the outline never frees it.
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  // 1 for a top-level item.
  int Level() const;
  // The position counted from 1 over all items in tree order.
  int Index() const;
  // The item above; null for a top-level item.
  TOutlineNode* Parent() const;
  TCustomOutline* Outline() const { return FOutline; }
  bool HasItems() const { return !FChildren.empty(); }
  int ChildCount() const { return static_cast<int>(FChildren.size()); }
  TOutlineNode* Children(int Index) const { return FChildren.at(static_cast<size_t>(Index)); }
  // Index of the first, last, next or previous child (or sibling); -1 when none.
  int GetFirstChild() const;
  int GetLastChild() const;
  int GetNextChild(int Value) const;
  int GetPrevChild(int Value) const;

  // Whether the children show; fires OnExpand or OnCollapse when it changes.
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  // This item and all below it.
  void FullExpand();
  void FullCollapse();
  // Every item above it is expanded.
  bool IsVisible() const;
  // The texts from the top-level item down to this one, joined by the
  // outline's ItemSeparator.
  String FullPath() const;

 private:
  friend class TCustomOutline;
  TOutlineNode(TCustomOutline* Outline, TOutlineNode* Parent)
      : FOutline(Outline), FParent(Parent) {}

  TCustomOutline* FOutline;
  TOutlineNode* FParent;  // the hidden root for a top-level item
  std::vector<TOutlineNode*> FChildren;
  String FText;
  void* FData = nullptr;
  bool FExpanded = false;
  int FIndex = 0;
};

class TCustomOutline : public TCustomGrid {
  DECLARE_CLASS(TCustomOutline, TCustomGrid)

 public:
  explicit TCustomOutline(TComponent* AOwner);
  ~TCustomOutline() override;

  // ---- Items. Each returns the new item's Index.
  // A new last sibling of item Index (a top-level item for 0).
  int Add(int Index, const String& Text) { return AddObject(Index, Text, nullptr); }
  int AddObject(int Index, const String& Text, void* Data);
  // A new last child of item Index (a top-level item for 0).
  int AddChild(int Index, const String& Text) { return AddChildObject(Index, Text, nullptr); }
  int AddChildObject(int Index, const String& Text, void* Data);
  // A new sibling just before item Index (the last top-level item for 0).
  int Insert(int Index, const String& Text) { return InsertObject(Index, Text, nullptr); }
  int InsertObject(int Index, const String& Text, void* Data);
  // Removes item Index with everything below it.
  void Delete(int Index);
  void Clear();
  // Raises EOutlineError for an Index that names no item.
  TOutlineNode* Items(int Index);
  int ItemCount() const { return FItemCount; }
  // The item whose full path (texts joined by ItemSeparator) is Value; 0 when none.
  int GetTextItem(const String& Value);
  // The first item whose Data is Value; 0 when none.
  int GetDataItem(void* Value);
  // The item shown at a client point; 0 when none.
  int GetItem(int X, int Y);
  // The row an item is shown in, or -1 while it is hidden.
  int RowOf(int Index);

  // 0 when none. Selecting a hidden item expands the items above it.
  int SelectedItem();
  void SetSelectedItem(int Value);

  void FullExpand();
  void FullCollapse();
  // Changes in between neither repaint nor reorder the rows; nested.
  void BeginUpdate();
  void EndUpdate();

  // Owned by the outline; SetLines replaces every item.
  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  const String& ItemSeparator() const { return FItemSeparator; }
  void SetItemSeparator(const String& Value) { FItemSeparator = Value; }
  int ItemHeight() const { return DefaultRowHeight(); }
  void SetItemHeight(int Value) { SetDefaultRowHeight(Value); }
  TOutlineStyle OutlineStyle() const { return FOutlineStyle; }
  void SetOutlineStyle(TOutlineStyle Value);
  TOutlineOptions Options() const { return FOptions; }
  void SetOptions(TOutlineOptions Value);

  TOutlineEvent OnExpand;
  TOutlineEvent OnCollapse;

 protected:
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  // A double click opens or closes the selected item, then fires OnDblClick.
  void DblClick() override;
  bool SelectCell(int ACol, int ARow) override;
  void DrawCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) override;
  void Paint() override;
  virtual void DoExpand(int Index) { OnExpand(this, Index); }
  virtual void DoCollapse(int Index) { OnCollapse(this, Index); }

 private:
  friend class TOutlineNode;
  class TOutlineLines;

  static int CountBelow(const TOutlineNode* Node);
  bool IsLastInTreeOrder(const TOutlineNode* Node) const;
  TOutlineNode* NodeOrRoot(int Index);
  int AddNode(TOutlineNode* Parent, size_t Position, const String& Text, void* Data);
  // Lines' way in: a line of the given level after the last item.
  void AppendLine(const String& Line, void* Data);
  void NodeChanged(TOutlineNode* Node);
  // Replaces every item by these lines (with their Data).
  void ReplaceLines(const std::vector<std::pair<String, void*>>& Lines);
  void ExpandedChanged(TOutlineNode* Node);
  void ExpandAll(TOutlineNode* Node, bool Value);
  // Brings the item list and the row list up to date after changes.
  void EnsureIndexes();
  void EnsureRows();
  void StructureChanged();
  void SyncColumnWidth();
  // Where the plus/minus box of a row's item is, in client coordinates.
  TRect ButtonRect(int ARow, const TRect& Cell);
  int IndentOf(const TOutlineNode* Node) const;
  void DrawTreeLines(const TOutlineNode* Node, const TRect& Cell);
  void DrawPicture(const TOutlineNode* Node, const TRect& Box);

  TOutlineNode* FRoot;
  TOutlineLines* FLines;
  std::vector<TOutlineNode*> FItems;    // tree order; FItems[i] has Index i + 1
  std::vector<TOutlineNode*> FVisible;  // the rows, top to bottom
  bool FIndexesValid = true;
  bool FRowsValid = true;
  int FUpdateCount = 0;
  int FItemCount = 0;
  TOutlineNode* FSelected = nullptr;
  String FItemSeparator = "\\";
  TOutlineStyle FOutlineStyle = osTreePictureText;
  TOutlineOptions FOptions{ooDrawTreeRoot, ooDrawFocusRect};
};

class TOutline : public TCustomOutline {
  DECLARE_CLASS(TOutline, TCustomOutline)

 public:
  explicit TOutline(TComponent* AOwner) : TCustomOutline(AOwner) {}
  static void Publish(TClassBuilder<TOutline>& c);
};
