#pragma once
// The window manager's own state, shared by the files of platform/windows and
// by nobody else: the record of every window, the desktop that holds the
// top-level windows, and who is active and focused.
//
// A record lives from CreateWindowEx to the end of WM_NCDESTROY. Any message
// sent may destroy windows, so code here never keeps a record pointer across
// a SendMessage: it keeps the handle and looks the record up again.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct TMdiClientState;

struct TWindowClassRecord {
  String Name;
  ATOM Atom = 0;
  UINT Style = 0;
  WNDPROC Proc = nullptr;
  int ClassExtra = 0;
  int WindowExtra = 0;
  HINSTANCE Instance = nullptr;
  HICON Icon = nullptr;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
  String MenuName;
  bool Predefined = false;
  int WindowCount = 0;
};

struct TUpdateState {
  bool Pending = false;
  RECT Rect;  // client coordinates; the bounding box of everything invalidated
  bool Erase = false;
  // Grows with every invalidation, so dispatching WM_PAINT can tell whether
  // the procedure dealt with the region.
  unsigned Serial = 0;
};

struct TWindowRecord {
  HWND Handle = nullptr;
  std::shared_ptr<TWindowClassRecord> Class;
  HWND Parent = nullptr;       // the desktop for top-level windows; null only for the desktop
  HWND Owner = nullptr;        // top-level windows only
  std::vector<HWND> Children;  // z-order, topmost first
  DWORD Style = 0;
  DWORD ExStyle = 0;
  LONG_PTR Id = 0;
  LONG_PTR UserData = 0;
  HINSTANCE Instance = nullptr;
  WNDPROC Proc = nullptr;
  String Text;
  RECT Rect;         // parent's client coordinates; screen coordinates for top-level windows
  RECT RestoreRect;  // the normal rectangle while minimized or maximized
  bool RestoreMaximized = false;       // minimized from maximized: restoring maximizes again
  std::optional<RECT> NonClientInset;  // set by SetNonClientInset; else from the styles
  HMENU Menu = nullptr;                // top-level windows only
  HMENU SystemMenu = nullptr;
  HFONT Font = nullptr;  // kept by the predefined control and dialog classes
  LONG_PTR ButtonState = 0;
  std::vector<BYTE> Extra;
  TUpdateState Update;
  HWND LastFocus = nullptr;  // top-level: the descendant to focus when it is activated again
  bool Destroying = false;   // WM_DESTROY has been sent
  bool Foreign = false;      // stands for another program's window
  std::shared_ptr<TMdiClientState> Mdi;  // MDI client windows only
};

struct TWindowManagerState {
  std::unordered_map<HWND, std::unique_ptr<TWindowRecord>> Windows;
  HWND Desktop = nullptr;
  HWND Active = nullptr;
  HWND Focus = nullptr;
  HWND Capture = nullptr;
};

TWindowManagerState& WindowManagerState();
HWND DesktopHandle();

// The record of a live window, or null. FindWindowRecord leaves the last
// error alone; CheckWindow sets ERROR_INVALID_WINDOW_HANDLE when it fails.
TWindowRecord* FindWindowRecord(HWND Wnd);
TWindowRecord* CheckWindow(HWND Wnd);

bool IsTopLevel(const TWindowRecord& Window);
// The top-level window that holds Wnd (Wnd itself when it is top-level).
HWND RootOf(HWND Wnd);
// True when Wnd is Ancestor or lies below it.
bool IsSelfOrDescendant(HWND Wnd, HWND Ancestor);
// Every window below Parent, depth first in z-order, parents before children.
std::vector<HWND> DescendantsOf(HWND Parent);
// The top-level windows in z-order.
std::vector<HWND> TopLevelWindows();

// The registered class of that name (letter case ignored), or null.
std::shared_ptr<TWindowClassRecord> FindClassRecord(const String& Name);

// Geometry derived from the record.
RECT NonClientInsetOf(const TWindowRecord& Window);
RECT ClientRectInParent(const TWindowRecord& Window);
RECT ClientRectOf(const TWindowRecord& Window);  // at 0,0
POINT ClientOriginOnScreen(HWND Wnd);
// Where a window goes when it is maximized or minimized: the screen (or the
// parent's client area) with the frame outside it; a small captioned strip.
RECT MaximizedRect(const TWindowRecord& Window);
RECT MinimizedRect(const TWindowRecord& Window);

// Moves a window among its siblings without any message. InsertAfter is
// HWND_TOP, HWND_BOTTOM or a sibling. True when its place changed.
bool MoveInZOrder(HWND Wnd, HWND InsertAfter);

// What the files of this folder ask of each other.

// window_position.cpp: after a change of the non-client inset (menu bar,
// fixed inset), reports the new client area as SetWindowPos with
// SWP_FRAMECHANGED does. ClientBefore is the client rectangle in the
// parent from before the change.
BOOL ApplyFrameChange(HWND Wnd, const RECT& ClientBefore);

// message_queue.cpp
void PurgeQueuedMessages(HWND Wnd);
void ClearMessageQueue();
// Queues ahead of everything waiting: the character that TranslateMessage
// makes of a key press comes before the key's release.
BOOL PostMessageFirst(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Sends to the window's procedure, or to DefWindowProc when that was freed.
LRESULT DeliverMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// activation.cpp
// Makes Wnd (a top-level window or null) the active window with the
// WM_ACTIVATE pair; with MoveFocus the focus then goes into it.
bool ActivateWindow(HWND Wnd, bool MoveFocus, bool ByMouse);
// Leaving (the active window) is hidden or destroyed: activates its owner or
// the next top-level window that can take it, or nothing.
void ActivateOtherWindow(HWND Leaving);
// Forgets the window as active, focused, capturing or remembered focus, silently.
void ForgetWindowActivation(HWND Wnd);

// paint.cpp
// DefWindowProc's handling of WM_PAINT and WM_ERASEBKGND.
LRESULT DefaultPaintMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Tells the backend that the top-level window holding Wnd has something new to show.
void RequestRepaint(HWND Wnd);
void InvalidateWholeTree(HWND Wnd, bool Erase);
// The first visible window at or below Filter (any window when null) whose
// update region is waiting, parents before children, skipping those in Skip.
HWND WindowNeedingPaint(HWND Filter, const std::vector<HWND>& Skip);
// Sends WM_PAINT. A procedure that neither validated nor invalidated again
// loses its region, so the loop cannot spin on it.
LRESULT DispatchPaint(HWND Wnd);
void AddUpdateRect(HWND Wnd, const RECT* Rect, bool Erase);

// predefined_classes.cpp: the classes that exist before any RegisterClass.
struct TPredefinedClass {
  const char* Name;
  LRESULT (*Proc)(HWND, UINT, WPARAM, LPARAM);
  UINT Style;
  int WindowExtra;
};
std::vector<TPredefinedClass> PredefinedClasses();

// system_menu.cpp: enables the system-menu commands that fit the window's state.
void UpdateSystemMenuStates(HWND Wnd);

// mdi.cpp
LRESULT MdiClientWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// A window with WS_EX_MDICHILD is about to be made in an MDI client: fixes
// its styles, place and ID. False when Client is no MDI client.
bool PrepareMdiChild(HWND Client, DWORD& Style, int& X, int& Y, int& Width, int& Height,
                     LONG_PTR& Id);
void MdiChildCreated(HWND Client, HWND Child);
void MdiChildDestroying(HWND Client, HWND Child);
