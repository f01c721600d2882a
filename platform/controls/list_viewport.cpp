/*
 * Works out which rows of a list show in a rectangle, from the top row, the row count and a height
 * asked for row by row, and draws and scrolls them. ItemsArea first decides whether the bar takes
 * room, and the hit test, the row rectangles, painting and the bar itself all measure from that
 * area. Every move of the top goes through SetTop, which clamps it. The mouse on the bar becomes a
 * scroll code, then a position, then a SetTop. The free functions serve the lists' keys and
 * owner-drawn rows: DrawListRow fills a DRAWITEMSTRUCT, and DispatchListRow draws from one.
 */
#include "platform/controls/list_viewport.h"

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

// Text metrics belong to the font selected in a device context, so a memory one is made just for
// the measurement. The old object goes back in before the context is deleted.
int FontLineHeight(TFont* Font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return std::max<int>(1, metrics.tmHeight);
}

// ---- Rows and the top ------------------------------------------------------------------------

bool TListViewport::NeedsBar() const {
  // Adding stops at the first row that overflows, so a long list costs no more than a short one.
  // Rows that fill the height exactly need no bar: five of 20 in a height of 100 total 100, which
  // is not above it.
  int height = FInner().Height(), total = 0, count = FCount();
  for (int i = 0; i < count && total <= height; ++i) total += FRowHeight(i);
  return total > height;
}

TRect TListViewport::ItemsArea() const {
  TRect area = FInner();
  if (NeedsBar()) area.right = std::max(area.left, area.right - ScrollBarThickness());
  return area;
}

int TListViewport::VisibleCount() const {
  // Counts from the present top, so with rows of differing heights the result changes as the list
  // scrolls. A single row taller than the area still counts as 1.
  int height = ItemsArea().Height(), used = 0, shown = 0, count = FCount();
  for (int i = FTop; i < count && used + FRowHeight(i) <= height; ++i, ++shown)
    used += FRowHeight(i);
  return std::max(1, shown);
}

// Walks up from the end while whole rows fit. Ten rows of 20 in a height of 90 use 80 for the last
// four, which gives top 6. If not even the last row fits, that row becomes the top; an empty list
// gives 0.
int TListViewport::LastTop() const {
  int height = ItemsArea().Height(), used = 0, count = FCount(), top = count;
  while (top > 0 && used + FRowHeight(top - 1) <= height) used += FRowHeight(--top);
  return std::min(top, std::max(0, count - 1));
}

bool TListViewport::SetTop(int Value) {
  Value = std::clamp(Value, 0, LastTop());
  if (Value == FTop) return false;
  FTop = Value;
  return true;
}

// Adds the heights from the top through Index, then drops rows from the top until the rest fits.
// With top 0, rows of 20 and a height of 60, row 4 needs 100, so rows 0 and 1 go and the result is
// 2. A row taller than the area ends up as the top itself.
int TListViewport::TopShowing(int Index) const {
  if (Index < FTop) return Index;
  int height = ItemsArea().Height(), top = FTop, used = 0;
  for (int i = top; i <= Index; ++i) used += FRowHeight(i);
  while (used > height && top < Index) used -= FRowHeight(top++);
  return top;
}

int TListViewport::ItemAt(TPoint Pos, bool Existing) const {
  TRect area = ItemsArea();
  // The bottom is not tested: a point below the area is matched against the rows that would follow
  // there.
  if (Pos.x < area.left || Pos.x >= area.right || Pos.y < area.top) return -1;
  int y = area.top, count = FCount();
  for (int i = FTop; i < count; ++i) {
    y += FRowHeight(i);
    if (Pos.y < y) return i;
  }
  return Existing ? -1 : count;
}

int TListViewport::RowTop(int Index) const {
  int y = ItemsArea().top;
  for (int i = FTop; i < Index; ++i) y += FRowHeight(i);
  for (int i = Index; i < FTop; ++i) y -= FRowHeight(i);
  return y;
}

TRect TListViewport::ItemRect(int Index) const {
  if (Index < FTop || Index >= FCount()) return TRect{};
  TRect area = ItemsArea();
  int y = RowTop(Index);
  return Rect(area.left, y, area.right, y + FRowHeight(Index));
}

void TListViewport::PaintRows(const std::function<void(int, const TRect&)>& Paint) const {
  TRect area = ItemsArea();
  int y = area.top, count = FCount();
  for (int i = FTop; i < count && y < area.bottom; ++i) {
    int height = FRowHeight(i);
    Paint(i, Rect(area.left, y, area.right, y + height));
    y += height;
  }
}

// ---- The scroll bar ---------------------------------------------------------------------------

TScrollBarState TListViewport::Bar(bool Enabled) const {
  // Without a need for a bar the items area reaches the inner right edge, so the bar's bounds have
  // no width.
  TRect inner = FInner();
  TRect area = ItemsArea();
  TScrollBarState bar;
  bar.Kind = sbVertical;
  bar.Bounds = Rect(area.right, inner.top, inner.right, inner.bottom);
  bar.Max = FCount() - 1;
  bar.PageSize = VisibleCount();
  bar.Position = FTop;
  bar.Enabled = Enabled;
  bar.PressedPart = FPressedPart;
  return bar;
}

bool TListViewport::Scroll(int Code, int ThumbPosition, bool Enabled) {
  return SetTop(ScrollBarStep(Bar(Enabled), Code, ThumbPosition));
}

bool TListViewport::BarMouse(UINT Msg, TPoint Pos, bool Enabled, HWND Window) {
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!NeedsBar()) return false;
      TScrollBarState bar = Bar(Enabled);
      if (!PtInRect(&bar.Bounds, Pos)) return false;
      FPressedPart = ScrollBarHitTest(bar, Pos);
      // Keeps the distance from the thumb's top to the pointer, so the thumb does not jump when
      // dragged. Grabbed 6 pixels down, a move to 66 below the bar's top asks for the position of
      // a thumb at 60.
      FThumbGrab = Pos.y - ScrollBarThumbRect(bar).top;
      if (FPressedPart != SB_THUMBTRACK && FPressedPart != SB_NOWHERE)
        Scroll(FPressedPart, 0, Enabled);
      if (Window) SetCapture(Window);
      return true;
    }
    case WM_MOUSEMOVE:
      if (FPressedPart == SB_THUMBTRACK) {
        TScrollBarState bar = Bar(Enabled);
        Scroll(SB_THUMBTRACK, ScrollBarPositionAt(bar, Pos.y - bar.Bounds.top - FThumbGrab),
               Enabled);
      }
      // A held part keeps claiming moves, even when the pointer has left the bar.
      return FPressedPart != SB_NOWHERE;
    case WM_LBUTTONUP:
      if (FPressedPart == SB_NOWHERE) return false;
      FPressedPart = SB_NOWHERE;
      if (Window && GetCapture() == Window) ReleaseCapture();
      return true;
    default:
      return false;
  }
}

// ---- Keys
// ------------------------------------------------------------------------------------------

int ListKeyTarget(int Key, int Current, int Count, int Page, bool Sideways) {
  int target;
  switch (Key) {
    case VK_UP:
      target = Current - 1;
      break;
    case VK_DOWN:
      target = Current + 1;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!Sideways) return -1;
      target = Key == VK_LEFT ? Current - 1 : Current + 1;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count - 1;
      break;
    case VK_PRIOR:
      target = Current - Page;
      break;
    case VK_NEXT:
      target = Current + Page;
      break;
    default:
      return -1;
  }
  // Count must be at least 1, as std::clamp needs ordered bounds. Page Down from row 7 of 10 with
  // a page of 5 gives 12, cut to 9; Down from -1 gives 0.
  return std::clamp(target, 0, Count - 1);
}

// ---- Owner-drawn rows --------------------------------------------------------------------------

void DrawListRow(TWinControl* Control, UINT CtlType, bool OwnerDraw, HDC DC, int Index,
                 const TRect& Rect, UINT State, LPARAM Data,
                 const std::function<void(const DRAWITEMSTRUCT&)>& Dispatch) {
  HWND wnd = Control->Handle();
  DRAWITEMSTRUCT item;
  item.CtlType = CtlType;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(wnd));
  item.itemID = static_cast<UINT>(Index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = State | (Control->Enabled() ? 0 : ODS_DISABLED);
  item.hwndItem = wnd;
  item.hDC = DC;
  item.rcItem = Rect;
  item.itemData = static_cast<ULONG_PTR>(Data);
  HWND parent = GetParent(wnd);
  // SendMessage returns only after the parent has handled the message, so the structure may live
  // on the stack.
  if (OwnerDraw && parent)
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  else
    Dispatch(item);
}

void DispatchListRow(TWinControl* Control, TCanvas* Canvas, const DRAWITEMSTRUCT& Item,
                     bool OwnerDraw, int Count,
                     const std::function<void(int, TRect, TOwnerDrawState)>& Draw) {
  TOwnerDrawState state = OwnerDrawState(Item.itemState);
  auto index = static_cast<int>(Item.itemID);
  Canvas->SetHandle(Item.hDC);
  try {
    Canvas->Font()->Assign(Control->Font());
    Canvas->Brush()->Assign(Control->Brush());
    // An itemID of -1 means no row, which is never highlighted.
    if (index >= 0 && state.Contains(odSelected)) {
      Canvas->Brush()->SetColor(clHighlight);
      Canvas->Font()->SetColor(clHighlightText);
    } else if (state.Contains(odDisabled) && !OwnerDraw) {
      Canvas->Font()->SetColor(clGrayText);
    }
    if (index >= 0 && index < Count)
      Draw(index, Item.rcItem, state);
    else
      Canvas->FillRect(Item.rcItem);
    if (state.Contains(odFocused)) DrawFocusRect(Item.hDC, &Item.rcItem);
  } catch (...) {
    // The device context is only borrowed, so the canvas lets go of it even when Draw throws.
    Canvas->SetHandle(nullptr);
    throw;
  }
  Canvas->SetHandle(nullptr);
}

int MeasureListRow(TWinControl* Control, UINT CtlType, int Index, int Width, int Height,
                   LPARAM Data) {
  MEASUREITEMSTRUCT item;
  item.CtlType = CtlType;
  item.CtlID = Control->HandleAllocated() ? static_cast<UINT>(GetDlgCtrlID(Control->Handle())) : 0;
  item.itemID = static_cast<UINT>(Index);
  item.itemWidth = static_cast<UINT>(Width);
  // The proposed height goes in first and stands if the handler leaves it alone.
  item.itemHeight = static_cast<UINT>(Height);
  item.itemData = static_cast<ULONG_PTR>(Data);
  Control->Perform(CN_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  return std::max<int>(1, item.itemHeight);
}

void AnswerMeasureItem(TMessage& Message, int ItemHeight, bool Variable,
                       const std::function<void(int, int&)>& Measure) {
  auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  int height = ItemHeight;
  if (Variable) Measure(static_cast<int>(item->itemID), height);
  item->itemHeight = static_cast<UINT>(height);
  Message.Result = TRUE;
}
