#pragma once
// The system menu of a window with WS_SYSMENU: "&Restore", "&Move",
// "&Size", "Mi&nimize", "Ma&ximize", a separator and "&Close" with Alt+F4
// (an MDI child closes with Ctrl+F4 and adds a separator and "&Next" with
// Ctrl+F6), carrying the SC_* commands. The window keeps its own copy, which
// callers may change (ModifyMenu by command); DefWindowProc grays the
// commands that do not fit the window's state when the menu opens.

#include "platform/windows/messages.h"

// Without Revert: the window's system menu, made on first use; null for a
// window without WS_SYSMENU. With Revert: drops the window's copy, so the
// next call gives the standard menu again, and returns null.
HMENU GetSystemMenu(HWND Wnd, BOOL Revert);
