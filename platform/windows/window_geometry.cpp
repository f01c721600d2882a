/*
 * Converts between client and screen coordinates, finds the window under a point and works out
 * frames and visibility from the window records. A child's Rect is relative to its parent's client
 * area, so conversions and hit tests start from the client origin that ClientOriginOnScreen gives.
 * The hit tests walk the windows in list order and stop at the first match, which makes that order
 * decide between overlapping windows.
 */
#include "platform/windows/window_geometry.h"

#include "platform/windows/window_errors.h"
#include "platform/windows/window_store.h"

namespace {

// The right and bottom edges are outside: a rectangle from 0 to 10 holds 9 but not 10. Windows
// that touch therefore never share a point, and an empty rectangle holds none.
bool Contains(const RECT& R, POINT P) {
  return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

// A child at 10,20 in a client area that starts at 100,50 on the screen gets 110,70. The window
// without a parent is the desktop, which takes its area from ClientRectInParent instead of Rect.
RECT ScreenRectOf(const TWindowRecord& Window) {
  POINT Origin = ClientOriginOnScreen(Window.Parent);
  RECT R = Window.Parent ? Window.Rect : ClientRectInParent(Window);
  return {R.left + Origin.x, R.top + Origin.y, R.right + Origin.x, R.bottom + Origin.y};
}

// Screen coordinates of a window's client origin; the screen's for null.
bool OriginOf(HWND Wnd, POINT& Origin) {
  if (!Wnd) {
    Origin = {};
    return true;
  }
  if (!CheckWindow(Wnd)) return false;
  Origin = ClientOriginOnScreen(Wnd);
  return true;
}

// Wnd must be live. The point stays in screen coordinates through the recursion, and each level
// converts it to its own client area.
HWND DeepestWindowAt(HWND Wnd, POINT ScreenPoint) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  POINT Origin = ClientOriginOnScreen(Wnd);
  POINT Local{ScreenPoint.x - Origin.x, ScreenPoint.y - Origin.y};
  for (HWND Child : Window->Children) {
    TWindowRecord* C = FindWindowRecord(Child);
    if (!(C->Style & WS_VISIBLE) || !Contains(C->Rect, Local)) continue;
    // A disabled child still covers the siblings behind it, so the search ends at its parent
    // rather than going on to them.
    if (C->Style & WS_DISABLED) return Wnd;
    return DeepestWindowAt(Child, ScreenPoint);
  }
  return Wnd;
}

}  // namespace

BOOL GetWindowRect(HWND Wnd, RECT* Rect) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (Rect) *Rect = ScreenRectOf(*Window);
  return TRUE;
}

BOOL GetClientRect(HWND Wnd, RECT* Rect) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (Rect) *Rect = ClientRectOf(*Window);
  return TRUE;
}

BOOL ClientToScreen(HWND Wnd, POINT* Point) {
  POINT Origin;
  if (!OriginOf(Wnd, Origin) || !Point) return FALSE;
  Point->x += Origin.x;
  Point->y += Origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND Wnd, POINT* Point) {
  POINT Origin;
  if (!OriginOf(Wnd, Origin) || !Point) return FALSE;
  Point->x -= Origin.x;
  Point->y -= Origin.y;
  return TRUE;
}

int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count) {
  POINT FromOrigin, ToOrigin;
  if (!OriginOf(From, FromOrigin) || !OriginOf(To, ToOrigin)) return 0;
  // With From's origin at 100,80 and To's at 30,20 the offset is 70,60, so the point 5,5 becomes
  // 75,65.
  int Dx = FromOrigin.x - ToOrigin.x, Dy = FromOrigin.y - ToOrigin.y;
  for (UINT I = 0; Points && I < Count; ++I) {
    Points[I].x += Dx;
    Points[I].y += Dy;
  }
  // An offset of 0,0 also returns 0, so the last error is cleared to let the caller tell it from a
  // failure.
  SetLastError(ERROR_SUCCESS);
  // Negative offsets keep their low 16 bits: -10 is returned as 0xFFF6 and must be read back as a
  // signed 16-bit value.
  return MAKELONG(WORD(Dx), WORD(Dy));
}

HWND WindowFromPoint(POINT Point) {
  for (HWND TopLevel : TopLevelWindows()) {
    TWindowRecord* Window = FindWindowRecord(TopLevel);
    if (!(Window->Style & WS_VISIBLE) || !Contains(Window->Rect, Point)) continue;
    // A disabled top-level window is returned itself, as there is no parent window to give
    // instead.
    if (Window->Style & WS_DISABLED) return TopLevel;
    return DeepestWindowAt(TopLevel, Point);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND Parent, POINT Point) {
  return ChildWindowFromPointEx(Parent, Point, CWP_ALL);
}

HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags) {
  TWindowRecord* Window = CheckWindow(Parent);
  // Point and the children's rectangles are both in Parent's client coordinates, so no conversion
  // is needed. A child part that sticks out of the client area cannot be hit.
  if (!Window || !Contains(ClientRectOf(*Window), Point)) return nullptr;
  for (HWND Child : Window->Children) {
    TWindowRecord* C = FindWindowRecord(Child);
    if ((Flags & CWP_SKIPINVISIBLE) && !(C->Style & WS_VISIBLE)) continue;
    if ((Flags & CWP_SKIPDISABLED) && (C->Style & WS_DISABLED)) continue;
    if ((Flags & CWP_SKIPTRANSPARENT) && (C->ExStyle & WS_EX_TRANSPARENT)) continue;
    if (Contains(C->Rect, Point)) return Child;
  }
  return Parent;
}

BOOL SetNonClientInset(HWND Wnd, const RECT* Inset) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  // Taken before the inset changes, because ApplyFrameChange needs the old client area and it
  // could not be worked out afterwards.
  RECT ClientBefore = ClientRectInParent(*Window);
  if (Inset)
    Window->NonClientInset = *Inset;
  else
    Window->NonClientInset.reset();
  return ApplyFrameChange(Wnd, ClientBefore);
}

BOOL GetNonClientInset(HWND Wnd, RECT* Inset) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (Inset) *Inset = NonClientInsetOf(*Window);
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle) {
  if (!Rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A temporary record that never enters the window table lets NonClientInsetOf compute the frame
  // by the same rules as for real windows. If it gives 4,24,4,4, a client rectangle 0,0,200,100
  // grows to -4,-24,204,104.
  TWindowRecord Model;
  Model.Parent = DesktopHandle();
  Model.Style = Style;
  Model.ExStyle = ExStyle;
  // Only marks that a menu bar is present; no menu has this handle.
  Model.Menu = Menu ? reinterpret_cast<HMENU>(uintptr_t(1)) : nullptr;
  RECT Inset = NonClientInsetOf(Model);
  Rect->left -= Inset.left;
  Rect->top -= Inset.top;
  Rect->right += Inset.right;
  Rect->bottom += Inset.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* Rect, DWORD Style, BOOL Menu) {
  return AdjustWindowRectEx(Rect, Style, Menu, 0);
}

BOOL IsWindowVisible(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  for (; Window; Window = FindWindowRecord(Window->Parent))
    if (!(Window->Style & WS_VISIBLE)) return FALSE;
  // For a dead handle the loop above does not run at all, and without this second lookup the
  // window would be reported as visible.
  return FindWindowRecord(Wnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  return Window && (Window->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  return Window && (Window->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}
