#pragma once
// The headless backend: windows live only in the window manager's memory.
// Nothing is shown; a top-level window is rendered on request (to a cairo
// surface or a PNG file for people to look at), popup menus open as state
// that a test or the testkit answers (menu_tracker.h), and the screen cursor
// is recorded. It is active from the start of every program (see backend.h).

#include <cairo.h>

#include <vector>

#include "platform/graphics/cursor.h"
#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

// Installs the headless handlers: DefWindowProc's painting, TrackPopupMenu
// (TrackPopupMenuHandler), the screen cursor; no repaint handler.
void InstallHeadlessBackend();

// The window as the painter draws it, with the menus of it that are open
// now drawn on top. The surface has the window's size, grown to the right
// and bottom to hold an open menu that reaches past the window; the window's
// top-left corner is at 0,0. The caller destroys it; null for a window that
// does not exist.
cairo_surface_t* RenderWindowToSurface(HWND Wnd);
// The same, written to a PNG file. Raises EFCreateError or EWriteError (the
// old file stays) when it cannot be written, EInvalidOperation for a window
// that does not exist.
void RenderWindowToPng(HWND Wnd, const String& FileName);

// The screen cursor as the program set it last (Screen->SetCursor), and
// every cursor it set since the log was cleared, in order.
TCursor HeadlessCursor();
const std::vector<TCursor>& HeadlessCursorLog();
void ClearHeadlessCursorLog();
