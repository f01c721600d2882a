/*
 * Draws and runs a scrolling list of items, with columns under vsReport, entirely in its own
 * painting and input code. Columns and items are owned by the view and report their changes back
 * to it, which ends in Invalidate; a nested update count on the items holds those repaints back.
 * Geometry is worked out afresh on demand: InnerRect gives HeaderRect, both give LayoutScrollBar,
 * and RowsRect, ItemRect and GetItemAt build on that, so painting and hit-testing agree. FTopIndex
 * is the first row shown, and scrolling goes through SetTopIndex, which clamps it. Mouse and keys
 * both end in SetItemFocused, SetSelected and MakeVisible.
 */
#include "platform/controls/list_view.h"

// Sections: registration; columns; items; the list view's behaviour
// (geometry, selection, mouse, keyboard); painting.

#include <algorithm>
#include <cstdlib>

#include "platform/controls/header_control.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/graphics/device_context.h"
#include "platform/windows/win_api.h"

namespace {

// Width of the sunken frame of BorderStyle bsSingle.
constexpr int FrameWidth = 2;
// Space between a column's edge and its text.
constexpr int TextMargin = 4;

}  // namespace

// ---- Registration ------------------------------------------------------------------

REGISTER_CLASS(TListColumn)
REGISTER_CLASS(TListColumns)
REGISTER_CLASS(TListItem)
REGISTER_CLASS(TListItems)
REGISTER_CLASS(TCustomListView)
REGISTER_CLASS(TListView)

void TListColumn::Publish(TClassBuilder<TListColumn>& c) {
  c.Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment, taLeftJustify);
  c.Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption);
  c.Property("Width", &TListColumn::Width, &TListColumn::SetWidth, 50);
}

// The values given for Color and TabStop are the ones the constructor sets, so the two places have
// to change together.
void TListView::Publish(TClassBuilder<TListView>& c) {
  c.Publish("Align");
  c.Property("BorderStyle", &TCustomListView::BorderStyle, &TCustomListView::SetBorderStyle,
             bsSingle);
  c.Publish("Color", clWindow);
  c.Property("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick, true);
  c.Property("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns);
  c.Publish({"Enabled", "Font"});
  c.Property("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection,
             true);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly, false);
  c.Property("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect, false);
  c.Property("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders,
             &TCustomListView::SetShowColumnHeaders, true);
  c.Publish({"ShowHint", "TabOrder"});
  c.Publish("TabStop", true);
  c.Property("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle, vsIcon);
  c.Publish("Visible");
  c.Property("OnChange", &TCustomListView::OnChange, &TCustomListView::OnChange);
  c.Publish("OnClick");
  c.Property("OnColumnClick", &TCustomListView::OnColumnClick, &TCustomListView::OnColumnClick);
  c.Publish({"OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
             "OnMouseMove", "OnMouseUp"});
  c.Property("OnSelectItem", &TCustomListView::OnSelectItem, &TCustomListView::OnSelectItem);
}

// ---- Columns --------------------------------------------------------------------------

TListColumn::TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

// Writes the fields directly rather than through the setters, so the three values cause one
// Changed call. A source of another class is left to the base class.
void TListColumn::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TListColumn*>(Source);
  if (!other) {
    TCollectionItem::Assign(Source);
    return;
  }
  FCaption = other->FCaption;
  FWidth = other->FWidth;
  FAlignment = other->FAlignment;
  Changed(true);
}

String TListColumn::GetDisplayName() const {
  return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption;
}

void TListColumn::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

// Negative widths become 0, which MouseMove relies on: dragging a divider past the column's left
// edge asks for a negative width and gets a closed column.
void TListColumn::SetWidth(int Value) {
  Value = std::max(Value, 0);
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(true);
}

void TListColumn::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

// Measured from the first column, not from the client edge: after columns of 50 and 80 the third
// one is at 130. Callers add the header's left. A column outside a collection gives 0.
int TListColumn::Left() const {
  int left = 0;
  if (!Collection()) return left;
  for (int i = 0, n = Index(); i < n; ++i)
    left += static_cast<TListColumn*>(Collection()->Items(i))->Width();
  return left;
}

TListColumns::TListColumns(TCustomListView* ListView) : FListView(ListView) {
  SetOwner(ListView);
}

// Whichever column changed, the whole view is repainted, since a new width moves the columns to
// its right as well.
void TListColumns::Update(TCollectionItem*) {
  if (FListView) FListView->Invalidate();
}

// ---- Items ------------------------------------------------------------------------------

TListItem::TListItem(TListItems* Owner) : FOwner(Owner), FSubItems(new TStringList) {
  FSubItems->OnChange = TNotifyEvent(this, &TListItem::SubItemsChanged);
}

// Destroying an item is what takes it out of its list. The loops that delete FItems.back() until
// the list is empty end because of this call.
TListItem::~TListItem() {
  if (FOwner) FOwner->Remove(this);
  delete FSubItems;
}

// Unlike SetCaption, this calls no Change with ctText itself; it copies the contents and asks for
// a repaint.
void TListItem::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TListItem*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FCaption = other->FCaption;
  FData = other->FData;
  FSubItems->Assign(other->FSubItems);
  if (FOwner) FOwner->Changed();
}

// The update count holds back the repaint but not the Change call, so a caption set between
// BeginUpdate and EndUpdate is still reported at once.
void TListItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  if (!FOwner) return;
  FOwner->Changed();
  if (FOwner->FOwner) FOwner->FOwner->Change(this, ctText);
}

void TListItem::SubItemsChanged(TObject*) {
  if (FOwner) FOwner->Changed();
}

// Searches the list on each call, so the cost grows with the number of items; -1 for an item that
// has no owner.
int TListItem::Index() const {
  return FOwner ? FOwner->IndexOf(this) : -1;
}

TCustomListView* TListItem::ListView() const {
  return FOwner ? FOwner->FOwner : nullptr;
}

bool TListItem::Selected() const {
  return ListView() && ListView()->Selected() == this;
}

// Setting False clears the selection only if this item holds it, so deselecting one item can't
// drop another's selection.
void TListItem::SetSelected(bool Value) {
  TCustomListView* view = ListView();
  if (!view) return;
  if (Value)
    view->SetSelected(this);
  else if (view->Selected() == this)
    view->SetSelected(nullptr);
}

bool TListItem::Focused() const {
  return ListView() && ListView()->ItemFocused() == this;
}

void TListItem::SetFocused(bool Value) {
  TCustomListView* view = ListView();
  if (!view) return;
  if (Value)
    view->SetItemFocused(this);
  else if (view->ItemFocused() == this)
    view->SetItemFocused(nullptr);
}

// The item is gone on return; its destructor has already cleared any selection or focus the view
// kept on it.
void TListItem::Delete() {
  delete this;
}

// Scrolls no further than needed. With row 3 on top and 8 rows visible, rows 3 to 10 show; item 12
// sets the top to 12 - 8 + 1 = 5, which makes it the last full row. An item above the top becomes
// the top row.
void TListItem::MakeVisible() {
  TCustomListView* view = ListView();
  if (!view) return;
  int index = Index();
  int visible = std::max(view->VisibleRowCount(), 1);
  if (index < view->FTopIndex)
    view->SetTopIndex(index);
  else if (index >= view->FTopIndex + visible)
    view->SetTopIndex(index - visible + 1);
}

TListItems::TListItems(TCustomListView* Owner) : FOwner(Owner) {}

TListItems::~TListItems() {
  // No list view to tell any more: it is going away with its items.
  FOwner = nullptr;
  while (!FItems.empty()) delete FItems.back();
}

void TListItems::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TListItems*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  // Clear and the additions nest inside this count and give one repaint at the end. The catch
  // below must lower the count again, or the view would stop repainting for item changes.
  BeginUpdate();
  try {
    Clear();
    // Add creates an item owned by this list and the contents are copied into it; the source keeps
    // its own items.
    for (TListItem* item : other->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TListItem* TListItems::Add() {
  return Insert(Count());
}

// Index may equal Count, which appends; anything outside 0 to Count raises EListError before an
// item is created.
TListItem* TListItems::Insert(int Index) {
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  auto* item = new TListItem(this);
  FItems.insert(FItems.begin() + Index, item);
  Changed();
  return item;
}

void TListItems::Delete(int Index) {
  delete Item(Index);
}

// Deletes from the back, so no remaining items have to move up in the vector.
void TListItems::Clear() {
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  EndUpdate();
}

TListItem* TListItems::Item(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

int TListItems::IndexOf(const TListItem* Value) const {
  auto it = std::find(FItems.begin(), FItems.end(), Value);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Repaints when the outermost update ends. A call without a matching BeginUpdate does nothing, so
// the count can't go below zero.
void TListItems::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TListItems::Changed() {
  if (FUpdateCount == 0 && FOwner) FOwner->Invalidate();
}

// Called from the item's destructor, so it must not delete the item. The item leaves the vector
// before ItemRemoved runs, because that method checks the top row against the new count.
void TListItems::Remove(TListItem* Item) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
  Item->FOwner = nullptr;
  if (!FOwner) return;
  FOwner->ItemRemoved(Item);
  Changed();
}

// ---- The list view: geometry ---------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TCustomControl(AOwner), FColumns(new TListColumns(this)), FItems(new TListItems(this)) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 250, 150);
}

TCustomListView::~TCustomListView() {
  delete FItems;
  delete FColumns;
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
  if (FViewStyle == Value) return;
  FViewStyle = Value;
  // A different style can leave different room for rows, so the old top row is clamped again. The
  // Invalidate is still needed, as SetTopIndex returns early when the row stays the same.
  SetTopIndex(FTopIndex);
  Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
  if (FShowColumnHeaders == Value) return;
  FShowColumnHeaders = Value;
  Invalidate();
}

void TCustomListView::SetRowSelect(bool Value) {
  if (FRowSelect == Value) return;
  FRowSelect = Value;
  Invalidate();
}

void TCustomListView::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

// Any style other than bsNone is stored as bsSingle; those are the two frames this control draws.
void TCustomListView::SetBorderStyle(TFormBorderStyle Value) {
  Value = Value == bsNone ? bsNone : bsSingle;
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  Invalidate();
}

// Font heights may be negative, the Windows way of giving a character height, hence the absolute
// value: a height of -11 gives rows of 16 pixels.
int TCustomListView::RowHeight() const {
  return std::abs(Font()->Height()) + 5;
}

TRect TCustomListView::InnerRect() {
  TRect inner = ClientRect();
  if (FBorderStyle == bsSingle) InflateRect(&inner, -FrameWidth, -FrameWidth);
  return inner;
}

// Empty when no header is shown, so hit tests against it fail. The height is a row plus one pixel,
// cut off at the inner edge in a very low control.
TRect TCustomListView::HeaderRect() {
  if (!HeaderShown()) return {};
  TRect inner = InnerRect();
  inner.bottom = std::min(inner.bottom, inner.top + RowHeight() + 1);
  return inner;
}

// Rebuilds FVertBar from the current size, font and item count; empty Bounds mean that no bar is
// needed. With 129 pixels for rows of 16, 8 items take 128 and fit, while 9 take 144 and get a bar
// with Max 8 and PageSize 8. Nothing refreshes FVertBar when those inputs change, so code that
// reads it lays it out first.
void TCustomListView::LayoutScrollBar() {
  TRect inner = InnerRect();
  if (HeaderShown()) inner.top = HeaderRect().bottom;
  int rows = std::max(inner.Height() / std::max(RowHeight(), 1), 1);
  FVertBar = TScrollBarState{};
  FVertBar.Kind = sbVertical;
  if (FItems->Count() * RowHeight() <= inner.Height()) return;
  FVertBar.Bounds = Rect(inner.right - ScrollBarThickness(), inner.top, inner.right, inner.bottom);
  FVertBar.Max = FItems->Count() - 1;
  FVertBar.PageSize = rows;
  FVertBar.Position = FTopIndex;
  FVertBar.PressedPart = FBarPart;
}

// Lays out the bar as a side effect, which Paint depends on when it draws FVertBar afterwards.
TRect TCustomListView::RowsRect() {
  LayoutScrollBar();
  TRect rows = InnerRect();
  if (HeaderShown()) rows.top = HeaderRect().bottom;
  if (!IsRectEmpty(&FVertBar.Bounds)) rows.right = FVertBar.Bounds.left;
  if (rows.bottom < rows.top) rows.bottom = rows.top;
  return rows;
}

// Doesn't check that the row is visible: rows above the top or below the bottom get rectangles
// outside RowsRect, and Paint uses the latter to stop its loop.
TRect TCustomListView::ItemRect(int Index) {
  TRect rows = RowsRect();
  int top = rows.top + (Index - FTopIndex) * RowHeight();
  return Rect(rows.left, top, rows.right, top + RowHeight());
}

// Counts whole rows; a row cut off at the bottom is left out, so MakeVisible scrolls it fully into
// view.
int TCustomListView::VisibleRowCount() {
  return RowsRect().Height() / std::max(RowHeight(), 1);
}

// The full width of a row counts as the item, not just its text. Points on the header, the bar,
// the frame or below the last item give nullptr.
TListItem* TCustomListView::GetItemAt(int X, int Y) {
  TRect rows = RowsRect();
  if (!PtInRect(&rows, Point(X, Y))) return nullptr;
  int index = FTopIndex + (Y - rows.top) / std::max(RowHeight(), 1);
  if (index < 0 || index >= FItems->Count()) return nullptr;
  return FItems->Item(index);
}

// Starts at the frame's width so that X is in client coordinates, as in the header. Each column
// takes its left edge but not its right one, so neighbours never both match and a column of width
// 0 is never hit.
int TCustomListView::ColumnAt(int X) const {
  int left = FBorderStyle == bsSingle ? FrameWidth : 0;
  for (int i = 0; i < FColumns->Count(); ++i) {
    int right = left + FColumns->Items(i)->Width();
    if (X >= left && X < right) return i;
    left = right;
  }
  return -1;
}

TListItem* TCustomListView::TopItem() {
  return FTopIndex < FItems->Count() ? FItems->Item(FTopIndex) : nullptr;
}

// Without a bar everything fits and the top row is forced to 0. The bar is laid out first because
// its limit depends on the current item count and height.
void TCustomListView::SetTopIndex(int Value) {
  LayoutScrollBar();
  int last = IsRectEmpty(&FVertBar.Bounds) ? 0 : FVertBar.MaxPosition();
  Value = std::clamp(Value, 0, std::max(last, 0));
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

void TCustomListView::Scroll(int DeltaRows) {
  SetTopIndex(FTopIndex + DeltaRows);
}

// ---- The list view: selection ---------------------------------------------------------------

void TCustomListView::SetSelected(TListItem* Value) {
  if (Value && Value->ListView() != this) return;
  if (Value == FSelected) return;
  TListItem* old = FSelected;
  // Stored before the events fire, so handlers already see the new selection. The old item is
  // reported first, then the new one; nullptr clears the selection and reports just the old item.
  FSelected = Value;
  Invalidate();
  if (old) {
    OnSelectItem(this, old, false);
    Change(old, ctState);
  }
  if (Value) {
    OnSelectItem(this, Value, true);
    Change(Value, ctState);
  }
}

void TCustomListView::SetItemFocused(TListItem* Value) {
  if (Value && Value->ListView() != this) return;
  if (Value == FFocused) return;
  FFocused = Value;
  Invalidate();
}

// Clears the references without firing OnSelectItem or Change, as the item is already being
// destroyed. If the top row fell off the end it moves to the last item: with 9 items left, a top
// of 9 becomes 8.
void TCustomListView::ItemRemoved(TListItem* Item) {
  if (FSelected == Item) FSelected = nullptr;
  if (FFocused == Item) FFocused = nullptr;
  if (FTopIndex > 0 && FTopIndex >= FItems->Count()) FTopIndex = std::max(FItems->Count() - 1, 0);
}

// ---- The list view: mouse and keyboard ---------------------------------------------------------

void TCustomListView::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && !Enabled()) return;
  switch (Message.Msg) {
    // Asks a dialog to leave the arrow keys to the list; otherwise they would move the focus to
    // another control and KeyDown would not see them.
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS;
      return;
    case WM_VSCROLL: {
      LayoutScrollBar();
      TScrollBarState bar = FVertBar;
      bar.Position = FTopIndex;
      if (!IsRectEmpty(&bar.Bounds))
        SetTopIndex(
            ScrollBarStep(bar, LOWORD(static_cast<uintptr_t>(Message.WParam)),
                          static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.WParam)))));
      Message.Result = 0;
      return;
    }
    case WM_MOUSEWHEEL:
      // The high word is signed, so it is cast before its sign is tested. The sign alone decides:
      // three rows up or down, whatever the distance turned.
      Scroll(static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.WParam))) > 0 ? -3 : 3);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(Message);
      // The selection colours and the focus rectangle depend on the focus, so the items are
      // repainted after the base class has handled the change.
      Invalidate();
      return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // Losing the mouse capture ends a column drag, a header press or a bar press, as the button
      // release may never arrive here.
      FResizing = FPressedColumn = -1;
      FBarPart = SB_NOWHERE;
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

// Tries the scroll bar, the header and the rows in that order, after the base class has handled
// the press. FClickOnList becomes true just for the rows, which is how Click tells them apart.
void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FClickOnList = false;
  if (Button != mbLeft) return;
  TPoint p = Point(X, Y);
  LayoutScrollBar();
  if (PtInRect(&FVertBar.Bounds, p)) {
    int part = ScrollBarHitTest(FVertBar, p);
    if (part == SB_NOWHERE) return;
    FBarPart = part;
    SetCapture(Handle());
    if (part == SB_THUMBTRACK)
      FThumbGrab = Y - ScrollBarThumbRect(FVertBar).top;
    else
      SetTopIndex(ScrollBarStep(FVertBar, part));
    Invalidate();
    return;
  }
  TRect header = HeaderRect();
  if (PtInRect(&header, p)) {
    if (Shift.Contains(ssDouble)) return;
    int left = header.left;
    for (int i = 0; i < FColumns->Count(); ++i) {
      left += FColumns->Items(i)->Width();
      // The last divider within reach wins. After widths of 50 and 0 both dividers lie at the same
      // place, and the drag takes the closed second column, so it can be opened again.
      if (std::abs(X - left) <= HeaderDividerReach) FResizing = i;
    }
    if (FResizing >= 0) {
      // Keeps the distance between mouse and divider. With the header at 2, a column at 50 and a
      // width of 40, the divider is at 92; a press at 94 stores 2, and moving to 104 gives 104 - 2
      // - 2 - 50 = 50, ten pixels wider.
      FResizeOffset = X - (header.left + FColumns->Items(FResizing)->Left() +
                           FColumns->Items(FResizing)->Width());
      SetCapture(Handle());
      return;
    }
    FPressedColumn = FColumnClick ? ColumnAt(X) : -1;
    FPressedInside = FPressedColumn >= 0;
    if (FPressedInside) {
      SetCapture(Handle());
      Invalidate();
    }
    return;
  }
  // Set before the double-click test, so the second press of a double click still counts as a
  // click on the list although it leaves the selection alone.
  FClickOnList = true;
  if (Shift.Contains(ssDouble)) return;
  TListItem* item = GetItemAt(X, Y);
  SetItemFocused(item);
  SetSelected(item);
  if (item) item->MakeVisible();
}

void TCustomListView::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FResizing >= 0) {
    TListColumn* column = FColumns->Items(FResizing);
    column->SetWidth(X - FResizeOffset - HeaderRect().left - column->Left());
  } else if (FPressedColumn >= 0) {
    TRect header = HeaderRect();
    // The mouse is captured, so it can be anywhere; the column shows as pressed only while the
    // mouse is over it, and moving back presses it again.
    bool inside = ColumnAt(X) == FPressedColumn && Y >= header.top && Y < header.bottom;
    if (inside != FPressedInside) {
      FPressedInside = inside;
      Invalidate();
    }
  } else if (FBarPart == SB_THUMBTRACK) {
    LayoutScrollBar();
    SetTopIndex(ScrollBarPositionAt(FVertBar, Y - FVertBar.Bounds.top - FThumbGrab));
  }
}

void TCustomListView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Read before the state is reset. The fields are cleared before ReleaseCapture, since that sends
  // WM_CAPTURECHANGED back into WndProc at once.
  int pressed = FPressedInside ? FPressedColumn : -1;
  bool held = FResizing >= 0 || FPressedColumn >= 0 || FBarPart != SB_NOWHERE;
  FResizing = FPressedColumn = -1;
  FPressedInside = false;
  FBarPart = SB_NOWHERE;
  if (held) {
    if (GetCapture() == Handle()) ReleaseCapture();
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // The column click comes after the base class's MouseUp, and only if the button is released over
  // the column that was pressed.
  if (Button == mbLeft && pressed >= 0 && ColumnAt(X) == pressed)
    ColClick(FColumns->Items(pressed));
}

void TCustomListView::Click() {
  if (FClickOnList) TCustomControl::Click();
}

void TCustomListView::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The base class runs first; if the key is 0 after that, the list does not act on it.
  if (Key == 0 || FItems->Count() == 0) return;
  // Movement starts from the focused item, or from the selected one if none has the focus.
  int current = FFocused ? FFocused->Index() : (FSelected ? FSelected->Index() : -1);
  // A page is one row less than what is visible, so a row of the old page stays in view: 8 visible
  // rows move by 7.
  int page = std::max(VisibleRowCount() - 1, 1);
  int target;
  switch (Key) {
    case VK_UP:
      target = current - 1;
      break;
    case VK_DOWN:
      target = current + 1;
      break;
    case VK_PRIOR:
      target = current - page;
      break;
    case VK_NEXT:
      target = current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = FItems->Count() - 1;
      break;
    default:
      return;
  }
  // Marks the key as used; keys that the switch doesn't know have returned before this with their
  // value kept.
  Key = 0;
  // With no starting item, each of the handled keys goes to the first item.
  if (current < 0) target = 0;
  target = std::clamp(target, 0, FItems->Count() - 1);
  TListItem* item = FItems->Item(target);
  SetItemFocused(item);
  SetSelected(item);
  item->MakeVisible();
}

// ---- Painting
// ------------------------------------------------------------------------------------

void TCustomListView::PaintHeader(const TRect& Header) {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  int saved = SaveDC(dc);
  IntersectClipRect(dc, Header.left, Header.top, Header.right, Header.bottom);
  int left = Header.left;
  for (int i = 0; i < FColumns->Count(); ++i) {
    TListColumn* column = FColumns->Items(i);
    TRect r = Rect(left, Header.top, left + column->Width(), Header.bottom);
    left = r.right;
    // Closed columns draw nothing. The space right of the last column is filled below with an
    // empty section, so the header reaches the edge even without columns.
    if (r.Width() > 0)
      DrawHeaderSection(canvas, r, column->Caption(), column->Alignment(),
                        FPressedInside && FPressedColumn == i);
  }
  if (left < Header.right)
    DrawHeaderSection(canvas, Rect(left, Header.top, Header.right, Header.bottom), {},
                      taLeftJustify, false);
  RestoreDC(dc, saved);
}

// Draws cell by cell: column 0 holds the caption, column c the sub-item c - 1, or nothing when the
// item has fewer. Outside vsReport, or without columns, the caption gets a single cell as wide as
// the row.
void TCustomListView::PaintItem(int Index, const TRect& Row) {
  TCanvas* canvas = Canvas();
  TListItem* item = FItems->Item(Index);
  bool focused = Focused();
  bool showSelection = item == FSelected && (focused || !FHideSelection);
  // Without the focus a kept selection shows in the face colour.
  TColor selectionColor = focused ? clHighlight : clBtnFace;
  TColor selectionText = focused ? clHighlightText : clBtnText;
  bool report = FViewStyle == vsReport;
  int columns = report ? std::max(FColumns->Count(), 1) : 1;
  int left = Row.left;
  TRect focusRect{};
  for (int c = 0; c < columns; ++c) {
    int width = report && c < FColumns->Count() ? FColumns->Items(c)->Width() : Row.Width();
    TRect cell = Rect(left, Row.top, left + width, Row.bottom);
    left = cell.right;
    String text =
        c == 0 ? item->Caption()
               : (c - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(c - 1) : String());
    TAlignment alignment =
        report && c < FColumns->Count() ? FColumns->Items(c)->Alignment() : taLeftJustify;
    // Assigned anew for every cell, because marking a cell changes the text colour; without it the
    // highlight colour would run on into the unmarked cells. It must also come before the text is
    // measured.
    canvas->Font()->Assign(Font());
    SIZE extent = canvas->TextExtent(text);
    TRect inner = cell;
    inner.left += TextMargin;
    inner.right -= TextMargin;
    // For a cell from 50 to 130 the text area is 54 to 126, so a text 30 wide starts at 54, at 96
    // when right-justified or at 75 when centred. The limits keep the start of an overlong text
    // visible instead of its middle or end.
    int x = inner.left;
    if (alignment == taRightJustify)
      x = std::max(inner.left, static_cast<int>(inner.right - extent.cx));
    else if (alignment == taCenter)
      x = std::max(inner.left, static_cast<int>((inner.left + inner.right - extent.cx) / 2));
    if (showSelection && (FRowSelect || c == 0)) {
      // The caption alone is marked unless whole rows are.
      TRect mark =
          FRowSelect ? cell
                     : Rect(x - 2, cell.top, std::min(x + extent.cx + 2, cell.right), cell.bottom);
      canvas->Brush()->SetColor(selectionColor);
      canvas->FillRect(mark);
      canvas->Font()->SetColor(selectionText);
      if (IsRectEmpty(&focusRect)) focusRect = mark;
      focusRect.right = mark.right;
    } else if (c == 0 && IsRectEmpty(&focusRect)) {
      focusRect = Rect(x - 2, cell.top, std::min(x + extent.cx + 2, cell.right), cell.bottom);
    }
    // Tested after the mark is drawn, so an empty or very narrow cell still shows its part of the
    // selection.
    if (inner.right <= inner.left || text.empty()) continue;
    // A clear brush keeps the text from painting its own background over the mark; solid is set
    // again for the next fill.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(inner, x, (cell.top + cell.bottom - extent.cy) / 2, text);
    canvas->Brush()->SetStyle(bsSolid);
  }
  if (focused && item == FFocused && !IsRectEmpty(&focusRect)) {
    // With RowSelect the rectangle runs to the end of the last column, where the marks end, and
    // not to the edge of the row.
    if (FRowSelect) focusRect = Rect(Row.left, Row.top, left, Row.bottom);
    canvas->DrawFocusRect(focusRect);
  }
}

void TCustomListView::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  if (FBorderStyle == bsSingle) {
    RECT frame = client;
    DrawEdge(canvas->Handle(), &frame, EDGE_SUNKEN, BF_RECT);
  }
  TRect rows = RowsRect();
  if (HeaderShown()) {
    TRect header = HeaderRect();
    // The header stops where the rows stop, so it doesn't run over the corner above the scroll
    // bar.
    header.right = rows.right;
    PaintHeader(header);
  }
  HDC dc = canvas->Handle();
  int saved = SaveDC(dc);
  // Clips the last row, which may be partly visible, and cells wider than the view; otherwise they
  // would paint over the frame and the bar.
  IntersectClipRect(dc, rows.left, rows.top, rows.right, rows.bottom);
  for (int i = FTopIndex; i < FItems->Count(); ++i) {
    TRect row = ItemRect(i);
    if (row.top >= rows.bottom) break;
    PaintItem(i, row);
    // PaintItem may leave the brush in the selection colour, so the list's own colour is set again
    // after each row.
    canvas->Brush()->SetColor(Color());
  }
  RestoreDC(dc, saved);
  // Drawn after RestoreDC, because the clipping used for the rows leaves the bar's area out.
  DrawScrollBar(dc, FVertBar);
}
