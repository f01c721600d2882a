/*
 * Pins down how activation, focus, z-order and mouse capture move between windows, and which
 * messages are sent on the way. Tests that check messages first empty the log with TakeLog, so
 * that window creation does not count, then make one change and compare the log and the resulting
 * state. Watch narrows the log to the messages a test cares about. Tests that loop over cases
 * destroy their windows at the end of each round, since leftovers would take part in the next
 * round's z-order and activation.
 */
#include <functional>

#include "window_test_support.h"

namespace {

class Activation : public WindowTest {
 protected:
  // Two shown top-level windows, each with a child; A is active with the focus on its child.
  void MakeTwoWindows() {
    A = MakeTopLevel("A");
    B = MakeTopLevel("B");
    AChild = MakeChild(A, 1);
    BChild = MakeChild(B, 1);
    // B gets the activation and the focus first, so that it has a focus to remember when A takes
    // over. The SetActiveWindow case depends on BChild being remembered.
    ShowWindow(B, SW_SHOW);
    SetFocus(BChild);
    ShowWindow(A, SW_SHOW);
    SetFocus(AChild);
    ASSERT_EQ(GetActiveWindow(), A);
    ASSERT_EQ(GetFocus(), AChild);
    TakeLog();
  }
  HWND A = nullptr, B = nullptr, AChild = nullptr, BChild = nullptr;
};

// One way of switching from A to B. A case gets both handles and uses the one its call needs.
struct TSwitchCase {
  const char* Name;
  std::function<void(HWND B, HWND BChild)> Switch;
};

TEST_F(Activation, SwitchingTopLevelWindowsSendsDeactivateActivateKillFocusSetFocusExactly) {
  const TSwitchCase Cases[] = {
      {"SetFocus on the other window's child", [](HWND, HWND BChild) { SetFocus(BChild); }},
      {"SetActiveWindow gives back the remembered focus", [](HWND B, HWND) { SetActiveWindow(B); }},
      {"SetForegroundWindow of the child", [](HWND, HWND BChild) { SetForegroundWindow(BChild); }},
      {"BringWindowToTop", [](HWND B, HWND) { BringWindowToTop(B); }},
  };
  for (const TSwitchCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    MakeTwoWindows();
    Case.Switch(B, BChild);
    // Each message names the other party: WM_ACTIVATE in its LParam, the focus messages in their
    // WParam. The old window hears of the change before the new one, and activation is settled
    // before the focus moves.
    std::vector<TLogEntry> Expected = {
        {A, WM_ACTIVATE, WA_INACTIVE, AsLParam(B)},
        {B, WM_ACTIVATE, WA_ACTIVE, AsLParam(A)},
        {AChild, WM_KILLFOCUS, AsWParam(BChild), 0},
        {BChild, WM_SETFOCUS, AsWParam(AChild), 0},
    };
    std::vector<TLogEntry> Got;
    for (const TLogEntry& E : TakeLog())
      // BringWindowToTop's own position messages frame the switch.
      if (E.Msg != WM_WINDOWPOSCHANGING && E.Msg != WM_WINDOWPOSCHANGED) Got.push_back(E);
    EXPECT_EQ(Got, Expected);
    EXPECT_EQ(GetActiveWindow(), B);
    EXPECT_EQ(GetFocus(), BChild);
    DestroyAllWindows();
  }
}

TEST_F(Activation, HandlersSeeTheStateOfTheMomentTheWindowManagerPromises) {
  MakeTwoWindows();
  HWND ActiveDuringDeactivate = nullptr, FocusDuringKillFocus = nullptr;
  WNDPROC Spy = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    // The two states differ in timing: A is still the active window while it is told of its
    // deactivation, but the focus has already moved to BChild when AChild gets WM_KILLFOCUS.
    if (M == WM_ACTIVATE && LOWORD(P) == WA_INACTIVE) ActiveDuringDeactivate = GetActiveWindow();
    if (M == WM_KILLFOCUS) FocusDuringKillFocus = GetFocus();
    return DefWindowProc(W, M, P, L);
  }));
  SetWindowLongPtr(A, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Spy));
  SetWindowLongPtr(AChild, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Spy));
  SetFocus(BChild);
  EXPECT_EQ(ActiveDuringDeactivate, A);
  EXPECT_EQ(FocusDuringKillFocus, BChild);
  FreeObjectInstance(Spy);
}

TEST_F(Activation, ShowingATopLevelWindowActivatesItBetweenThePositionMessages) {
  HWND Window = MakeTopLevel("W");
  TakeLog();
  // ShowWindow returns whether the window was visible before, not whether the call succeeded,
  // hence false here and true for the second call.
  EXPECT_FALSE(ShowWindow(Window, SW_SHOW));
  EXPECT_EQ(TakeMessages(Window),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATE, WM_SETFOCUS,
                               WM_WINDOWPOSCHANGED}));
  EXPECT_EQ(GetActiveWindow(), Window);
  EXPECT_TRUE(ShowWindow(Window, SW_SHOW));
  EXPECT_TRUE(TakeLog().empty()) << "showing a shown window changes nothing";
}

TEST_F(Activation, ShowWithoutActivationKeepsTheActiveWindow) {
  HWND First = MakeTopLevel("First", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  for (int Command : {SW_SHOWNA, SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE}) {
    // A new hidden window is needed for each command, because showing a window that is already
    // visible would prove nothing.
    HWND Other = MakeTopLevel("Other");
    ShowWindow(Other, Command);
    EXPECT_TRUE(IsWindowVisible(Other)) << Command;
    EXPECT_EQ(GetActiveWindow(), First) << Command;
  }
}

// One way for the active dialog to go away, and whether its owner is able to take over.
struct TLeaveCase {
  const char* Name;
  bool Destroy;        // else hide
  bool OwnerDisabled;  // the owner cannot take the activation
};

TEST_F(Activation, LosingTheActiveWindowActivatesItsOwnerOrTheNextWindow) {
  const TLeaveCase Cases[] = {
      {"destroyed dialog gives it to its owner", true, false},
      {"hidden dialog gives it to its owner", false, false},
      {"a disabled owner is passed over", true, true},
  };
  for (const TLeaveCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Created first, Other lies beneath the owner and the dialog. It is the one enabled window
    // left once the dialog goes and the owner is disabled.
    HWND Other = MakeTopLevel("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND Owner = MakeTopLevel("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND OwnerEdit = MakeChild(Owner, 5);
    // Gives the owner a remembered focus, which must come back when the dialog leaves.
    SetFocus(OwnerEdit);
    HWND Dialog = MakeTopLevel("Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, Owner);
    ASSERT_EQ(GetActiveWindow(), Dialog);
    ASSERT_EQ(GetFocus(), Dialog);
    if (Case.OwnerDisabled) EnableWindow(Owner, FALSE);
    Watch({WM_ACTIVATE});
    TakeLog();
    if (Case.Destroy)
      DestroyWindow(Dialog);
    else
      ShowWindow(Dialog, SW_HIDE);
    HWND Expected = Case.OwnerDisabled ? Other : Owner;
    EXPECT_EQ(GetActiveWindow(), Expected);
    std::vector<TLogEntry> Activations = TakeLog();
    ASSERT_EQ(Activations.size(), 2u);
    // Even a window being destroyed is told which window follows it, so the successor is chosen
    // before the deactivation is sent.
    EXPECT_EQ(Activations[0], (TLogEntry{Dialog, WM_ACTIVATE, WA_INACTIVE, AsLParam(Expected)}));
    EXPECT_EQ(Activations[1], (TLogEntry{Expected, WM_ACTIVATE, WA_ACTIVE, AsLParam(Dialog)}));
    if (!Case.OwnerDisabled) {
      EXPECT_EQ(GetFocus(), OwnerEdit) << "the owner gets its focus back";
    }
    Watch({});
    DestroyAllWindows();
  }
}

TEST_F(Activation, DestroyingTheLastWindowLeavesNothingActiveOrFocused) {
  HWND Window = MakeTopLevel("Only", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Child = MakeChild(Window, 1);
  SetFocus(Child);
  DestroyWindow(Window);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Activation, DisabledWindowsRefuseTheFocusAndDisablingTakesItAway) {
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Edit = MakeChild(Window, 1);
  HWND Button = MakeChild(Window, 2, "", WS_VISIBLE | WS_DISABLED);
  SetFocus(Edit);
  // A refused SetFocus returns null and leaves the focus where it was.
  EXPECT_EQ(SetFocus(Button), nullptr);
  EXPECT_EQ(GetFocus(), Edit);
  Watch({WM_KILLFOCUS, WM_ENABLE});
  TakeLog();
  EXPECT_FALSE(EnableWindow(Edit, FALSE)) << "it was enabled before";
  EXPECT_EQ(GetFocus(), nullptr);
  // The focus is taken away before WM_ENABLE arrives. The WParam of WM_KILLFOCUS is 0 because no
  // other window receives the focus.
  EXPECT_EQ(TakeLog(),
            (std::vector<TLogEntry>{{Edit, WM_KILLFOCUS, 0, 0}, {Edit, WM_ENABLE, FALSE, 0}}));
  EXPECT_TRUE(EnableWindow(Edit, TRUE)) << "it was disabled before";
}

TEST_F(Activation, HidingTheFocusedChildMovesTheFocusToItsParent) {
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Panel = MakeChild(Window, 1);
  HWND Edit = MakeChild(Panel, 2);
  SetFocus(Edit);
  // The focus sits on a child of the window being hidden. It goes to the panel's parent, since the
  // panel itself can no longer be seen.
  ShowWindow(Panel, SW_HIDE);
  EXPECT_EQ(GetFocus(), Window);
}

TEST_F(Activation, ActivationRaisesTheWindowAboveTheOthersWithWhatItOwns) {
  HWND Owner = MakeTopLevel("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Palette = MakeTopLevel("Palette", WS_POPUP | WS_VISIBLE, Owner);
  HWND Other = MakeTopLevel("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(GetTopWindow(nullptr), Other);
  SetActiveWindow(Owner);
  // An owned window stays above its owner, so raising Owner lifts Palette as well. The order
  // changes from Other on top to Palette, Owner, Other.
  EXPECT_EQ(GetTopWindow(nullptr), Palette);
  EXPECT_EQ(GetWindow(Palette, GW_HWNDNEXT), Owner);
  EXPECT_EQ(GetWindow(Owner, GW_HWNDNEXT), Other);
}

TEST_F(Activation, CaptureTellsTheWindowThatLosesIt) {
  HWND Window = MakeTopLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND First = MakeChild(Window, 1), Second = MakeChild(Window, 2);
  SetCapture(First);
  Watch({WM_CAPTURECHANGED});
  TakeLog();
  EXPECT_EQ(SetCapture(Second), First);
  ReleaseCapture();
  // The LParam names the new holder of the capture: Second when it takes over from First, and null
  // when the capture is released.
  EXPECT_EQ(TakeLog(), (std::vector<TLogEntry>{{First, WM_CAPTURECHANGED, 0, AsLParam(Second)},
                                               {Second, WM_CAPTURECHANGED, 0, 0}}));
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
