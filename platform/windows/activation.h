#pragma once
// The active top-level window, the keyboard focus and the mouse capture,
// with the messages a window manager sends when they move:
//
// - Activation: WM_ACTIVATE (WA_INACTIVE, LParam = the window gaining) to
//   the window losing it, then WM_ACTIVATE (WA_ACTIVE or WA_CLICKACTIVE,
//   LParam = the window losing) to the window gaining it. While the first is
//   handled the loser is still the active window.
// - Focus: WM_KILLFOCUS (WParam = the window gaining) to the old focus, then
//   WM_SETFOCUS (WParam = the window losing) to the new one. GetFocus already
//   names the new focus while WM_KILLFOCUS is handled.
//
// Focusing a window of an inactive top-level window activates that one
// first, without moving the focus, then moves the focus. Activating a
// top-level window otherwise gives the focus back to the descendant that had
// it last (or to the window itself), unless the window took the focus itself
// while handling WM_ACTIVATE. The activated window comes to the top of the
// z-order, with the windows it owns above it.
//
// Hiding or destroying the active window activates its owner, or else the
// next top-level window in z-order that is visible and enabled, or nothing.

#include "platform/windows/messages.h"

HWND GetActiveWindow();
// Wnd must be a top-level window (for a child window nothing changes and
// the active window is returned). Returns the window that was active.
HWND SetActiveWindow(HWND Wnd);
HWND GetForegroundWindow();
// Activates the top-level window that holds Wnd.
BOOL SetForegroundWindow(HWND Wnd);

HWND GetFocus();
// Null removes the focus. Fails (null) for a window that is disabled or
// minimized, or has such an ancestor. Returns the window that had the focus.
HWND SetFocus(HWND Wnd);

HWND GetCapture();
// The window losing the capture gets WM_CAPTURECHANGED (LParam = the new one).
HWND SetCapture(HWND Wnd);
BOOL ReleaseCapture();
