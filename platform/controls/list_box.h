#pragma once
// TListBox: a list of strings to pick one or several from.
//
// The items (TItemList) live in the control, so they outlast the window
// (RecreateWnd keeps them and the selection); the rows are placed, scrolled
// and hit-tested by a TListViewport, as in the combo box. Items is a view of them, and the LB_
// messages that dialog code sends reach the same items. The user's clicks
// and keys tell the parent window with LBN_SELCHANGE and LBN_DBLCLK, which
// come back as OnClick and OnDblClick; selecting from the program fires
// neither.
//
// Owner-drawn items are drawn through the parent: the list sends WM_DRAWITEM
// to its parent window, which reflects it back as CN_DRAWITEM; the control
// then readies its Canvas (its font and brush, the highlight colours for a
// selected item), calls DrawItem (OnDrawItem, or the text when none is
// assigned) and draws the focus rectangle of the focused item last.

#include <memory>
#include <vector>

#include "platform/controls/forms.h"
#include "platform/controls/item_list.h"
#include "platform/controls/list_viewport.h"
#include "platform/controls/win_control.h"
#include "platform/rtl/strings.h"

DECLARE_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

// ---- TCustomListBox

class TCustomListBox : public TWinControl, public TItemListOwner {
  DECLARE_CLASS(TCustomListBox, TWinControl)

 public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  // Owned by the list box; SetItems copies.
  TStrings* Items() const { return FItemsView; }
  void SetItems(TStrings* Value);
  void Clear();
  // The selected item (-1 for none); in a multi-select list the item with
  // the focus rectangle.
  int ItemIndex() const;
  void SetItemIndex(int Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  // With MultiSelect: Shift and Ctrl extend the selection as in file lists;
  // without it every click toggles an item.
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  // Keeps the items in alphabetical order, ignoring letter case.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  // The height of every item: the font's line height for lbStandard, the
  // value set (default 16) for the owner-drawn styles.
  int ItemHeight() const;
  void SetItemHeight(int Value);
  int TopIndex() const { return FView.Top(); }
  void SetTopIndex(int Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TCanvas* Canvas() const { return FCanvas; }

  // The item at a client point; -1 when there is none there, or, unless
  // Existing, the item past the last (Count).
  int ItemAtPos(TPoint Pos, bool Existing);
  // In client coordinates; empty for an item scrolled out above the top.
  TRect ItemRect(int Index);

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // For the items view: the storage operations the LB_ messages use too.
  int AddItem(const String& S, TObject* AObject) override;
  void InsertItem(int Index, const String& S, TObject* AObject) override;
  void DeleteItem(int Index) override;
  void ResetContent() override;
  int ItemCount() const { return FItems->Count(); }
  String ItemText(int Index) const;
  void SetItemText(int Index, const String& S) override;
  const TItemList& ItemList() const override { return *FItems; }
  TObject* ItemObject(int Index) const;
  void SetItemObject(int Index, TObject* AObject);

 protected:
  // A list of items another control keeps and changes (the combo box's
  // dropped list): the other control reports its changes with ItemInserted,
  // ItemDeleted and ItemsReset.
  TCustomListBox(TComponent* AOwner, TItemList* SharedItems);
  void ItemInserted(int Index);
  void ItemDeleted(int Index);
  void ItemsReset();
  TListViewport& Viewport() { return FView; }
  // Where the rows go: inside the frame.
  virtual TRect InnerRect();
  virtual int HeightOf(int Index) const;

  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  // The list's own handling of mouse and keys, after the events.
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  void FontChanged() override;
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);

 private:
  bool HandleListMessage(TMessage& Message);
  void HandleMouse(TMessage& Message);
  void HandleKeyDown(TMessage& Message);
  void HandleChar(TMessage& Message);
  bool HandleBarMouse(TMessage& Message);
  // CN_DRAWITEM: readies the canvas, draws the item and its focus.
  void DispatchDrawItem(const DRAWITEMSTRUCT& Item);
  // Selection by the user: from the anchor to Index with Shift, toggling
  // with Ctrl (ExtendedSelect) or alone; tells the parent when it changed.
  void SelectByUser(int Index, bool Shift, bool Ctrl, bool Toggle);
  std::vector<bool> SelectionSnapshot() const;
  void NotifyParent(WORD Code);
  void Measure(int Index);
  void ScrollIntoView(int Index);
  void PaintItem(HDC DC, int Index, const TRect& Rect);

  TItemList FOwnItems;
  TItemList* FItems;
  TListViewport FView;
  TStrings* FItemsView;
  TCanvas* FCanvas;
  int FItemIndex = -1;   // the selection of a single-select list
  int FCaretIndex = 0;   // the item with the focus rectangle
  int FAnchorIndex = 0;  // where a Shift selection starts
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FSorted = false;
  TListBoxStyle FStyle = lbStandard;
  int FItemHeight = 16;
  int FFontHeight = 0;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FTracking = false;  // the left button is down on the items
};

class TListBox : public TCustomListBox {
  DECLARE_CLASS(TListBox, TCustomListBox)

 public:
  explicit TListBox(TComponent* AOwner);
  static void Publish(TClassBuilder<TListBox>& c);
};
