#pragma once
// TComboBox: a field showing one item, with a list of items that drops down
// below it (or, for csSimple, stays open under it). csDropDown and
// csSimple have an edit field to type into; csDropDownList and the
// owner-drawn styles only pick from the list.
//
// The items, the selection and the edited text live in the control, so a
// change of Style or Sorted, which needs a new window (RecreateWnd), keeps
// them. The CB_ messages that dialog code sends reach the same state.
//
// The items are a TItemList, as a list box's are. The dropped list is a
// list box of those items (TComboDropList) in a top-level popup window of its
// own (class "ComboLBox", owned by the combo box's form) that exists while
// the list is down: ListHandle names it. A csSimple combo box shows its list
// in its own window, below the field, through the same TListViewport. A click on one of its items
// selects the item, closes the list and reports CBN_SELCHANGE, which comes back as OnClick then
// OnChange; dropping down reports CBN_DROPDOWN, which comes back as DropDown (OnDropDown) before
// the list shows. Choosing an item from the program (ItemIndex, CB_SETCURSEL) reports nothing.
//
// Owner-drawn styles draw every item, in the field (odComboBoxEdit) and in
// the list, through WM_DRAWITEM to the parent, reflected back as
// CN_DRAWITEM: the Canvas gets the control's font and brush, a selected item
// the highlight colours, then DrawItem (OnDrawItem, or the item's text when
// none is assigned) draws it, and the focus rectangle follows.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/combo_edit_field.h"
#include "platform/controls/edit.h"
#include "platform/controls/item_list.h"
#include "platform/controls/list_viewport.h"

DECLARE_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
             csOwnerDrawVariable)

class TComboDropList;

class TCustomComboBox : public TWinControl, public TItemListOwner {
  DECLARE_CLASS(TCustomComboBox, TWinControl)

 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  // Owned by the combo box; SetItems copies. Items.Objects is the item data
  // of CB_SETITEMDATA.
  TStrings* Items() const { return FItemsView; }
  void SetItems(TStrings* Value);
  void Clear();
  // -1 for none; setting it shows the item's text.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  // The owner-drawn styles draw items this high (default 16) and the
  // control is 6 pixels higher; the other styles follow the font.
  int ItemHeight() const;
  void SetItemHeight(int Value);
  // How many items the dropped list shows before it scrolls.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = std::max(1, Value); }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  // The most bytes the user may type into the edit field; 0 is no limit.
  int MaxLength() const { return FEdit.MaxLength; }
  void SetMaxLength(int Value) { FEdit.MaxLength = std::max(0, Value); }
  bool DroppedDown() const { return ListHandle() != nullptr; }
  void SetDroppedDown(bool Value);
  // The selection in the edit field.
  int SelStart() const { return FEdit.SelStart(); }
  void SetSelStart(int Value);
  int SelLength() const { return FEdit.SelLength(); }
  void SetSelLength(int Value);
  String SelText() const { return FEdit.SelText(); }
  TCanvas* Canvas() const { return FCanvas; }

  // Except for csSimple the height is the field's, whatever is asked for.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // The dropped list's window; null while the list is closed.
  HWND ListHandle() const;
  // Where an item is in the list (the dropped list's client coordinates, or
  // the combo box's for csSimple); empty when it is scrolled out of view.
  TRect ListItemRect(int Index);

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // For the items view: the storage operations the CB_ messages use too.
  int AddItem(const String& S, TObject* AObject) override;
  void InsertItem(int Index, const String& S, TObject* AObject) override;
  void DeleteItem(int Index) override;
  void ResetContent() override;
  int ItemCount() const { return FItems.Count(); }
  String ItemText(int Index) const;
  void SetItemText(int Index, const String& S) override;
  const TItemList& ItemList() const override { return FItems; }
  TObject* ItemObject(int Index) const;
  void SetItemObject(int Index, TObject* AObject);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Loaded() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  // The combo box's own handling of mouse and keys, after the events.
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  String GetText() const override;
  void SetText(const String& Value) override;
  void FontChanged() override;
  virtual void Change();
  virtual void DropDown();
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);

 private:
  friend class TComboDropList;

  bool IsOwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
  bool HandleComboMessage(TMessage& Message);
  void HandleMouse(TMessage& Message);
  void HandleKeyDown(TMessage& Message);
  void HandleChar(TMessage& Message);
  void HandleCommand(WORD Code);
  void DispatchDrawItem(const DRAWITEMSTRUCT& Item);
  // Tells the parent window; without one the control acts on it at once.
  void Notify(WORD Code);
  void Measure(int Index);
  void SelectItem(int Index);  // the selection and the field's text
  // A selection by the user: moves it and reports CBN_SELCHANGE when it changed.
  void SelectByUser(int Index);
  void EditChanged();
  // Text from the program or WM_SETTEXT: the edit field's text, or for a
  // list-only style the item of that text (ignoring letter case).
  void ApplyText(const String& Value);
  void SyncWindowText();

  // ---- Geometry
  int FieldHeight() const;
  TRect ButtonRect();
  TRect FieldRect();
  TRect EditTextRect();

  // ---- The list
  void DropDownList();
  // Closes the list and reports CBN_CLOSEUP.
  void CloseUp();
  // Closes the list without a word (the window goes away).
  void DestroyList();
  // The dropped list's size, frame included.
  int DropHeight();
  // Picks an item in the dropped list: the list closes, then the selection moves.
  void SelectFromList(int Index);
  void UpdateListWindow();
  // The rows shown: the dropped list's, or the csSimple list's.
  TListViewport& ListView();
  // The item the list highlights: the dropped list's selection, or the item chosen.
  int ListIndex() const;
  void SetListIndex(int Index);
  void SetListTop(int Value);
  int HeightOf(int Index) const;
  TRect ListInner();
  void InvalidateList();
  // Mouse on the csSimple list.
  void HandleListMouse(UINT Msg, TPoint Point);
  void PaintList(HDC DC);
  void PaintItem(HDC DC, int Index, const TRect& Rect, UINT State);

  TItemList FItems;
  // The csSimple list, and where the list starts while it is closed.
  TListViewport FView;
  TComboDropList* FDropList = nullptr;
  TStrings* FItemsView;
  TCanvas* FCanvas;
  TComboEditField FEdit;
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1;
  int FItemHeight = 16;
  int FFontHeight = 0;
  int FDropDownCount = 8;
  bool FSorted = false;
  // The mouse holds the drop-down button down: it looks pushed until released.
  bool FButtonHeld = false;
  // The height a form file gives before its Style: a csSimple box takes it once read.
  int FLoadedHeight = 0;
};

class TComboBox : public TCustomComboBox {
  DECLARE_CLASS(TComboBox, TCustomComboBox)

 public:
  explicit TComboBox(TComponent* AOwner);
  static void Publish(TClassBuilder<TComboBox>& c);
};
