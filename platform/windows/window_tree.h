#pragma once
// The window tree: parents, owners, siblings in z-order, and enumeration.
// The desktop window holds the top-level windows; GetParent does not report
// it (a top-level window has no parent, a popup reports its owner).

#include <functional>

#include "platform/windows/messages.h"
#include "platform/windows/window_styles.h"

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Return FALSE to stop the enumeration.
using TWindowEnumerator = std::function<BOOL(HWND)>;

HWND GetDesktopWindow();
// The parent of a child window, the owner of a popup window, else null.
HWND GetParent(HWND Wnd);
// GA_PARENT (the desktop for a top-level window), GA_ROOT (the top-level
// window that holds Wnd), GA_ROOTOWNER (and then up its owners).
HWND GetAncestor(HWND Wnd, UINT Flags);
// Moves the window under another parent (null: the desktop), at the top of
// the new siblings. Fails for the window itself or one of its descendants
// (ERROR_INVALID_PARAMETER). Returns the old parent (the desktop for a
// top-level window). The WS_CHILD style is the caller's to change.
HWND SetParent(HWND Wnd, HWND NewParent);
// True when Wnd lies anywhere below Parent.
BOOL IsChild(HWND Parent, HWND Wnd);
// GW_CHILD: the topmost child; GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT (the
// next lower sibling), GW_HWNDPREV; GW_OWNER. Null when there is none.
HWND GetWindow(HWND Wnd, UINT Command);
// The topmost child; of the desktop when Wnd is null.
HWND GetTopWindow(HWND Wnd);
HWND GetNextWindow(HWND Wnd, UINT Command);

// Every descendant of Parent, depth first in z-order (a window, then its own
// children), hidden and disabled ones included, until the callback returns
// FALSE. The list is taken before the first call: windows made meanwhile
// are not visited, destroyed ones are skipped. A null Parent enumerates the
// top-level windows (as EnumWindows).
BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Callback, LPARAM Data);
BOOL EnumChildWindows(HWND Parent, const TWindowEnumerator& Callback);
// The top-level windows in z-order.
BOOL EnumWindows(WNDENUMPROC Callback, LPARAM Data);
BOOL EnumWindows(const TWindowEnumerator& Callback);

// The first top-level window (or child of Parent after ChildAfter) whose
// class name (letter case ignored) and text (exact) match; null matches any.
HWND FindWindow(LPCSTR ClassName, LPCSTR WindowName);
HWND FindWindowEx(HWND Parent, HWND ChildAfter, LPCSTR ClassName, LPCSTR WindowName);
