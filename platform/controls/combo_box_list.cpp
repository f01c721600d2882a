/*
 * Drops the combo box's list down, closes it and paints its rows, for the popup and the csSimple
 * list alike. ListView and ListIndex hide which one is in use: they read the popup while FDropList
 * exists and the combo box's own FView and FItemIndex otherwise. A pick in the popup goes through
 * SelectFromList, which closes the list before it moves the selection. Painting runs from
 * PaintList through PaintItem to DispatchDrawItem and DrawItem. Notifications can run handlers
 * that free the control, so code that goes on after one checks AliveToken first.
 */
#include "platform/controls/combo_box.h"

// The combo box's list: dropping it down as a TComboDropList, the csSimple
// list below the field, and the rows of both, as the combo box draws them.

#include "platform/controls/combo_drop_list.h"
#include "platform/controls/look.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

// ---- The list ----------------------------------------------------------------------------------

int TCustomComboBox::HeightOf(int Index) const {
  // At least one pixel, so an item whose height was left at zero still takes up a row.
  if (FStyle == csOwnerDrawVariable) return std::max(1, FItems[Index].Height);
  return ItemHeight();
}

int TCustomComboBox::DropHeight() {
  int count = ItemCount();
  // An empty list still drops down one row high.
  if (count == 0) return ItemHeight() + 2;
  int height = 0;
  for (int i = 0; i < std::min(count, FDropDownCount); ++i) height += HeightOf(i);
  // The 2 is the frame, one pixel above and one below: three items of 16 pixels give 48 + 2 = 50,
  // and ListInner takes the same 2 off again.
  return height + 2;
}

HWND TCustomComboBox::ListHandle() const {
  return FDropList && FDropList->HandleAllocated() ? FDropList->Handle() : nullptr;
}

TListViewport& TCustomComboBox::ListView() {
  return FDropList ? FDropList->Viewport() : FView;
}

int TCustomComboBox::ListIndex() const {
  return FDropList ? FDropList->ItemIndex() : FItemIndex;
}

void TCustomComboBox::SetListIndex(int Index) {
  // This moves only the popup's highlight; FItemIndex stays as it is until an item is picked.
  // Without a popup there is nothing to move.
  if (FDropList) FDropList->SetItemIndex(Index);
}

// Where the csSimple list goes, or the dropped list would go.
TRect TCustomComboBox::ListInner() {
  if (FStyle == csSimple) {
    TRect client = ClientRect();
    TRect r = Rect(0, FieldHeight(), client.right, client.bottom);
    InflateRect(&r, -2, -2);
    return r;
  }
  RECT r = Rect(0, 0, Width(), DropHeight());
  // An open popup is measured by its real client area; the computed size stands in only while
  // there is no window.
  if (HWND list = ListHandle()) GetClientRect(list, &r);
  InflateRect(&r, -1, -1);
  return r;
}

void TCustomComboBox::SetListTop(int Value) {
  if (ListView().SetTop(Value)) InvalidateList();
}

TRect TCustomComboBox::ListItemRect(int Index) {
  TRect r = ListView().ItemRect(Index);
  // A row that would start at or below the bottom of the visible area is reported as an empty
  // rectangle.
  if (r.top >= ListView().ItemsArea().bottom) return TRect{};
  return r;
}

void TCustomComboBox::InvalidateList() {
  if (HWND list = ListHandle())
    InvalidateRect(list, nullptr, TRUE);
  else if (FStyle == csSimple)
    Invalidate();
}

void TCustomComboBox::DropDownList() {
  if (DroppedDown() || !Parent()) return;
  std::shared_ptr<const bool> life = AliveToken();
  // The parent hears first, and may still fill the list.
  Notify(CBN_DROPDOWN);
  // The CBN_DROPDOWN handler may have freed the combo box or dropped the list itself, so both are
  // checked again.
  if (!*life || DroppedDown()) return;
  DestroyList();  // one whose window went away under it
  TPoint origin = ClientToScreen(Point(0, Height()));
  // FDropList is set before the window is created, because the list calls back into the combo box
  // for its inner rectangle and row heights.
  FDropList = new TComboDropList(this, &FItems);
  FDropList->SetBounds(origin.x, origin.y, Width(), DropHeight());
  FDropList->HandleNeeded();
  FDropList->SetItemIndex(FItemIndex);
  HWND wnd = FDropList->Handle();
  ShowWindow(wnd, SW_SHOWNA);
  // With the capture, presses outside the popup reach it too, which is how it learns that it
  // should close.
  SetCapture(wnd);
  Invalidate();
}

void TCustomComboBox::DestroyList() {
  if (!FDropList) return;
  TComboDropList* list = FDropList;
  // Cleared before anything else, so that a message arriving during ReleaseCapture or Free finds
  // the list already closed and a nested DestroyList returns at once.
  FDropList = nullptr;
  // A closed list opens where it was the next time it is asked for its top.
  FView.SetTop(list->TopIndex());
  FButtonHeld = false;
  // The capture is released only if the list still holds it; by now another window may have taken
  // it.
  if (list->HandleAllocated() && GetCapture() == list->Handle()) ReleaseCapture();
  list->Free();
}

void TCustomComboBox::CloseUp() {
  if (!FDropList) return;
  DestroyList();
  Invalidate();
  // Comes last, when the control is already in its closed state, as the handler may do anything
  // with it.
  Notify(CBN_CLOSEUP);
}

void TCustomComboBox::SelectFromList(int Index) {
  std::shared_ptr<const bool> life = AliveToken();
  Notify(CBN_SELENDOK);
  if (!*life) return;
  // The order seen by the parent is CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE if the selection
  // moved. Index is a plain value, so it outlives the list that supplied it.
  CloseUp();
  if (*life) SelectByUser(Index);
}

void TCustomComboBox::UpdateListWindow() {
  if (!FDropList) {
    if (FStyle == csSimple) SetListTop(FView.Top());
    return;
  }
  TPoint origin = ClientToScreen(Point(0, Height()));
  SetWindowPos(ListHandle(), nullptr, origin.x, origin.y, Width(), DropHeight(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetListTop(ListView().Top());
  InvalidateList();
}

void TCustomComboBox::HandleListMouse(UINT Msg, TPoint Point) {
  // The scroll bar gets the mouse first; what it uses never reaches the items.
  if (FView.BarMouse(Msg, Point, Enabled(), Handle())) {
    Invalidate();
    return;
  }
  // Here a press selects at once, while the popup waits for the button to be released.
  if (Msg != WM_LBUTTONDOWN && Msg != WM_LBUTTONDBLCLK) return;
  TRect area = FView.ItemsArea();
  int item = PtInRect(&area, Point) ? FView.ItemAt(Point, true) : -1;
  if (item < 0) return;
  std::shared_ptr<const bool> life = AliveToken();
  SelectByUser(item);
  if (*life && Msg == WM_LBUTTONDBLCLK) Notify(CBN_DBLCLK);
}

// ---- Rows
// -----------------------------------------------------------------------------------------

// The list's frame, rows and scroll bar: the dropped list's window, or the
// csSimple list below the field.
void TCustomComboBox::PaintList(HDC DC) {
  bool popup = FStyle != csSimple;
  TListViewport& view = ListView();
  RECT outer = ListInner();
  // Undoes the inset of ListInner to get back to the outer edge of the frame: one pixel for the
  // popup, two for the sunken csSimple edge.
  InflateRect(&outer, popup ? 1 : 2, popup ? 1 : 2);
  FillRect(DC, &outer, Brush()->Handle());
  if (popup)
    DrawEdge(DC, &outer, BDR_RAISEDOUTER, BF_RECT | BF_MONO);
  else
    DrawEdge(DC, &outer, EDGE_SUNKEN, BF_RECT);
  TRect area = view.ItemsArea();
  // The clip keeps a partly visible last row off the frame; RestoreDC lifts it again before the
  // scroll bar is drawn.
  int saved = SaveDC(DC);
  IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
  int highlighted = ListIndex();
  view.PaintRows([&](int Index, const TRect& Rect) {
    UINT state = 0;
    if (Index == highlighted) state = popup ? ODS_SELECTED | ODS_FOCUS : ODS_SELECTED;
    PaintItem(DC, Index, Rect, state);
  });
  RestoreDC(DC, saved);
  if (view.NeedsBar()) DrawScrollBar(DC, view.Bar(Enabled()));
}

void TCustomComboBox::PaintItem(HDC DC, int Index, const TRect& Rect, UINT State) {
  DrawListRow(this, ODT_COMBOBOX, IsOwnerDraw(), DC, Index, Rect, State,
              Index >= 0 ? FItems[Index].Data : 0,
              [this](const DRAWITEMSTRUCT& Item) { DispatchDrawItem(Item); });
}

void TCustomComboBox::DispatchDrawItem(const DRAWITEMSTRUCT& Item) {
  DispatchListRow(this, FCanvas, Item, IsOwnerDraw(), ItemCount(),
                  [&](int Index, TRect Rect, TOwnerDrawState State) {
                    if (IsOwnerDraw()) {
                      DrawItem(Index, Rect, State);
                      return;
                    }
                    // Standard items sit in the middle of their row.
                    FCanvas->FillRect(Rect);
                    // In a 20-pixel rectangle with an item height of 16, the text starts (20 - 16)
                    // / 2 = 2 pixels down.
                    int y = Rect.top + (Rect.Height() - ItemHeight()) / 2;
                    FCanvas->TextOut(Rect.left + 2, y, FItems[Index].Text);
                  });
}

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  // An assigned OnDrawItem replaces the default drawing completely, background included.
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  FCanvas->FillRect(Rect);
  FCanvas->TextOut(Rect.left + 2, Rect.top, FItems[Index].Text);
}
