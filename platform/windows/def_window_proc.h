#pragma once
// The default handling of messages, which every window procedure passes on
// what it does not handle itself.
//
// DefWindowProc keeps the window text (WM_NCCREATE, WM_SETTEXT, WM_GETTEXT,
// WM_GETTEXTLENGTH), destroys the window on WM_CLOSE, carries out the
// system-menu commands (WM_SYSCOMMAND: SC_CLOSE sends WM_CLOSE; SC_MINIMIZE,
// SC_MAXIMIZE and SC_RESTORE change the window's state), turns
// WM_WINDOWPOSCHANGED into WM_MOVE and WM_SIZE, turns Alt+F4 into SC_CLOSE,
// and hands WM_PAINT and WM_ERASEBKGND to the paint handler (see paint.h).
// It does not move the focus on WM_ACTIVATE: the window manager gives an
// activated window back the focus it had (see activation.h).

#include "platform/windows/messages.h"

// WM_NCHITTEST results.
inline constexpr LRESULT HTERROR = -2;
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTNOWHERE = 0;
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTCAPTION = 2;
inline constexpr LRESULT HTSYSMENU = 3;
inline constexpr LRESULT HTMENU = 5;
inline constexpr LRESULT HTBORDER = 18;

// WM_MOUSEACTIVATE results.
inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_ACTIVATEANDEAT = 2;
inline constexpr LRESULT MA_NOACTIVATE = 3;
inline constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// The default handling of the dialog class ("#32770"): keeps the font of
// WM_SETFONT, and answers WM_CLOSE by posting WM_COMMAND IDCANCEL (unless
// the dialog's Cancel button is disabled); everything else as DefWindowProc.
// There are no dialog procedures here: the dialog's owner subclasses it.
LRESULT DefDlgProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
