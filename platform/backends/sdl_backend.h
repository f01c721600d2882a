#pragma once
// The SDL2 backend: shows every visible top-level window in a borderless SDL
// window of its own at the same place on the screen (the painter draws the
// frame), and open menus in popup windows above them. SDL's mouse and
// keyboard events become the window manager's messages, posted to the
// window under the mouse or with the focus; clicks on the frame move the
// window, open the system menu or the menu bar, and press the caption
// buttons. The screen size and the mouse cursor (Screen->Cursor) follow the
// real screen.
//
// Everything happens on the GUI thread: the backend installs an idle
// handler that brings the SDL windows up to date and then waits for SDL
// events, so Application->Run, modal loops and TrackPopupMenu all wait
// there. The idle handler says nothing more can come once no window is
// visible, which ends the loops.
//
// Keys arrive as WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/WM_SYSKEYUP while Alt is
// held, and for F10); the message loop's TranslateMessage makes the
// characters of the US layout, and SDL's text input adds the characters
// beyond ASCII as WM_CHAR bytes of their UTF-8 text. Alt with a letter opens
// the active window's menu-bar entry with that mnemonic.

#include "platform/rtl/win_types.h"

struct SDL_Window;

// Starts SDL's video subsystem and installs the handlers; false (and nothing
// installed) when there is no screen to show windows on.
bool StartSdlBackend();
// Closes every SDL window, stops SDL and removes the handlers it installed.
void StopSdlBackend();
bool SdlBackendRunning();

// For programs and tests that drive the loop themselves: brings the SDL
// windows in line with the window manager and shows what changed since.
void PresentSdlWindows();
// Waits up to TimeoutMs milliseconds for SDL events and handles all that
// came; true when any did.
bool PumpSdlEvents(int TimeoutMs);
// The SDL window that shows a top-level window, or null.
SDL_Window* SdlWindowOf(HWND Wnd);
