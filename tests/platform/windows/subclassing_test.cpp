/*
 * Swaps window procedures and checks who answers a message before, during and after the swap.
 * MakeObjectInstance turns a callable or a bound method into a WNDPROC handle, SetWindowLongPtr
 * installs it and returns the handle it displaced, and CallWindowProc passes messages on to that
 * one. A replacement is put back before its handle is freed when the old behaviour has to return;
 * the tests that free early pin down what happens otherwise. TBoxWatcher chains two such handles,
 * the form's procedure installing the box's.
 */
#include "window_test_support.h"

namespace {

using Subclassing = WindowTest;

TEST_F(Subclassing, ReplacingAndRestoringTheWindowProcedure) {
  HWND Window = MakeTopLevel("Original");
  std::vector<UINT> Seen;
  WNDPROC Original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Window, GWL_WNDPROC));
  // The replacement answers WM_GETTEXTLENGTH itself and hands everything
  // else to the procedure it replaced.
  WNDPROC Replacement =
      MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
        Seen.push_back(M);
        if (M == WM_GETTEXTLENGTH) return LRESULT(99);
        return CallWindowProc(Original, W, M, P, L);
      }));

  SetLastError(0);
  LONG_PTR Previous =
      SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Replacement));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(Previous), Original);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(GetWindowTextLength(Window), 99);
  EXPECT_TRUE(SetWindowText(Window, "Changed"));
  EXPECT_EQ(GetWindowText(Window), "Changed") << "the original procedure still keeps the text";
  // Reading the text into a String asks for the length first and then for the text, hence the
  // second WM_GETTEXTLENGTH. The 99 answered there is only an upper bound: the result is still the
  // 7 characters of "Changed".
  EXPECT_EQ(Seen, (std::vector<UINT>{WM_GETTEXTLENGTH, WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETTEXT}));

  // Taking the replacement out returns its own handle, which proves it was the one installed until
  // now. Only after this can it be freed without changing how the window behaves.
  EXPECT_EQ(SetWindowLongPtr(Window, GWL_WNDPROC, Previous),
            reinterpret_cast<LONG_PTR>(Replacement));
  Seen.clear();
  EXPECT_EQ(GetWindowTextLength(Window), 7) << "the original behaviour is back";
  EXPECT_TRUE(Seen.empty());
  FreeObjectInstance(Replacement);
}

TEST_F(Subclassing, ThirtyTwoBitSetWindowLongCarriesProcedureHandles) {
  HWND Window = MakeTopLevel("W");
  WNDPROC Replacement = MakeObjectInstance(TWindowProcedure(DefWindowProc));
  // The handle is narrowed to LONG on the way in and compared in the same narrowed form on the way
  // out, so the round trip depends on its value fitting in 32 bits.
  LONG Old = SetWindowLong(Window, GWL_WNDPROC, LONG(reinterpret_cast<intptr_t>(Replacement)));
  EXPECT_NE(Old, 0);
  EXPECT_EQ(GetWindowLong(Window, GWL_WNDPROC), LONG(reinterpret_cast<intptr_t>(Replacement)));
  EXPECT_EQ(SetWindowLong(Window, GWL_WNDPROC, Old), LONG(reinterpret_cast<intptr_t>(Replacement)));
  FreeObjectInstance(Replacement);
}

struct TRefusalCase {
  const char* Name;
  Cardinal Error;
};

TEST_F(Subclassing, RefusedReplacementsReturnZeroWithTheReason) {
  // Error is both the expected code and the switch that selects which setup step runs in the loop.
  const TRefusalCase Cases[] = {
      {"destroyed window", ERROR_INVALID_WINDOW_HANDLE},
      {"window of another program", ERROR_ACCESS_DENIED},
      {"freed procedure", ERROR_INVALID_PARAMETER},
  };
  for (const TRefusalCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    HWND Window = MakeTopLevel("W");
    WNDPROC Replacement = MakeObjectInstance(TWindowProcedure(DefWindowProc));
    // Read before the setup step, since a destroyed window can no longer be asked for its
    // procedure.
    WNDPROC Before = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Window, GWL_WNDPROC));
    if (Case.Error == ERROR_INVALID_WINDOW_HANDLE) DestroyWindow(Window);
    if (Case.Error == ERROR_ACCESS_DENIED) SetWindowForeign(Window, TRUE);
    if (Case.Error == ERROR_INVALID_PARAMETER) FreeObjectInstance(Replacement);
    SetLastError(0);
    EXPECT_EQ(SetWindowLong(Window, GWL_WNDPROC, LONG(reinterpret_cast<intptr_t>(Replacement))), 0);
    EXPECT_EQ(GetLastError(), Case.Error);
    if (IsWindow(Window)) {
      EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(Window, GWL_WNDPROC)), Before);
    }
    // In the freed-procedure case this is the second free of the same handle, which has no effect.
    FreeObjectInstance(Replacement);
  }
}

TEST_F(Subclassing, FreedAndNullProceduresFailSafely) {
  WNDPROC Procedure =
      MakeObjectInstance(TWindowProcedure([](HWND, UINT, WPARAM, LPARAM) { return LRESULT(7); }));
  EXPECT_EQ(CallWindowProc(Procedure, nullptr, WM_USER, 0, 0), 7);
  FreeObjectInstance(Procedure);
  SetLastError(0);
  // A freed handle is not called: the result is 0 instead of the lambda's 7, and the last error
  // gives the reason.
  EXPECT_EQ(CallWindowProc(Procedure, nullptr, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CallWindowProc(nullptr, nullptr, WM_USER, 0, 0), 0);
  FreeObjectInstance(Procedure);  // twice: nothing happens
}

TEST_F(Subclassing, AWindowWhoseProcedureWasFreedFallsBackToTheDefault) {
  HWND Window = MakeTopLevel("Kept");
  WNDPROC Replacement = MakeObjectInstance(TWindowProcedure(DefWindowProc));
  SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Replacement));
  // Freed while the window still carries it. Reading the text and destroying the window both send
  // messages through the dead handle, and both must still work.
  FreeObjectInstance(Replacement);
  EXPECT_EQ(GetWindowText(Window), "Kept");
  EXPECT_TRUE(DestroyWindow(Window));
}

TEST_F(Subclassing, AProcedureFreedWhileItRunsFinishesTheCall) {
  // Declared before the lambda because the lambda captures it by reference and reads it only when
  // called, after the assignment below.
  WNDPROC Self = nullptr;
  int Calls = 0;
  Self = MakeObjectInstance(TWindowProcedure([&](HWND, UINT, WPARAM, LPARAM) {
    // The lambda goes on to use its captured Calls after this free, so the callable has to outlive
    // its handle until the call returns. The first call gives 1; the second gives 0, where a
    // procedure still running would have given 2.
    FreeObjectInstance(Self);
    return LRESULT(++Calls);
  }));
  EXPECT_EQ(CallWindowProc(Self, nullptr, WM_USER, 0, 0), 1);
  EXPECT_EQ(CallWindowProc(Self, nullptr, WM_USER, 0, 0), 0);
}

TEST_F(Subclassing, APlainFunctionHasOneHandle) {
  EXPECT_EQ(WindowProcOf(DefWindowProc), WindowProcOf(DefWindowProc));
  // A handle made from a plain function is shared by those who ask for it, so freeing it is
  // ignored and the handle stays valid.
  FreeObjectInstance(WindowProcOf(DefWindowProc));
  EXPECT_TRUE(IsWindowProc(WindowProcOf(DefWindowProc))) << "never freed";
}

// A component that watches its form as a message-box translator does: when
// the form loses the activation to a new window, it takes that window over
// and relabels its enabled buttons whenever that window is activated.
class TBoxWatcher {
 public:
  // Both handles are bound to this object's address, so the watcher must stay in place while the
  // form uses them. The box's handle is made now but installed only when a box appears.
  explicit TBoxWatcher(HWND Form) : FForm(Form) {
    FFormInstance = MakeObjectInstance(this, &TBoxWatcher::FormWndProc);
    FBoxInstance = MakeObjectInstance(this, &TBoxWatcher::BoxWndProc);
    FOldFormProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(Form, GWL_WNDPROC, LONG_PTR(FFormInstance)));
  }
  // The form gets its old procedure back before the handles are freed. The box is not restored
  // here; BoxWndProc does that when the box is destroyed.
  ~TBoxWatcher() {
    SetWindowLongPtr(FForm, GWL_WNDPROC, LONG_PTR(FOldFormProc));
    FreeObjectInstance(FFormInstance);
    FreeObjectInstance(FBoxInstance);
  }
  HWND Box = nullptr;

 private:
  void FormWndProc(TMessage& Message) {
    Message.Result =
        CallWindowProc(FOldFormProc, FForm, Message.Msg, Message.WParam, Message.LParam);
    // With WA_INACTIVE, LParam holds the window being activated. FOldBoxProc doubles as the "box
    // taken" flag, so a second deactivation neither replaces the watched box nor saves
    // FBoxInstance as its own predecessor, which would make BoxWndProc call itself without end.
    if (Message.Msg == WM_ACTIVATE && Message.WParam == WA_INACTIVE && !FOldBoxProc) {
      Box = reinterpret_cast<HWND>(Message.LParam);
      FOldBoxProc =
          reinterpret_cast<WNDPROC>(SetWindowLongPtr(Box, GWL_WNDPROC, LONG_PTR(FBoxInstance)));
    }
  }
  void BoxWndProc(TMessage& Message) {
    Message.Result = CallWindowProc(FOldBoxProc, Box, Message.Msg, Message.WParam, Message.LParam);
    // WParam is not looked at, so losing the activation runs the pass too; a button that already
    // reads "&Ja" no longer matches.
    if (Message.Msg == WM_ACTIVATE) {
      EnumChildWindows(Box, [](HWND Wnd) {
        if (IsWindowEnabled(Wnd) && GetWindowText(Wnd) == "&Yes") SetWindowText(Wnd, "&Ja");
        return TRUE;
      });
    }
    // Restored last, because the call above still needed FOldBoxProc for this very message.
    // Clearing it lets FormWndProc take over the next box.
    if (Message.Msg == WM_DESTROY) {
      SetWindowLongPtr(Box, GWL_WNDPROC, LONG_PTR(FOldBoxProc));
      FOldBoxProc = nullptr;
    }
  }
  HWND FForm;
  WNDPROC FFormInstance, FBoxInstance;
  WNDPROC FOldFormProc = nullptr, FOldBoxProc = nullptr;
};

TEST_F(Subclassing, AnOwnerWatchingItsDeactivationTakesOverTheBoxItOpens) {
  HWND Form = MakeTopLevel("Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  TBoxWatcher Watcher(Form);
  // Created without WS_VISIBLE, so the activation moves only at ShowWindow, when the buttons to
  // relabel already exist.
  HWND Box = CreateWindowEx(WS_EX_DLGMODALFRAME, "#32770", "Confirm", WS_POPUP | WS_CAPTION, 50, 50,
                            200, 100, Form, nullptr, nullptr, nullptr);
  HWND Panel = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 60, Box, nullptr,
                              nullptr, nullptr);
  HWND Yes = CreateWindowEx(0, "Button", "&Yes", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, Panel,
                            reinterpret_cast<HMENU>(intptr_t(IDYES)), nullptr, nullptr);
  HWND DisabledYes = CreateWindowEx(0, "Button", "&Yes", WS_CHILD | WS_VISIBLE | WS_DISABLED, 80,
                                    10, 60, 20, Box, nullptr, nullptr, nullptr);
  // The form is told of its deactivation before the box is told of its activation. The watcher is
  // therefore installed in time to see the box's first WM_ACTIVATE and relabel within this one
  // call.
  ShowWindow(Box, SW_SHOW);
  EXPECT_EQ(Watcher.Box, Box);
  EXPECT_EQ(GetWindowText(Yes), "&Ja") << "nested buttons are reached";
  EXPECT_EQ(GetWindowText(DisabledYes), "&Yes") << "disabled buttons are left alone";
  DestroyWindow(Box);
  EXPECT_EQ(GetActiveWindow(), Form);
}

}  // namespace
