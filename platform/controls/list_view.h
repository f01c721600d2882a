#pragma once
// TListView: a list of items, each with a caption and sub-item texts. In
// report style (vsReport) the items are rows under a header of columns: the
// caption in the first column, SubItems[i] in column i + 1. The other styles
// show the captions as a plain list. One item at a time is selected.
//
// The columns are a collection (TListColumns) whose items publish Caption,
// so a form file stores them as "Columns = < item ... end >" and a changed
// caption repaints the header.

#include <vector>

#include "platform/controls/forms.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/win_control.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/string_list.h"

class TCustomListView;
class TListItems;

DECLARE_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
DECLARE_ENUM(TItemChange, ctText, ctImage, ctState)

class TListColumn : public TCollectionItem {
  DECLARE_CLASS(TListColumn, TCollectionItem)

 public:
  explicit TListColumn(TCollection* Collection);
  static void Publish(TClassBuilder<TListColumn>& c);
  void Assign(TPersistent* Source) override;
  String GetDisplayName() const override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The column's left edge from the widths of the columns before it.
  int Left() const;

 private:
  String FCaption;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
};

class TListColumns : public TTypedCollection<TListColumn> {
  DECLARE_CLASS(TListColumns, TCollection)

 public:
  explicit TListColumns(TCustomListView* ListView);
  TCustomListView* ListView() const { return FListView; }

 protected:
  // A changed column repaints the list view.
  void Update(TCollectionItem* Item) override;

 private:
  TCustomListView* FListView;
};

class TListItem : public TPersistent {
  DECLARE_CLASS(TListItem, TPersistent)

 public:
  // Made by TListItems::Add and Insert, which own it.
  explicit TListItem(TListItems* Owner);
  ~TListItem() override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // The texts of columns 1, 2, ...; owned by the item.
  TStrings* SubItems() const { return FSubItems; }
  void SetSubItems(TStrings* Value) { FSubItems->Assign(Value); }
  // Not owned: the list view never frees it.
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  int Index() const;
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);
  TListItems* Owner() const { return FOwner; }
  TCustomListView* ListView() const;
  // Frees the item (and takes it out of its list).
  void Delete();
  void MakeVisible();

 private:
  friend class TListItems;
  void SubItemsChanged(TObject* Sender);

  TListItems* FOwner;
  String FCaption;
  TStringList* FSubItems;
  void* FData = nullptr;
};

class TListItems : public TPersistent {
  DECLARE_CLASS(TListItems, TPersistent)

 public:
  explicit TListItems(TCustomListView* Owner);
  ~TListItems() override;
  // Copies captions, sub-items and data of another TListItems.
  void Assign(TPersistent* Source) override;

  TListItem* Add();
  TListItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError for an index out of range.
  TListItem* Item(int Index) const;
  TListItem* operator[](int Index) const { return Item(Index); }
  int IndexOf(const TListItem* Value) const;
  // Changes in between repaint once, at the last EndUpdate.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  TCustomListView* Owner() const { return FOwner; }

 private:
  friend class TListItem;
  void Changed();
  void Remove(TListItem* Item);

  TCustomListView* FOwner;
  std::vector<TListItem*> FItems;
  int FUpdateCount = 0;
};

DECLARE_EVENT(TLVChangeEvent, void(TObject* Sender, TListItem* Item, TItemChange Change));
DECLARE_EVENT(TLVColumnClickEvent, void(TObject* Sender, TListColumn* Column));
DECLARE_EVENT(TLVSelectItemEvent, void(TObject* Sender, TListItem* Item, bool Selected));

class TCustomListView : public TCustomControl {
  DECLARE_CLASS(TCustomListView, TCustomControl)

 public:
  explicit TCustomListView(TComponent* AOwner);
  ~TCustomListView() override;

  // Both owned by the list view; the setters copy.
  TListColumns* Columns() const { return FColumns; }
  void SetColumns(TListColumns* Value) { FColumns->Assign(Value); }
  TListItems* Items() const { return FItems; }
  void SetItems(TListItems* Value) { FItems->Assign(Value); }

  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle Value);
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool Value);
  // Whether a click on a column header fires OnColumnClick.
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool Value) { FColumnClick = Value; }
  // The selection covers the whole row instead of the caption only.
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  // The selection shows only while the list view has the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);

  // Null when none. Changing it fires OnSelectItem and OnChange for the item
  // that loses the selection and for the one that gets it.
  TListItem* Selected() const { return FSelected; }
  void SetSelected(TListItem* Value);
  TListItem* ItemFocused() const { return FFocused; }
  void SetItemFocused(TListItem* Value);

  // Geometry in client coordinates.
  TRect HeaderRect();
  // Where item Index is drawn (its whole row), also when scrolled out of view.
  TRect ItemRect(int Index);
  int RowHeight() const;
  TListItem* GetItemAt(int X, int Y);
  // The column whose header holds x-coordinate X, or -1.
  int ColumnAt(int X) const;
  TListItem* TopItem();
  int VisibleRowCount();
  void Scroll(int DeltaRows);
  TScrollBarState VertScrollBar() { return LayoutScrollBar(), FVertBar; }

  TLVChangeEvent OnChange;
  TLVColumnClickEvent OnColumnClick;
  TLVSelectItemEvent OnSelectItem;

 protected:
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Clicks on the header or the scroll bar are not clicks on the list.
  void Click() override;
  void Paint() override;
  virtual void ColClick(TListColumn* Column) { OnColumnClick(this, Column); }
  virtual void Change(TListItem* Item, TItemChange Change) { OnChange(this, Item, Change); }

 private:
  friend class TListItems;
  friend class TListItem;
  friend class TListColumns;
  TRect InnerRect();
  bool HeaderShown() const { return FViewStyle == vsReport && FShowColumnHeaders; }
  // The rows' area: inside the frame, below the header, left of the bar.
  TRect RowsRect();
  void LayoutScrollBar();
  void SetTopIndex(int Value);
  void ItemRemoved(TListItem* Item);
  void PaintHeader(const TRect& Header);
  void PaintItem(int Index, const TRect& Row);

  TListColumns* FColumns;
  TListItems* FItems;
  TViewStyle FViewStyle = vsIcon;
  bool FShowColumnHeaders = true;
  bool FColumnClick = true;
  bool FRowSelect = false;
  bool FHideSelection = true;
  bool FReadOnly = false;
  TFormBorderStyle FBorderStyle = bsSingle;
  TListItem* FSelected = nullptr;
  TListItem* FFocused = nullptr;
  int FTopIndex = 0;
  TScrollBarState FVertBar;
  // Mouse state: a column being resized or pressed, the scroll bar held.
  int FResizing = -1;
  int FResizeOffset = 0;
  int FPressedColumn = -1;
  bool FPressedInside = false;
  int FBarPart = SB_NOWHERE;
  int FThumbGrab = 0;
  bool FClickOnList = false;
};

class TListView : public TCustomListView {
  DECLARE_CLASS(TListView, TCustomListView)

 public:
  explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
  static void Publish(TClassBuilder<TListView>& c);
};
