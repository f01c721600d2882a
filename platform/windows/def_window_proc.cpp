/*
 * Gives messages their default effect on the window record: the text and font are stored there,
 * and the other cases turn one message into further messages or window manager calls. Closing runs
 * as a chain: Alt+F4 becomes WM_SYSCOMMAND, that becomes WM_CLOSE, and that destroys the window.
 * DefDlgProc handles a few messages in its own way and passes the rest to DefWindowProc. Records
 * are looked up by handle for each message, and a missing one gives a neutral result.
 */
#include "platform/windows/def_window_proc.h"

#include <algorithm>
#include <cstring>

#include "platform/windows/input_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/system_metrics.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_store.h"
#include "platform/windows/window_styles.h"

namespace {

// BufferSize counts the terminating zero, so the text is cut to leave room for it: "Hello" with a
// size of 4 gives "Hel" and returns 3.
LRESULT CopyText(const String& Text, WPARAM BufferSize, LPARAM Buffer) {
  if (BufferSize == 0 || !Buffer) return 0;
  size_t Count = std::min<size_t>(Text.size(), BufferSize - 1);
  char* Target = reinterpret_cast<char*>(Buffer);
  std::memcpy(Target, Text.data(), Count);
  Target[Count] = 0;
  return LRESULT(Count);
}

// Minimized is tested first, so a window with both style bits reports SIZE_MINIMIZED.
WPARAM SizeType(DWORD Style) {
  if (Style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (Style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

void SendMoveAndSize(HWND Wnd, UINT Flags) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return;
  // Rectangle and style are read before the first message, because the WM_MOVE handler may destroy
  // the window and leave the record pointer dangling.
  RECT Client = ClientRectInParent(*Window);
  DWORD Style = Window->Style;
  if (!(Flags & SWP_NOCLIENTMOVE))
    SendMessage(Wnd, WM_MOVE, 0, MAKELPARAM(WORD(Client.left), WORD(Client.top)));
  if (!(Flags & SWP_NOCLIENTSIZE))
    SendMessage(Wnd, WM_SIZE, SizeType(Style),
                MAKELPARAM(WORD(Client.Width()), WORD(Client.Height())));
}

LRESULT HitTest(HWND Wnd, LPARAM LParam) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return HTNOWHERE;
  // The coordinates are extracted as signed numbers, since screen positions can be negative.
  POINT Point{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
  RECT Frame;
  GetWindowRect(Wnd, &Frame);
  if (Point.x < Frame.left || Point.x >= Frame.right || Point.y < Frame.top ||
      Point.y >= Frame.bottom)
    return HTNOWHERE;
  POINT Origin = ClientOriginOnScreen(Wnd);
  RECT Client = ClientRectOf(*Window);
  int X = Point.x - Origin.x, Y = Point.y - Origin.y;
  if (X >= 0 && Y >= 0 && X < Client.right && Y < Client.bottom) return HTCLIENT;
  RECT Inset = NonClientInsetOf(*Window);
  // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask must match; a plain
  // border is no caption.
  bool HasCaption = (Window->Style & WS_CAPTION) == WS_CAPTION;
  if (HasCaption && Y < 0 && Point.x >= Frame.left + Inset.left &&
      Point.x < Frame.right - Inset.right) {
    // The menu bar is the strip directly above the client area. With a menu height of 20, Y from
    // -20 to -1 is the menu and -21 is the caption.
    bool InMenuBar =
        !(Window->Style & WS_CHILD) && Window->Menu && Y >= -GetSystemMetrics(SM_CYMENU);
    return InMenuBar ? HTMENU : HTCAPTION;
  }
  return HTBORDER;
}

LRESULT SystemCommand(HWND Wnd, WPARAM Command) {
  // Windows uses the low four bits of the command internally, so they are masked off before
  // comparing.
  switch (Command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(Wnd, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(Wnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(Wnd, SW_MAXIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(Wnd, SW_RESTORE);
      break;
  }
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_NCCREATE: {
      auto* Create = reinterpret_cast<const CREATESTRUCT*>(LParam);
      if (TWindowRecord* Window = FindWindowRecord(Wnd); Window && Create && Create->lpszName)
        Window->Text = Create->lpszName;
      // A zero result for WM_NCCREATE would make the creation of the window fail.
      return TRUE;
    }
    case WM_SETTEXT: {
      TWindowRecord* Window = FindWindowRecord(Wnd);
      if (!Window) return FALSE;
      Window->Text = LParam ? reinterpret_cast<const char*>(LParam) : "";
      RequestRepaint(Wnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      TWindowRecord* Window = FindWindowRecord(Wnd);
      return Window ? CopyText(Window->Text, WParam, LParam) : 0;
    }
    // The length excludes the terminating zero; a buffer for WM_GETTEXT needs one byte more.
    case WM_GETTEXTLENGTH: {
      TWindowRecord* Window = FindWindowRecord(Wnd);
      return Window ? LRESULT(Window->Text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(Wnd);
      return 0;
    case WM_SYSCOMMAND:
      return SystemCommand(Wnd, WParam);
    case WM_SYSKEYDOWN:
      // Bit 29 is set while Alt is held. The command goes to the top-level window, so Alt+F4 in a
      // focused child closes the whole window.
      if (WParam == VK_F4 && (LParam & (1 << 29)))
        SendMessage(RootOf(Wnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* Position = reinterpret_cast<const WINDOWPOS*>(LParam);
      // The position flags tell which of the two messages to leave out: SWP_NOCLIENTMOVE drops
      // WM_MOVE and SWP_NOCLIENTSIZE drops WM_SIZE.
      if (Position) SendMoveAndSize(Wnd, Position->flags);
      return 0;
    }
    case WM_PAINT:
    case WM_ERASEBKGND:
      return DefaultPaintMessage(Wnd, Msg, WParam, LParam);
    case WM_INITMENUPOPUP:
      // A nonzero high word marks the popup as the system menu, whose items are brought up to date
      // before it shows.
      if (HIWORD(uintptr_t(LParam))) UpdateSystemMenuStates(Wnd);
      return 0;
    case WM_NCHITTEST:
      return HitTest(Wnd, LParam);
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    default:
      return 0;
  }
}

LRESULT DefDlgProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SETFONT:
      if (TWindowRecord* Window = FindWindowRecord(Wnd))
        Window->Font = reinterpret_cast<HFONT>(WParam);
      return 0;
    case WM_GETFONT: {
      TWindowRecord* Window = FindWindowRecord(Wnd);
      return Window ? reinterpret_cast<LRESULT>(Window->Font) : 0;
    }
    case WM_CLOSE: {
      // Only direct children are searched, and the first with the ID IDCANCEL counts. Without such
      // a button the command is still posted, with a null LParam.
      HWND Cancel = nullptr;
      if (TWindowRecord* Window = FindWindowRecord(Wnd))
        for (HWND Child : Window->Children)
          if (TWindowRecord* C = FindWindowRecord(Child);
              C && LOWORD(uintptr_t(C->Id)) == IDCANCEL) {
            Cancel = Child;
            break;
          }
      if (Cancel && (FindWindowRecord(Cancel)->Style & WS_DISABLED)) return 0;
      PostMessage(Wnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(Cancel));
      return 0;
    }
    default:
      return DefWindowProc(Wnd, Msg, WParam, LParam);
  }
}
