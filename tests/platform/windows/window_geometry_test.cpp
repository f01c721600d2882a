/*
 * Moves, sizes, minimizes and reorders windows, then checks both the resulting rectangles and the
 * messages sent on the way. The recorder class behind MakeTopLevel and MakeChild logs messages;
 * TakeLog hands the log over and empties it, so the tests call it before a step to drop earlier
 * entries, and Watch narrows it to the given messages. The expected client areas come from
 * subtracting borders, caption and menu from the outer rectangle.
 */
#include <algorithm>

#include "window_test_support.h"

namespace {

class WindowGeometry : public WindowTest {
 protected:
  // The client size that WM_SIZE reported last.
  SIZE LastSize(const std::vector<TLogEntry>& Log) {
    // Stays at -1, -1 when the log holds no WM_SIZE. No reported size can equal that, since LOWORD
    // and HIWORD give 0 to 65535.
    SIZE Size{-1, -1};
    for (const TLogEntry& E : Log)
      if (E.Msg == WM_SIZE) Size = {LOWORD(uintptr_t(E.LParam)), HIWORD(uintptr_t(E.LParam))};
    return Size;
  }
};

TEST_F(WindowGeometry, SetWindowPosAsksThenTellsThenMovesAndSizes) {
  HWND Window = MakeTopLevel("W", WS_POPUP | WS_BORDER);
  TakeLog();
  EXPECT_TRUE(SetWindowPos(Window, nullptr, 30, 40, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE));
  std::vector<TLogEntry> Log = TakeLog();
  std::vector<UINT> Messages;
  for (const TLogEntry& E : Log) Messages.push_back(E.Msg);
  EXPECT_EQ(Messages,
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  // Index 2 is WM_MOVE by the order checked above. The 1-pixel border shifts the origin from 30,
  // 40 to 31, 41 and takes 2 from each dimension: 100 by 80 leaves 98 by 78.
  EXPECT_EQ(Log[2].LParam, MAKELPARAM(31, 41))
      << "WM_MOVE gives the client origin inside the border";
  EXPECT_EQ(LastSize(Log), (SIZE{98, 78}));
  RECT Frame, Client;
  GetWindowRect(Window, &Frame);
  GetClientRect(Window, &Client);
  EXPECT_EQ(Frame, Rect(30, 40, 130, 120));
  EXPECT_EQ(Client, Rect(0, 0, 98, 78));
  EXPECT_TRUE(SetWindowPos(Window, nullptr, 30, 40, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(TakeMessages(Window), (std::vector<UINT>{WM_WINDOWPOSCHANGING}))
      << "nothing changed, so nothing is reported";
}

TEST_F(WindowGeometry, TheChangingHandlerMayCorrectThePosition) {
  HWND Window = MakeTopLevel("W", WS_POPUP);
  WNDPROC Recorder = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Window, GWL_WNDPROC));
  WNDPROC AtLeast50 = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M == WM_WINDOWPOSCHANGING) {
      auto* Position = reinterpret_cast<WINDOWPOS*>(L);
      // LParam points at the very structure the window manager reads back, so a change made here
      // takes effect: the requested width of 10 becomes 50 and the height stays 10.
      Position->cx = std::max(Position->cx, 50);
    }
    return CallWindowProc(Recorder, W, M, P, L);
  }));
  SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(AtLeast50));
  MoveWindow(Window, 0, 0, 10, 10, TRUE);
  RECT Frame;
  GetWindowRect(Window, &Frame);
  EXPECT_EQ(Frame, Rect(0, 0, 50, 10));
  // Freed before Recorder goes out of scope, as the lambda holds it by reference. The window keeps
  // the dead handle and falls back to the default handling.
  FreeObjectInstance(AtLeast50);
}

TEST_F(WindowGeometry, TheNonClientInsetFollowsStylesAndMenuUnlessFixed) {
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW);
  MoveWindow(Window, 0, 0, 300, 200, TRUE);
  RECT Client;
  GetClientRect(Window, &Client);
  int Frame = GetSystemMetrics(SM_CXFRAME), Caption = GetSystemMetrics(SM_CYCAPTION);
  // With a frame of 4 and a caption of 18, 300 by 200 leaves 292 by 174; the 19-pixel menu bar
  // below then cuts the height to 155.
  EXPECT_EQ(Client, Rect(0, 0, 300 - 2 * Frame, 200 - 2 * Frame - Caption));
  Watch({WM_SIZE});
  TakeLog();
  HMENU Bar = CreateMenu();
  AppendMenu(Bar, MF_STRING, 1, "&File");
  ASSERT_TRUE(SetMenu(Window, Bar));
  EXPECT_EQ(LastSize(TakeLog()),
            (SIZE{300 - 2 * Frame, 200 - 2 * Frame - Caption - GetSystemMetrics(SM_CYMENU)}))
      << "the menu bar takes its height from the client area";
  // A fixed inset replaces the computed one, menu included: 300 - 2 - 2 = 296 and 200 - 30 - 2 =
  // 168. Passing null later returns to the computed inset.
  RECT Inset = Rect(2, 30, 2, 2);
  SetNonClientInset(Window, &Inset);
  EXPECT_EQ(LastSize(TakeLog()), (SIZE{296, 168}));
  RECT Got;
  GetNonClientInset(Window, &Got);
  EXPECT_EQ(Got, Inset);
  SetNonClientInset(Window, nullptr);
  RECT Adjusted = Rect(0, 0, 100, 100);
  AdjustWindowRectEx(&Adjusted, WS_OVERLAPPEDWINDOW, TRUE, 0);
  EXPECT_EQ(Adjusted,
            Rect(-Frame, -Frame - Caption - GetSystemMetrics(SM_CYMENU), 100 + Frame, 100 + Frame));
}

TEST_F(WindowGeometry, PointsMapThroughNestedClientAreas) {
  HWND Window = MakeTopLevel("W", WS_POPUP | WS_BORDER);
  MoveWindow(Window, 100, 50, 300, 200, TRUE);
  HWND Panel = MakeChild(Window, 1);
  MoveWindow(Panel, 10, 20, 100, 100, TRUE);
  HWND Edit = MakeChild(Panel, 2);
  MoveWindow(Edit, 5, 6, 40, 20, TRUE);
  POINT Point{1, 2};
  ClientToScreen(Edit, &Point);
  // The sum adds window position, border, panel, edit and point: 117, 79. The panel's client
  // origin is at 111, 71, which leaves 6, 8 for the way back.
  EXPECT_EQ(Point, (POINT{100 + 1 + 10 + 5 + 1, 50 + 1 + 20 + 6 + 2}));
  ScreenToClient(Panel, &Point);
  EXPECT_EQ(Point, (POINT{6, 8}));
  RECT Frame;
  GetWindowRect(Edit, &Frame);
  EXPECT_EQ(Frame, Rect(116, 77, 156, 97));
  // Hit testing skips hidden windows, so the window has to be shown first; SW_SHOWNA does that
  // without activating it.
  ShowWindow(Window, SW_SHOWNA);
  EXPECT_EQ(WindowFromPoint(POINT{120, 80}), Edit);
  EnableWindow(Edit, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{120, 80}), Panel) << "a disabled window gives its parent";
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);
  // Takes client coordinates and looks at direct children only: 20, 30 also lies inside Edit, yet
  // the answer is Panel.
  EXPECT_EQ(ChildWindowFromPoint(Window, POINT{20, 30}), Panel);
}

struct TStateCase {
  const char* Name;
  int Command;
  WPARAM SizeType;
  bool Iconic, Zoomed;
};

TEST_F(WindowGeometry, MinimizeMaximizeAndRestoreReportTheirSizeType) {
  // The rows form one sequence on a single window, each starting from the state the previous one
  // left, so their order matters. The first restore returns to maximized, and only the second
  // reaches the normal size.
  const TStateCase Cases[] = {
      {"maximize", SW_MAXIMIZE, SIZE_MAXIMIZED, false, true},
      {"minimize", SW_MINIMIZE, SIZE_MINIMIZED, true, false},
      {"restoring a window minimized from maximized", SW_RESTORE, SIZE_MAXIMIZED, false, true},
      {"restoring a maximized window", SW_RESTORE, SIZE_RESTORED, false, false},
  };
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  MoveWindow(Window, 10, 20, 300, 200, TRUE);
  Watch({WM_SIZE});
  for (const TStateCase& Case : Cases) {
    TakeLog();
    ShowWindow(Window, Case.Command);
    std::vector<TLogEntry> Sizes = TakeLog();
    ASSERT_EQ(Sizes.size(), 1u) << Case.Name;
    EXPECT_EQ(Sizes[0].WParam, Case.SizeType) << Case.Name;
    EXPECT_EQ(bool(IsIconic(Window)), Case.Iconic) << Case.Name;
    EXPECT_EQ(bool(IsZoomed(Window)), Case.Zoomed) << Case.Name;
  }
  RECT Frame;
  GetWindowRect(Window, &Frame);
  EXPECT_EQ(Frame, Rect(10, 20, 310, 220)) << "restore brings back the normal rectangle";
  // A maximized window is placed so that its frame hangs over the screen edges, which puts the
  // client origin at 0 and makes the client as wide as the screen.
  ShowWindow(Window, SW_MAXIMIZE);
  RECT Client;
  GetClientRect(Window, &Client);
  POINT Origin{0, 0};
  ClientToScreen(Window, &Origin);
  EXPECT_EQ(Origin.x, 0);
  EXPECT_EQ(Client.right, GetSystemMetrics(SM_CXSCREEN)) << "the frame lies outside the screen";
}

TEST_F(WindowGeometry, ZOrderChangesOnlyWhenAskedAndReportsIt) {
  HWND Parent = MakeTopLevel("P");
  HWND First = MakeChild(Parent, 1), Second = MakeChild(Parent, 2), Third = MakeChild(Parent, 3);
  // The second argument is the window that ends up directly above the moved one. This gives First,
  // Third, Second, and the move to the bottom below gives Third, Second, First. The zero
  // coordinates are ignored because of SWP_NOMOVE and SWP_NOSIZE.
  SetWindowPos(Third, First, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(First, GW_HWNDNEXT), Third);
  EXPECT_EQ(GetWindow(Third, GW_HWNDNEXT), Second);
  SetWindowPos(First, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(Parent, GW_CHILD), Third);
  EXPECT_EQ(GetWindow(First, GW_HWNDNEXT), nullptr);
}

}  // namespace
