#pragma once
// Where windows are and whether they show. A window's rectangle is kept in
// its parent's client coordinates (screen coordinates for top-level
// windows). The client area is the rectangle less the non-client inset: the
// frame, caption and menu bar, which the painter draws. The inset follows
// from the styles and the menu unless SetNonClientInset fixes it.
//
// SetWindowPos sends WM_WINDOWPOSCHANGING (whose receiver may change the
// WINDOWPOS), applies the change, activates a top-level window unless
// SWP_NOACTIVATE (a child window gets WM_CHILDACTIVATE instead), and sends
// WM_WINDOWPOSCHANGED when anything changed; DefWindowProc turns that into
// WM_MOVE and WM_SIZE. ShowWindow sends WM_SHOWWINDOW when the visibility
// changes, then goes through SetWindowPos.

#include "platform/windows/messages.h"
#include "platform/windows/window_styles.h"

// ChildWindowFromPointEx flags.
inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;
inline constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// In screen coordinates.
BOOL GetWindowRect(HWND Wnd, RECT* Rect);
// At 0,0, the size of the client area.
BOOL GetClientRect(HWND Wnd, RECT* Rect);
BOOL ClientToScreen(HWND Wnd, POINT* Point);
BOOL ScreenToClient(HWND Wnd, POINT* Point);
// From and To may be null for the screen. Returns the horizontal offset in
// the low word and the vertical in the high word; 0 on failure.
int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count);
// The deepest visible window under a screen point; a disabled child gives
// its parent. Null when no top-level window is there.
HWND WindowFromPoint(POINT Point);
// The child of Parent under a point in Parent's client coordinates; Parent
// itself when no child is there; null when the point is outside Parent.
HWND ChildWindowFromPoint(HWND Parent, POINT Point);
HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags);

// Fixes the non-client inset (frame widths on each side, the top including
// caption and menu bar); null goes back to the inset from the styles. The
// frame change is applied as SetWindowPos with SWP_FRAMECHANGED does.
BOOL SetNonClientInset(HWND Wnd, const RECT* Inset);
BOOL GetNonClientInset(HWND Wnd, RECT* Inset);
// Grows a client rectangle into the window rectangle for these styles.
BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle);
BOOL AdjustWindowRect(RECT* Rect, DWORD Style, BOOL Menu);

BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags);
BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint);
BOOL BringWindowToTop(HWND Wnd);

// Returns whether the window was visible before. SW_SHOW and the other
// showing commands activate a top-level window (SW_SHOWNA, SW_SHOWNOACTIVATE
// and the minimizing commands do not); hiding the active window activates
// another, and hiding the window that holds the focus moves the focus to its parent.
BOOL ShowWindow(HWND Wnd, int Command);
// Visible itself and through all its ancestors.
BOOL IsWindowVisible(HWND Wnd);
BOOL IsIconic(HWND Wnd);
BOOL IsZoomed(HWND Wnd);
