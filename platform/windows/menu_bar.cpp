// Menus attached to windows: the menu bar, popup tracking through the
// backend, and the messages of owner-drawn items.

#include "platform/windows/menu_store.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_store.h"

namespace {

// Attaches menu handles to window records, passes popup tracking to one installed handler, and
// turns the painter's requests for owner-drawn items into messages to an owner window. The handler
// slot is shared by the whole process and starts empty. A window record stores just the menu's
// handle; the items stay in the menu table and are looked up there when they are measured or
// drawn.
TTrackPopupMenuHandler& TrackHandler() {
  static TTrackPopupMenuHandler Handler;
  return Handler;
}

const TMenuItemRecord* OwnerDrawnItem(HMENU Menu, UINT Position) {
  TMenuItemPlace Place;
  if (!CheckMenu(Menu) || !FindMenuItem(Menu, Position, MF_BYPOSITION, Place)) return nullptr;
  const TMenuItemRecord& Item = ItemAt(Place);
  return (Item.Type & MFT_OWNERDRAW) ? &Item : nullptr;
}

}  // namespace

BOOL SetMenu(HWND Wnd, HMENU Menu) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (!IsTopLevel(*Window) || (Window->Style & WS_CHILD)) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  if (Menu && !CheckMenu(Menu)) return FALSE;
  // Taken before the menu changes, since the menu bar alters the client area and ApplyFrameChange
  // needs the old rectangle. A null Menu takes the bar away.
  RECT ClientBefore = ClientRectInParent(*Window);
  Window->Menu = Menu;
  return ApplyFrameChange(Wnd, ClientBefore);
}

HMENU GetMenu(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window || (Window->Style & WS_CHILD)) return nullptr;
  return Window->Menu;
}

BOOL DrawMenuBar(HWND Wnd) {
  if (!CheckWindow(Wnd)) return FALSE;
  RequestRepaint(Wnd);
  return TRUE;
}

TTrackPopupMenuHandler SetTrackPopupMenuHandler(TTrackPopupMenuHandler Handler) {
  TTrackPopupMenuHandler Previous = std::move(TrackHandler());
  TrackHandler() = std::move(Handler);
  return Previous;
}

BOOL TrackPopupMenu(HMENU Menu, UINT Flags, int X, int Y, int, HWND Owner, const RECT*) {
  if (!CheckMenu(Menu) || !CheckWindow(Owner)) return FALSE;
  // A copy keeps the handler alive while it runs, even if it installs another one through
  // SetTrackPopupMenuHandler.
  TTrackPopupMenuHandler Handler = TrackHandler();
  return Handler ? Handler(Menu, Flags, X, Y, Owner) : FALSE;
}

BOOL MeasureOwnerDrawnMenuItem(HWND Owner, HMENU Menu, UINT Position, UINT* Width, UINT* Height) {
  const TMenuItemRecord* Item = OwnerDrawnItem(Menu, Position);
  if (!Item || !CheckWindow(Owner)) return FALSE;
  MEASUREITEMSTRUCT Measure;
  Measure.CtlType = ODT_MENU;
  Measure.itemID = Item->Id;
  Measure.itemData = Item->Data;
  // The owner may change the menu while it answers, so Item is not used after this call.
  SendMessage(Owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&Measure));
  if (Width) *Width = Measure.itemWidth;
  if (Height) *Height = Measure.itemHeight;
  return TRUE;
}

BOOL DrawOwnerDrawnMenuItem(HWND Owner, HMENU Menu, UINT Position, HDC DC, const RECT& Rect,
                            UINT State, UINT Action) {
  const TMenuItemRecord* Item = OwnerDrawnItem(Menu, Position);
  if (!Item || !CheckWindow(Owner)) return FALSE;
  DRAWITEMSTRUCT Draw;
  Draw.CtlType = ODT_MENU;
  Draw.itemID = Item->Id;
  Draw.itemAction = Action;
  // An item state of 0x0B (checked 8, disabled 2, grayed 1) adds all three ODS flags to the
  // caller's State.
  Draw.itemState = State | ((Item->State & MF_CHECKED) ? ODS_CHECKED : 0) |
                   ((Item->State & MF_GRAYED) ? ODS_GRAYED : 0) |
                   ((Item->State & MF_DISABLED) ? ODS_DISABLED : 0);
  Draw.hwndItem = reinterpret_cast<HWND>(Menu);
  Draw.hDC = DC;
  Draw.rcItem = Rect;
  Draw.itemData = Item->Data;
  SendMessage(Owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&Draw));
  return TRUE;
}
