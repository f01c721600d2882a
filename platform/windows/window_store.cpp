/*
 * Keeps the table of window records and derives tree relations, frame sizes and client rectangles
 * from it. The state is created on first use together with the desktop, which is the root of the
 * window tree and the one record without a parent. Walks up the tree end there, and geometry
 * treats it as the whole screen without a frame. Rectangles are stored relative to the parent's
 * client area, so screen positions are found by adding up the levels. Nothing here sends a window
 * message directly; callers such as PositionWindow do that.
 */
#include "platform/windows/window_store.h"

#include <algorithm>

#include "platform/rtl/handle_numbers.h"
#include "platform/windows/system_metrics.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_styles.h"

namespace {

RECT ScreenRect() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// This runs while the static in WindowManagerState is being initialized, so nothing called from
// here may ask for that state. The class "#32769" must be found, because its record is used
// without a check.
TWindowManagerState MakeState() {
  TWindowManagerState State;
  auto Desktop = std::make_unique<TWindowRecord>();
  Desktop->Handle = NewHandle<HWND>();
  Desktop->Class = FindClassRecord("#32769");
  Desktop->Proc = Desktop->Class->Proc;
  Desktop->Style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  Desktop->Rect = ScreenRect();
  // The handle is copied out first, because Desktop is empty after the move below.
  State.Desktop = Desktop->Handle;
  State.Windows[State.Desktop] = std::move(Desktop);
  return State;
}

}  // namespace

TWindowManagerState& WindowManagerState() {
  static TWindowManagerState State = MakeState();
  return State;
}

HWND DesktopHandle() {
  return WindowManagerState().Desktop;
}

TWindowRecord* FindWindowRecord(HWND Wnd) {
  if (!Wnd) return nullptr;
  auto& Windows = WindowManagerState().Windows;
  auto Found = Windows.find(Wnd);
  return Found == Windows.end() ? nullptr : Found->second.get();
}

TWindowRecord* CheckWindow(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return Window;
}

bool IsTopLevel(const TWindowRecord& Window) {
  return Window.Parent == DesktopHandle();
}

// For the desktop, which has no parent, the result is the desktop itself. An unknown handle gives
// null.
HWND RootOf(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return nullptr;
  while (Window->Parent && !IsTopLevel(*Window)) Window = FindWindowRecord(Window->Parent);
  return Window->Handle;
}

bool IsSelfOrDescendant(HWND Wnd, HWND Ancestor) {
  for (TWindowRecord* Window = FindWindowRecord(Wnd); Window;
       Window = FindWindowRecord(Window->Parent))
    if (Window->Handle == Ancestor) return true;
  return false;
}

namespace {

void CollectDescendants(HWND Parent, std::vector<HWND>& Result) {
  TWindowRecord* Window = FindWindowRecord(Parent);
  if (!Window) return;
  for (HWND Child : Window->Children) {
    Result.push_back(Child);
    CollectDescendants(Child, Result);
  }
}

}  // namespace

// The result is a copy of the handles, so a caller may walk it while windows are created or
// destroyed, looking each one up again.
std::vector<HWND> DescendantsOf(HWND Parent) {
  std::vector<HWND> Result;
  CollectDescendants(Parent, Result);
  return Result;
}

std::vector<HWND> TopLevelWindows() {
  return FindWindowRecord(DesktopHandle())->Children;
}

RECT NonClientInsetOf(const TWindowRecord& Window) {
  // An explicit inset replaces everything computed from the styles, including caption and menu.
  if (Window.NonClientInset) return *Window.NonClientInset;
  if (!Window.Parent) return {};
  int Border = 0;
  // Only one frame kind counts, the thick one first; the edge styles below are added on top of it.
  if (Window.Style & WS_THICKFRAME)
    Border = GetSystemMetrics(SM_CXFRAME);
  else if ((Window.Style & WS_DLGFRAME) || (Window.ExStyle & WS_EX_DLGMODALFRAME))
    Border = GetSystemMetrics(SM_CXDLGFRAME);
  else if (Window.Style & WS_BORDER)
    Border = GetSystemMetrics(SM_CXBORDER);
  if (Window.ExStyle & WS_EX_CLIENTEDGE) Border += GetSystemMetrics(SM_CXEDGE);
  if (Window.ExStyle & WS_EX_STATICEDGE) Border += GetSystemMetrics(SM_CXBORDER);
  RECT Inset{Border, Border, Border, Border};
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Comparing the whole mask keeps a
  // window with just a border from getting a caption.
  if ((Window.Style & WS_CAPTION) == WS_CAPTION)
    Inset.top +=
        GetSystemMetrics((Window.ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (!(Window.Style & WS_CHILD) && Window.Menu) Inset.top += GetSystemMetrics(SM_CYMENU);
  return Inset;
}

RECT ClientRectInParent(const TWindowRecord& Window) {
  if (!Window.Parent) return ScreenRect();
  RECT Inset = NonClientInsetOf(Window);
  RECT Client = Window.Rect;
  Client.left += Inset.left;
  Client.top += Inset.top;
  // The client area never becomes negative. A window 6 wide with insets of 4 has left = 4 and
  // right = max(4, 2) = 4, so its width is 0.
  Client.right = std::max(Client.left, Client.right - Inset.right);
  Client.bottom = std::max(Client.top, Client.bottom - Inset.bottom);
  // A minimized window shows its caption only.
  if (Window.Style & WS_MINIMIZE) Client.right = Client.left, Client.bottom = Client.top;
  return Client;
}

RECT ClientRectOf(const TWindowRecord& Window) {
  RECT Client = ClientRectInParent(Window);
  return {0, 0, Client.Width(), Client.Height()};
}

POINT ClientOriginOnScreen(HWND Wnd) {
  POINT Origin;
  for (TWindowRecord* Window = FindWindowRecord(Wnd); Window && Window->Parent;
       Window = FindWindowRecord(Window->Parent)) {
    RECT Client = ClientRectInParent(*Window);
    Origin.x += Client.left;
    Origin.y += Client.top;
  }
  return Origin;
}

RECT MaximizedRect(const TWindowRecord& Window) {
  RECT Area = ScreenRect();
  if (!IsTopLevel(Window)) {
    if (TWindowRecord* Parent = FindWindowRecord(Window.Parent)) Area = ClientRectOf(*Parent);
  }
  // The frame lies outside the area so that the client area fills it; for a
  // child window the caption is hidden too, as maximized MDI children are.
  RECT Inset = NonClientInsetOf(Window);
  // Take insets of 4 with a top of 24. On a 1000 by 800 screen a top-level window gets (-4,
  // -4)-(1004, 804) and its caption stays visible. A child in a 300 by 200 client area gets (-4,
  // -24)-(304, 204), so its client area starts at 0, 0.
  int Top = IsTopLevel(Window) ? Inset.left : Inset.top;
  return {Area.left - Inset.left, Area.top - Top, Area.right + Inset.right,
          Area.bottom + Inset.bottom};
}

RECT MinimizedRect(const TWindowRecord& Window) {
  RECT Inset = NonClientInsetOf(Window);
  int Width = 160;
  // The height leaves room for the frame and caption only. With insets of 24 and 4 it is 28, and a
  // child in a client area 200 high is placed at y = 172. Top-level windows go far off the screen
  // instead.
  int Height = Inset.top + Inset.bottom;
  if (IsTopLevel(Window)) return Bounds(-32000, -32000, Width, Height);
  RECT Area{};
  if (TWindowRecord* Parent = FindWindowRecord(Window.Parent)) Area = ClientRectOf(*Parent);
  return Bounds(0, Area.bottom - Height, Width, Height);
}

bool MoveInZOrder(HWND Wnd, HWND InsertAfter) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return false;
  TWindowRecord* Parent = FindWindowRecord(Window->Parent);
  if (!Parent) return false;
  std::vector<HWND>& Siblings = Parent->Children;
  // The copy serves both to undo the removal and to tell whether the order really changed.
  std::vector<HWND> Before = Siblings;
  // Wnd is taken out before the search, so naming it as its own InsertAfter finds nothing and
  // leaves the order alone. In [A, B, C], moving A after B gives [B, A, C] and true; moving B
  // after A gives the same order and false.
  Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), Wnd), Siblings.end());
  if (InsertAfter == HWND_BOTTOM) {
    Siblings.push_back(Wnd);
  } else if (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST ||
             InsertAfter == HWND_NOTOPMOST) {
    Siblings.insert(Siblings.begin(), Wnd);
  } else {
    auto After = std::find(Siblings.begin(), Siblings.end(), InsertAfter);
    if (After == Siblings.end()) {
      Siblings = std::move(Before);  // not a sibling: the place stays
      return false;
    }
    Siblings.insert(After + 1, Wnd);
  }
  return Siblings != Before;
}
