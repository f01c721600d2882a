/*
 * Follows windows from creation to destruction: the message order at both ends, how classes are
 * looked up, and what a handle does once its window is gone. Most tests create windows through the
 * fixture's recorder class and compare its log; others install a procedure that refuses, spies or
 * destroys, and free it once the window or class that used it is gone. A dead handle has to stay
 * dead, so calls on it report ERROR_INVALID_WINDOW_HANDLE and later windows get other handles.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "window_test_support.h"

namespace {

using WindowLifetime = WindowTest;

TEST_F(WindowLifetime, CreationSendsItsMessagesInOrderAndKeepsTheText) {
  HWND Parent = MakeTopLevel("Parent");
  TakeLog();
  HWND Child = MakeChild(Parent, 7, "Caption", 0);
  EXPECT_EQ(TakeMessages(Child), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(GetWindowText(Child), "Caption");
  EXPECT_EQ(GetClassName(Child), WindowTest::RecorderClass);
  EXPECT_EQ(GetWindowLong(Child, GWL_ID), 7);
  // From here only WM_PARENTNOTIFY is logged, so the second child's own creation messages stay out
  // of the comparison. WParam carries the event in its low word and the child's id, 8, in its high
  // word.
  Watch({WM_PARENTNOTIFY});
  HWND Second = MakeChild(Parent, 8);
  EXPECT_EQ(TakeLog(), (std::vector<TLogEntry>{
                           {Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 8), AsLParam(Second)}}));
}

TEST_F(WindowLifetime, AProcedureCanRefuseTheCreation) {
  WNDPROC Refuse = MakeObjectInstance(TWindowProcedure([](HWND W, UINT M, WPARAM P, LPARAM L) {
    // Answering WM_CREATE with -1 cancels the creation, and CreateWindowEx then returns null.
    return M == WM_CREATE ? LRESULT(-1) : DefWindowProc(W, M, P, L);
  }));
  WNDCLASS Class;
  Class.lpfnWndProc = Refuse;
  Class.lpszClassName = "Refusing";
  ASSERT_NE(RegisterClass(&Class), 0);
  EXPECT_EQ(
      CreateWindowEx(0, "Refusing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  // A class cannot be unregistered while one of its windows exists, so success shows that the
  // refused window was fully removed. The capitals show that this lookup ignores letter case too.
  // The procedure is freed afterwards, because the class refers to it until then.
  EXPECT_TRUE(UnregisterClass("REFUSING", nullptr)) << "no window of the class is left";
  FreeObjectInstance(Refuse);
}

TEST_F(WindowLifetime, ClassesAreFoundWithoutLetterCaseAndRegisteredOnce) {
  WNDCLASS Class;
  Class.lpfnWndProc = WindowProcOf(DefWindowProc);
  // This name is already taken by the built-in button class, so the registration must fail and
  // leave that class usable.
  Class.lpszClassName = "Button";
  SetLastError(0);
  EXPECT_EQ(RegisterClass(&Class), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  HWND Button =
      CreateWindowEx(0, "BUTTON", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetClassName(Button), "Button") << "the class keeps its own spelling";
  SetLastError(0);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                           nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  WNDCLASS Info;
  ASSERT_TRUE(GetClassInfo(nullptr, "mdiclient", &Info));
  EXPECT_STREQ(Info.lpszClassName, "MDIClient");
}

TEST_F(WindowLifetime, DestructionOrderFollowsTheTree) {
  HWND Parent = MakeTopLevel("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Child = MakeChild(Parent, 1);
  HWND Grandchild = MakeChild(Child, 2);
  HWND Owned = MakeTopLevel("Owned", WS_POPUP, Parent);
  Watch({WM_DESTROY, WM_NCDESTROY});
  std::vector<String> ExistingDuringParentDestroy;
  WNDPROC Recorder = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Parent, GWL_WNDPROC));
  // Sits in front of the recorder on Parent alone. It notes which windows exist before passing the
  // message on, so the log stays complete and the snapshot is taken at the start of Parent's
  // WM_DESTROY.
  WNDPROC Spy = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M == WM_DESTROY)
      ExistingDuringParentDestroy = {IsWindow(Child) ? "child" : "",
                                     IsWindow(Owned) ? "owned" : ""};
    return CallWindowProc(Recorder, W, M, P, L);
  }));
  // Installed before the log is emptied, so that the comparison below starts with the destruction
  // itself.
  SetWindowLongPtr(Parent, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Spy));
  TakeLog();
  EXPECT_TRUE(DestroyWindow(Parent));
  // Owned windows go first; then WM_DESTROY runs down the tree and
  // WM_NCDESTROY back up it.
  EXPECT_EQ(TakeLog(), (std::vector<TLogEntry>{{Owned, WM_DESTROY, 0, 0},
                                               {Owned, WM_NCDESTROY, 0, 0},
                                               {Parent, WM_DESTROY, 0, 0},
                                               {Child, WM_DESTROY, 0, 0},
                                               {Grandchild, WM_DESTROY, 0, 0},
                                               {Grandchild, WM_NCDESTROY, 0, 0},
                                               {Child, WM_NCDESTROY, 0, 0},
                                               {Parent, WM_NCDESTROY, 0, 0}}));
  EXPECT_EQ(ExistingDuringParentDestroy, (std::vector<String>{"child", ""}))
      << "children still exist at their parent's WM_DESTROY; owned windows are gone";
  for (HWND Gone : {Parent, Child, Grandchild, Owned}) EXPECT_FALSE(IsWindow(Gone));
  FreeObjectInstance(Spy);
}

TEST_F(WindowLifetime, AWindowDestroyedByItsOwnMessageStaysDeadForItsCaller) {
  HWND Window = MakeTopLevel("W");
  WNDPROC CloseOnUser = MakeObjectInstance(TWindowProcedure([](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M == WM_USER) {
      // The window dies while its procedure is still on the call stack. The procedure must be able
      // to return normally, and SendMessage still hands its 5 to the caller.
      DestroyWindow(W);
      return LRESULT(5);
    }
    return DefWindowProc(W, M, P, L);
  }));
  SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CloseOnUser));
  EXPECT_EQ(SendMessage(Window, WM_USER, 0, 0), 5);
  EXPECT_FALSE(IsWindow(Window));
  FreeObjectInstance(CloseOnUser);
}

TEST_F(WindowLifetime, CloseDestroysThroughTheDefaultHandling) {
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The default handling turns SC_CLOSE into WM_CLOSE, and the default answer to WM_CLOSE is to
  // destroy the window.
  SendMessage(Window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(Window));
}

struct TStaleCase {
  const char* Name;
  // A std::function and not a plain function pointer, because some cases capture the output
  // variables of the test.
  std::function<bool(HWND)> FailsSafely;  // true when the call reported failure
};

TEST_F(WindowLifetime, EveryFunctionFailsSafelyOnAStaleHandle) {
  // Scratch outputs shared by the cases; only the reported failure is checked, not what they hold.
  RECT R;
  POINT P;
  char Buffer[16];
  const TStaleCase Cases[] = {
      {"DestroyWindow", [](HWND W) { return !DestroyWindow(W); }},
      {"SendMessage", [](HWND W) { return SendMessage(W, WM_GETTEXTLENGTH, 0, 0) == 0; }},
      {"PostMessage", [](HWND W) { return !PostMessage(W, WM_USER, 0, 0); }},
      {"GetWindowText", [&](HWND W) { return GetWindowText(W, Buffer, 16) == 0; }},
      {"SetWindowText", [](HWND W) { return !SetWindowText(W, "x"); }},
      {"GetWindowTextLength", [](HWND W) { return GetWindowTextLength(W) == 0; }},
      {"GetClassName", [&](HWND W) { return GetClassName(W, Buffer, 16) == 0; }},
      {"GetWindowLong", [](HWND W) { return GetWindowLong(W, GWL_STYLE) == 0; }},
      {"SetWindowLong", [](HWND W) { return SetWindowLong(W, GWL_USERDATA, 1) == 0; }},
      {"GetParent", [](HWND W) { return GetParent(W) == nullptr; }},
      {"SetParent", [](HWND W) { return SetParent(W, nullptr) == nullptr; }},
      {"GetWindow", [](HWND W) { return GetWindow(W, GW_HWNDNEXT) == nullptr; }},
      {"EnumChildWindows", [](HWND W) { return !EnumChildWindows(W, [](HWND) { return TRUE; }); }},
      {"ShowWindow", [](HWND W) { return !ShowWindow(W, SW_SHOW); }},
      {"IsWindowVisible", [](HWND W) { return !IsWindowVisible(W); }},
      {"EnableWindow", [](HWND W) { return !EnableWindow(W, FALSE); }},
      {"IsWindowEnabled", [](HWND W) { return !IsWindowEnabled(W); }},
      {"GetWindowRect", [&](HWND W) { return !GetWindowRect(W, &R); }},
      {"GetClientRect", [&](HWND W) { return !GetClientRect(W, &R); }},
      {"ClientToScreen", [&](HWND W) { return !ClientToScreen(W, &P); }},
      {"MoveWindow", [](HWND W) { return !MoveWindow(W, 0, 0, 5, 5, TRUE); }},
      {"SetWindowPos", [](HWND W) { return !SetWindowPos(W, nullptr, 0, 0, 5, 5, SWP_NOZORDER); }},
      {"SetFocus", [](HWND W) { return SetFocus(W) == nullptr; }},
      {"SetActiveWindow", [](HWND W) { return SetActiveWindow(W) == nullptr; }},
      {"InvalidateRect", [](HWND W) { return !InvalidateRect(W, nullptr, TRUE); }},
      {"UpdateWindow", [](HWND W) { return !UpdateWindow(W); }},
      {"GetDlgItem", [](HWND W) { return GetDlgItem(W, 1) == nullptr; }},
      {"GetSystemMenu", [](HWND W) { return GetSystemMenu(W, FALSE) == nullptr; }},
      {"SetMenu", [](HWND W) { return !SetMenu(W, nullptr); }},
  };
  HWND Stale = MakeTopLevel("Stale", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Child = MakeChild(Stale, 1);
  // Destroying the parent takes the child along, which gives two kinds of stale handle: one
  // destroyed directly and one through its parent.
  ASSERT_TRUE(DestroyWindow(Stale));
  for (const TStaleCase& Case : Cases) {
    for (HWND Gone : {Stale, Child}) {
      // Cleared for each call, or an error left by the previous case would pass for this one's.
      // The code matters because a zero result alone is ambiguous: SetWindowLong, for example,
      // also returns 0 when the previous value was 0.
      SetLastError(0);
      EXPECT_TRUE(Case.FailsSafely(Gone)) << Case.Name;
      EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << Case.Name;
    }
  }
}

TEST_F(WindowLifetime, HandlesAreNeverReused) {
  std::set<HWND> Seen;
  HWND First = MakeTopLevel("First");
  // Destroyed before the loop starts, and each loop window before the next is made, so a manager
  // that recycled freed handles would be caught. First is not in Seen and is therefore compared
  // separately.
  DestroyWindow(First);
  for (int I = 0; I < 50; ++I) {
    HWND Window = MakeTopLevel("W");
    EXPECT_TRUE(Seen.insert(Window).second);
    EXPECT_NE(Window, First);
    DestroyWindow(Window);
  }
  // Fifty later windows must not have brought the old handle back to life.
  EXPECT_FALSE(IsWindow(First));
}

TEST_F(WindowLifetime, DestroyAllWindowsLeavesACleanManager) {
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Leaves both a posted message and a quit request behind, so that the last check covers the
  // queue as well as the windows.
  PostMessage(Window, WM_USER, 0, 0);
  PostQuitMessage(0);
  DestroyAllWindows();
  EXPECT_FALSE(IsWindow(Window));
  EXPECT_EQ(GetTopWindow(nullptr), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(HasPendingMessages());
}

}  // namespace
