#pragma once
// Multiple-document windows. An MDI frame holds a client window of class
// "MDIClient" (created with a CLIENTCREATESTRUCT), which holds the MDI
// children and lists them at the end of its window menu ("&1 Caption", ...,
// with IDs from idFirstChild). The client's procedure handles the
// WM_MDI* messages:
//
//   WM_MDICREATE (LParam MDICREATESTRUCT*)  makes and activates a child; returns it
//   WM_MDIDESTROY (WParam child)            destroys a child, activating the next
//   WM_MDIACTIVATE (WParam child)           activates a child
//   WM_MDIGETACTIVE (LParam BOOL* or 0)     the active child (and whether it is maximized)
//   WM_MDINEXT (WParam child or 0, LParam 0 next / 1 previous)
//   WM_MDIMAXIMIZE, WM_MDIRESTORE (WParam child)
//   WM_MDICASCADE, WM_MDITILE, WM_MDIICONARRANGE
//   WM_MDISETMENU (WParam frame menu or 0, LParam window menu or 0)  sets the
//       frame's menu bar and re-lists the children in the window menu; returns
//       the frame menu it replaced
//   WM_MDIREFRESHMENU                       re-lists the children; returns the frame menu
//
// Activating a child sends WM_MDIACTIVATE (WParam the child losing, LParam
// the child gaining) to the child losing and then to the child gaining, and
// gives the gaining child the focus when the frame is active.

#include "platform/windows/messages.h"

struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = 0;
};

struct MDICREATESTRUCT {
  LPCSTR szClass = nullptr;
  LPCSTR szTitle = nullptr;
  HINSTANCE hOwner = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
  LPARAM lParam = 0;
};

// The client's own style: children take any window style instead of the
// standard MDI child styles.
inline constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;
inline constexpr WPARAM MDITILE_VERTICAL = 0x0000;
inline constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
inline constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

// The default procedure of a frame: WM_COMMAND with a window-menu ID
// activates that child, WM_SETFOCUS passes the focus to the client,
// WM_SIZE fills the frame's client area with the client; the rest as
// DefWindowProc.
LRESULT DefFrameProc(HWND Frame, HWND Client, UINT Msg, WPARAM WParam, LPARAM LParam);
// The default procedure of an MDI child: WM_CLOSE asks the client to
// destroy it, WM_CHILDACTIVATE and WM_SETFOCUS make it the active child,
// SC_NEXTWINDOW and SC_PREVWINDOW move to the next child, a new text
// refreshes the window menu; the rest as DefWindowProc.
LRESULT DefMDIChildProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// WM_MDICREATE with these values.
HWND CreateMDIWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                     int Height, HWND Client, HINSTANCE Instance, LPARAM LParam);
