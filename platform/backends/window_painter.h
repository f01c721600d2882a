#pragma once
// The window painter: renders a window and its visible descendants, the
// way the one source of truth (the window manager) describes them, onto a
// cairo context. Both backends show what it draws.
//
// Each window gets its non-client area in the classic 3-D look (frame by
// style, caption with system-menu box and caption buttons, menu bar), then
// its client area: a device context over the client rectangle, clipped to it
// and to every ancestor's client area, receives WM_ERASEBKGND and WM_PAINT
// (WParam = the device context). Children follow their parent, bottom of
// the z-order first; hidden windows and everything below them are skipped.
// Painting a window leaves it without an update region.

#include <cairo.h>

#include <vector>

#include "platform/backends/menu_painter.h"
#include "platform/rtl/win_types.h"

enum class TNonClientPart {
  Nowhere,
  Client,
  Border,
  Caption,
  SystemMenu,
  MinimizeButton,
  MaximizeButton,
  CloseButton,
  HelpButton,
  MenuBar,
};

// Where the parts of a window are, in window coordinates (0,0 is the
// window's top-left corner). Absent parts have empty rectangles.
struct TNonClientLayout {
  SIZE WindowSize;
  RECT Inset;  // frame, caption and menu bar around the client area
  int FrameWidth = 0;
  bool Active = false;
  RECT Caption, SystemMenuButton, MinimizeButton, MaximizeButton, CloseButton, HelpButton;
  RECT MenuBar;
  TMenuBarLayout MenuBarLayout;  // item boxes relative to MenuBar's corner
  RECT Client;
};

// Lays the frame out. A menu bar's height comes from its items (rows,
// owner-drawn heights), which may differ from the window manager's one-row
// inset until SyncNonClientInset has run.
TNonClientLayout LayoutNonClient(HWND Wnd);
// The part under a point in window coordinates; MenuPosition receives the
// menu-bar item there, or -1.
TNonClientPart NonClientPartAt(const TNonClientLayout& Layout, POINT Point,
                               int* MenuPosition = nullptr);
// The rectangle of a menu-bar item in screen coordinates; false when there is none.
bool MenuBarItemScreenRect(HWND Wnd, int Position, RECT& Rect);

// The caption button the mouse holds down, drawn pushed (Nowhere: none).
void SetPressedNonClientPart(HWND Wnd, TNonClientPart Part);

// Makes the window manager's non-client inset what the painter draws, so
// GetClientRect is right: for a window with a menu bar, the inset follows
// the bar's rows. The painter calls it before painting a window; a window
// whose menu bar went away gets the inset of its styles back.
void SyncNonClientInset(HWND Wnd);

// Paints Wnd (any window) and its visible descendants; Cairo's origin is
// the window's top-left corner.
void PaintWindowTree(cairo_t* Cairo, HWND Wnd);
// The window painted on a new ARGB32 surface the size of its window
// rectangle, which the caller destroys; null for a window that does not exist.
cairo_surface_t* PaintWindowToSurface(HWND Wnd);

// DefWindowProc's painting (installed with SetDefaultPaintHandler):
// WM_ERASEBKGND with a device context fills the client area with the class
// background, or the button-face colour when the class has none, and
// returns 1; WM_PAINT validates the window.
LRESULT DefaultPaintHandler(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
