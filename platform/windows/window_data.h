#pragma once
// A window's text, its values by index (procedure, ID, styles, user data,
// extra bytes), its enabled state and the dialog-item helpers that reach
// child windows by control ID.

#include "platform/rtl/types.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_styles.h"

// Through WM_GETTEXT: copies at most MaxCount - 1 bytes and a terminator,
// returns the number copied.
int GetWindowText(HWND Wnd, LPSTR Text, int MaxCount);
String GetWindowText(HWND Wnd);
// Through WM_SETTEXT; a null text sets the empty text.
BOOL SetWindowText(HWND Wnd, LPCSTR Text);
int GetWindowTextLength(HWND Wnd);

// GWL_WNDPROC (the procedure's handle), GWL_HINSTANCE, GWL_HWNDPARENT (the
// parent of a child window, the owner of a top-level window), GWL_ID,
// GWL_STYLE, GWL_EXSTYLE, GWL_USERDATA, or an offset into the class's extra
// window bytes. SetWindowLong returns the previous value; 0 with the reason
// in GetLastError when it fails, so a caller that must tell a previous 0
// from a failure clears the last error first. Replacing GWL_WNDPROC needs a
// live procedure (ERROR_INVALID_PARAMETER) and a window of this program
// (ERROR_ACCESS_DENIED). Changing a style sends WM_STYLECHANGING and
// WM_STYLECHANGED; the frame is recalculated only by SetWindowPos with
// SWP_FRAMECHANGED.
LONG GetWindowLong(HWND Wnd, int Index);
LONG SetWindowLong(HWND Wnd, int Index, LONG NewValue);
LONG_PTR GetWindowLongPtr(HWND Wnd, int Index);
LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR NewValue);

// WM_ENABLE follows a change. Disabling the window that holds the focus
// removes the focus. Returns nonzero when the window was disabled before.
BOOL EnableWindow(HWND Wnd, BOOL Enable);
BOOL IsWindowEnabled(HWND Wnd);

// The first direct child with that control ID (compared as 16 bits, as the
// dialog templates store it, so -1 finds 0xFFFF); null when none
// (ERROR_CONTROL_ID_NOT_FOUND).
HWND GetDlgItem(HWND Dialog, int Id);
int GetDlgCtrlID(HWND Wnd);
BOOL SetDlgItemText(HWND Dialog, int Id, LPCSTR Text);
UINT GetDlgItemText(HWND Dialog, int Id, LPSTR Text, int MaxCount);
BOOL SetDlgItemInt(HWND Dialog, int Id, UINT Value, BOOL Signed);
UINT GetDlgItemInt(HWND Dialog, int Id, BOOL* Translated, BOOL Signed);
LRESULT SendDlgItemMessage(HWND Dialog, int Id, UINT Msg, WPARAM WParam, LPARAM LParam);
BOOL CheckDlgButton(HWND Dialog, int Id, UINT Check);
UINT IsDlgButtonChecked(HWND Dialog, int Id);
