#pragma once
// Mouse and keyboard input as a person makes it. Each call sends the
// messages a window manager delivers for that input, in the order it
// delivers them (after translation: a key's WM_CHAR follows its
// WM_KEYDOWN), through SendMessage. Whatever the program has posted is
// delivered first, since a person's input queues behind it, and whatever
// the input made the program post is delivered before the call returns, so
// the test sees the result as a person would.
//
// GetKeyState reports a key or button down while its messages are handled.
// Keyboard messages go to the window with the focus, as WM_SYS... messages
// to the active window when nothing has the focus. Each call raises
// ETestkitError when a person could not do it: the window is gone, hidden
// or disabled (a modal form disables the others), or nothing can take keys.

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

// The modifier keys held during a click or key press.
struct TKeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP at the centre of the
// window's client area. A window of an inactive top-level window is asked
// WM_MOUSEACTIVATE and its top-level window activated first; a window with
// WS_TABSTOP gets the focus before the button goes down.
void Click(HWND Wnd, TKeyModifiers Modifiers = {});
// The same at a point in client coordinates.
void ClickAt(HWND Wnd, int X, int Y, TKeyModifiers Modifiers = {});
// Two clicks; the second press is WM_LBUTTONDBLCLK when the window's class
// has CS_DBLCLKS, else a second WM_LBUTTONDOWN.
void DoubleClick(HWND Wnd, TKeyModifiers Modifiers = {});
// WM_MOUSEMOVE, WM_RBUTTONDOWN and WM_RBUTTONUP at the centre.
void RightClick(HWND Wnd, TKeyModifiers Modifiers = {});
// The same at a point in client coordinates.
void DoubleClickAt(HWND Wnd, int X, int Y, TKeyModifiers Modifiers = {});
void RightClickAt(HWND Wnd, int X, int Y, TKeyModifiers Modifiers = {});
// Presses the left button at From, moves half way and on to To with the
// button held (WM_MOUSEMOVE with MK_LBUTTON), releases it there. Points in
// Wnd's client coordinates; with the capture held, the messages go to the
// window that holds it.
void Drag(HWND Wnd, int FromX, int FromY, int ToX, int ToY, TKeyModifiers Modifiers = {});

// Gives Wnd the focus (a control may pass it on to a child of its own), then
// types each byte: WM_CHAR with that byte, between WM_KEYDOWN and WM_KEYUP
// of its key on the US layout (with Shift held for capitals and shifted
// signs). Bytes without a key (the bytes of UTF-8 letters beyond ASCII)
// arrive as WM_CHAR alone. "\n", "\r" and "\r\n" are one press of Enter
// (character 13); "\t" is Tab, "\b" Backspace, "\x1B" Escape.
void TypeText(HWND Wnd, const String& Text);
// The same into the window that has the focus.
void TypeText(const String& Text);

// Presses and releases one key with modifiers: the modifiers' key-down
// messages, the key's WM_KEYDOWN (WM_SYSKEYDOWN with Alt and no Ctrl, and
// for F10), the character it makes as the window manager translates it, its
// key-up, then the modifiers' key-up messages.
void PressKey(int VirtualKey, TKeyModifiers Modifiers = {});
// The same after giving Wnd the focus.
void PressKey(HWND Wnd, int VirtualKey, TKeyModifiers Modifiers = {});
