#pragma once
// Creating and destroying windows. The window manager is state and message
// dispatch only: it keeps every window's class, parent, children in
// z-order, text, styles, rectangle and procedure, and sends the messages a
// real window manager sends. Drawing and real screens belong to the
// graphics module and the backends.
//
// Everything runs on the GUI thread; nothing here is locked.
//
// Handles are never reused. Every function given a handle of a destroyed
// window fails without touching anything and leaves
// ERROR_INVALID_WINDOW_HANDLE in GetLastError.

#include "platform/windows/messages.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_styles.h"

// Creates a window of a registered class. With WS_CHILD, Parent is the
// parent (required) and MenuOrId the control ID; otherwise Parent, if given,
// is the owner (its top-level window) and MenuOrId the menu bar. The
// procedure gets WM_NCCREATE (FALSE fails the creation) and WM_CREATE (-1
// fails it) with a CREATESTRUCT, then WM_SIZE and WM_MOVE; a child's parent
// gets WM_PARENTNOTIFY; with WS_VISIBLE the window is then shown as
// ShowWindow(SW_SHOW) does, which activates a top-level window. New child
// windows go to the bottom of their siblings, top-level windows to the top.
// WS_EX_MDICHILD in an MDI client makes an MDI child (see mdi.h).
HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y,
                    int Width, int Height, HWND Parent, HMENU MenuOrId, HINSTANCE Instance,
                    LPVOID Param);
inline HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                         int Height, HWND Parent, HMENU MenuOrId, HINSTANCE Instance,
                         LPVOID Param) {
  return CreateWindowEx(0, ClassName, WindowName, Style, X, Y, Width, Height, Parent, MenuOrId,
                        Instance, Param);
}

// Destroys the window, the windows it owns (first) and its children. A
// child's parent gets WM_PARENTNOTIFY; a visible window is hidden first (so
// activation moves on); then WM_DESTROY goes to the window and afterwards to
// its children, parents before children, while all still exist; then
// WM_NCDESTROY goes to the children and last to the window, after which each
// handle is dead. The window's menu bar and system menu are destroyed with it.
BOOL DestroyWindow(HWND Wnd);
BOOL IsWindow(HWND Wnd);

// Destroys every top-level window (with the usual messages) and empties the
// message queue. For the end of a program, and between tests.
void DestroyAllWindows();

// Marks a window as one of another program, whose window procedure cannot be
// replaced (SetWindowLong with GWL_WNDPROC fails with ERROR_ACCESS_DENIED).
// For tests of code that meets such windows.
BOOL SetWindowForeign(HWND Wnd, BOOL Foreign);
