/*
 * Exercises the message queue and the loops that empty it: sent and posted messages, broadcasts,
 * filters, painting, quitting, idling and key translation. SendMessage runs the window procedure
 * at once, while PostMessage only queues, and a queued message waits until ProcessMessages or
 * another loop takes it. Tests watch deliveries through the fixture's log, narrowed by Watch, or
 * through a procedure of their own made with MakeObjectInstance. Painting and quitting wait for
 * posted messages to go first, and an idle handler runs when the queue has nothing left.
 */
#include <algorithm>

#include "window_test_support.h"

namespace {

using MessageQueue = WindowTest;

TEST_F(MessageQueue, APostedMessageArrivesOnlyWhenTheLoopPumpsAfterTheSenderReturned) {
  HWND Window = MakeTopLevel("W");
  std::vector<String> Events;
  WNDPROC Procedure = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M == WM_USER) {
      // Posted before the event is recorded on purpose: if posting delivered at once, "posted
      // arrived" would come ahead of "sent handled".
      PostMessage(W, WM_USER + 1, 0, 0);
      Events.push_back("sent handled");
    }
    if (M == WM_USER + 1) Events.push_back("posted arrived");
    return DefWindowProc(W, M, P, L);
  }));
  SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  SendMessage(Window, WM_USER, 0, 0);
  Events.push_back("sender returned");
  EXPECT_TRUE(ProcessMessages());
  EXPECT_EQ(Events, (std::vector<String>{"sent handled", "sender returned", "posted arrived"}));
  FreeObjectInstance(Procedure);
}

TEST_F(MessageQueue, SendMessageIsReentrant) {
  HWND Window = MakeTopLevel("W");
  int Depth = 0, Deepest = 0;
  WNDPROC Procedure = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M != WM_USER) return DefWindowProc(W, M, P, L);
    Deepest = std::max(Deepest, ++Depth);
    // Each level adds one to the result of the level below. Starting with P = 4 the calls run
    // through 4, 3, 2, 1 and 0, which makes five levels and the result 5.
    LRESULT Result = P == 0 ? 1 : 1 + SendMessage(W, WM_USER, P - 1, 0);
    --Depth;
    return Result;
  }));
  SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  EXPECT_EQ(SendMessage(Window, WM_USER, 4, 0), 5);
  EXPECT_EQ(Deepest, 5);
  FreeObjectInstance(Procedure);
}

TEST_F(MessageQueue, MessagesInTheLoopKeepTheirPostingOrder) {
  HWND Window = MakeTopLevel("W");
  Watch({WM_USER, WM_USER + 1, WM_USER + 2});
  // The numbers are deliberately out of order, so that delivery sorted by message number would
  // fail the test.
  for (UINT Msg : {WM_USER + 2, WM_USER, WM_USER + 1}) PostMessage(Window, Msg, 0, 0);
  EXPECT_TRUE(TakeLog().empty());
  ProcessMessages();
  EXPECT_EQ(TakeMessages(Window), (std::vector<UINT>{WM_USER + 2, WM_USER, WM_USER + 1}));
}

// Selects whether the broadcast is posted and waits for the loop, or is sent and handled before
// the call returns.
struct TBroadcastCase {
  const char* Name;
  bool Post;
};

TEST_F(MessageQueue, BroadcastReachesEveryTopLevelWindowButNoChild) {
  for (const TBroadcastCase& Case :
       {TBroadcastCase{"posted", true}, TBroadcastCase{"sent", false}}) {
    SCOPED_TRACE(Case.Name);
    // The three top-level windows differ in visibility and ownership, neither of which may keep a
    // broadcast away.
    HWND Shown = MakeTopLevel("Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND Hidden = MakeTopLevel("Hidden");
    HWND Owned = MakeTopLevel("Owned", WS_POPUP, Shown);
    HWND Child = MakeChild(Shown, 1);
    Watch({WM_WININICHANGE});
    // Only the address of the text travels in LParam, so the text must stay alive until the
    // message has been delivered and the log has been read.
    static const char Section[] = "intl";
    if (Case.Post) {
      EXPECT_TRUE(
          PostMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(Section)));
      EXPECT_TRUE(TakeLog().empty());
      ProcessMessages();
    } else {
      SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(Section));
    }
    std::vector<HWND> Reached;
    for (const TLogEntry& E : TakeLog()) {
      Reached.push_back(E.Wnd);
      EXPECT_STREQ(reinterpret_cast<const char*>(E.LParam), "intl");
    }
    // The order in which the windows are reached is not part of the check, so both lists are
    // sorted.
    std::sort(Reached.begin(), Reached.end());
    std::vector<HWND> Expected{Shown, Hidden, Owned};
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Reached, Expected);
    EXPECT_EQ(std::count(Reached.begin(), Reached.end(), Child), 0);
    Watch({});
    DestroyAllWindows();
  }
}

TEST_F(MessageQueue, PostingToAGoneWindowFailsAndItsQueuedMessagesAreDropped) {
  HWND Window = MakeTopLevel("W");
  Watch({WM_USER});
  // The post succeeds because the window still exists; destroying it afterwards drops the message
  // without an error.
  EXPECT_TRUE(PostMessage(Window, WM_USER, 0, 0));
  DestroyWindow(Window);
  ProcessMessages();
  EXPECT_TRUE(TakeLog().empty());
  SetLastError(0);
  EXPECT_FALSE(PostMessage(Window, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessage(Window, WM_USER, 0, 0), 0);
}

TEST_F(MessageQueue, ThreadMessagesAreQueuedButNotDispatched) {
  EXPECT_TRUE(PostMessage(nullptr, WM_USER + 5, 3, 4));
  MSG Message;
  ASSERT_TRUE(PeekMessage(&Message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(Message.hwnd, nullptr);
  EXPECT_EQ(Message.message, WM_USER + 5);
  EXPECT_EQ(Message.wParam, 3u);
  // Without a window there is no procedure to call, so dispatching does nothing and returns 0. A
  // loop has to handle thread messages itself.
  EXPECT_EQ(DispatchMessage(&Message), 0);
  EXPECT_FALSE(PeekMessage(&Message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, PeekMessageFiltersByWindowAndRange) {
  HWND First = MakeTopLevel("First"), Second = MakeTopLevel("Second");
  HWND Child = MakeChild(Second, 1);
  PostMessage(First, WM_USER, 0, 0);
  PostMessage(Child, WM_USER + 1, 0, 0);
  PostMessage(Second, WM_USER + 2, 0, 0);
  MSG Message;
  // PM_NOREMOVE leaves the message queued. The child's message was posted before Second's own, so
  // it is the one found.
  ASSERT_TRUE(PeekMessage(&Message, Second, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(Message.hwnd, Child) << "a window's filter takes its children's messages";
  // Both ends of the range are inclusive, so this picks the one message and passes over the two
  // older ones. They keep their order, and First's is next.
  ASSERT_TRUE(PeekMessage(&Message, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(Message.hwnd, Second);
  ASSERT_TRUE(PeekMessage(&Message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(Message.hwnd, First);
}

TEST_F(MessageQueue, PaintComesAfterPostedMessagesAndOnlyForVisibleWindows) {
  HWND Shown = MakeTopLevel("Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Hidden = MakeTopLevel("Hidden");
  // Takes care of the painting due after creation, so that only the invalidation below is counted.
  ProcessMessages();
  Watch({WM_PAINT, WM_USER});
  InvalidateRect(Shown, nullptr, TRUE);
  InvalidateRect(Hidden, nullptr, TRUE);
  PostMessage(Shown, WM_USER, 0, 0);
  EXPECT_TRUE(TakeLog().empty()) << "nothing is painted before the loop runs";
  ProcessMessages();
  EXPECT_EQ(TakeMessages(Shown), (std::vector<UINT>{WM_USER, WM_PAINT}));
  RECT Update;
  EXPECT_FALSE(GetUpdateRect(Shown, &Update, FALSE)) << "the default handling validated it";
  EXPECT_TRUE(GetUpdateRect(Hidden, &Update, FALSE)) << "a hidden window keeps its region";
  // Nothing is invalidated again by the test: becoming visible is enough for the pending region to
  // be painted by the next loop.
  ShowWindow(Hidden, SW_SHOWNA);
  ProcessMessages();
  EXPECT_EQ(TakeMessages(Hidden), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(MessageQueue, UpdateRegionsGrowAndBeginPaintTakesThem) {
  HWND Window = MakeTopLevel("W", WS_POPUP | WS_VISIBLE);
  ProcessMessages();
  RECT First = Rect(10, 10, 20, 20), Second = Rect(30, 5, 40, 15);
  InvalidateRect(Window, &First, FALSE);
  InvalidateRect(Window, &Second, TRUE);
  RECT Update;
  ASSERT_TRUE(GetUpdateRect(Window, &Update, FALSE));
  // The region is kept as the smallest rectangle around both: left 10 and bottom 20 from the
  // first, top 5 and right 40 from the second.
  EXPECT_EQ(Update, Rect(10, 5, 40, 20));
  BOOL Erase = FALSE;
  EXPECT_TRUE(TakeUpdateRegion(Window, &Update, &Erase));
  // One request to erase is enough; the earlier FALSE does not cancel it.
  EXPECT_TRUE(Erase);
  EXPECT_FALSE(GetUpdateRect(Window, nullptr, FALSE));
}

TEST_F(MessageQueue,
       APaintHandlerThatDoesNotValidateIsNotCalledForeverAndUpdateWindowPaintsAtOnce) {
  HWND Window = MakeTopLevel("W", WS_POPUP | WS_VISIBLE);
  ProcessMessages();
  int Paints = 0;
  WNDPROC Lazy = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    // Returning without validating leaves the update region in place. ProcessMessages must still
    // finish after one call, or it would never return.
    if (M != WM_PAINT) return DefWindowProc(W, M, P, L);
    ++Paints;
    return LRESULT(0);
  }));
  SetWindowLongPtr(Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Lazy));
  InvalidateRect(Window, nullptr, FALSE);
  ProcessMessages();
  EXPECT_EQ(Paints, 1);
  InvalidateRect(Window, nullptr, FALSE);
  // UpdateWindow calls the procedure directly, so the count rises without a loop running.
  UpdateWindow(Window);
  EXPECT_EQ(Paints, 2);
  FreeObjectInstance(Lazy);
}

TEST_F(MessageQueue, DefaultPaintGoesToTheInstalledHandler) {
  HWND Window = MakeTopLevel("W", WS_POPUP | WS_VISIBLE);
  ProcessMessages();
  std::vector<HWND> Painted;
  TPaintHandler Previous = SetDefaultPaintHandler([&](HWND W, UINT M, WPARAM, LPARAM) {
    if (M == WM_PAINT) {
      Painted.push_back(W);
      // The handler takes the place of the default painting, so it must clear the update region
      // itself.
      TakeUpdateRegion(W, nullptr, nullptr);
    }
    return LRESULT(0);
  });
  std::vector<HWND> Repaints;
  TRepaintHandler PreviousRepaint = SetRepaintHandler([&](HWND W) { Repaints.push_back(W); });
  HWND Child = MakeChild(Window, 1);
  InvalidateRect(Child, nullptr, TRUE);
  EXPECT_FALSE(Repaints.empty());
  EXPECT_EQ(Repaints.back(), Window) << "the backend hears of the top-level window";
  ProcessMessages();
  EXPECT_EQ(Painted, (std::vector<HWND>{Child}));
  // Both handlers refer to vectors local to this test, so the previous ones are put back before it
  // ends.
  SetDefaultPaintHandler(Previous);
  SetRepaintHandler(PreviousRepaint);
}

TEST_F(MessageQueue, QuitIsLeftForTheOutermostLoop) {
  HWND Window = MakeTopLevel("W");
  PostMessage(Window, WM_USER, 0, 0);
  PostQuitMessage(3);
  Watch({WM_USER});
  // False reports that a quit request was met. It stays queued, so an inner loop can end while the
  // outer GetMessage still receives the WM_QUIT with its exit code.
  EXPECT_FALSE(ProcessMessages());
  EXPECT_EQ(TakeMessages(Window), (std::vector<UINT>{WM_USER})) << "posted messages come first";
  MSG Message;
  EXPECT_EQ(GetMessage(&Message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(Message.message, WM_QUIT);
  EXPECT_EQ(Message.wParam, 3u);
  // GetMessage has used up the quit request, so the queue is back to normal.
  EXPECT_TRUE(ProcessMessages());
}

TEST_F(MessageQueue, WaitingWithNothingToComeFailsAtOnce) {
  MSG Message;
  // Blocking here would hang the program, so an empty queue that nothing can fill is reported as
  // -1 instead.
  EXPECT_EQ(GetMessage(&Message, nullptr, 0, 0), -1) << "no idle handler: nothing can arrive";
  int IdleCalls = 0;
  SetIdleHandler([&] {
    // True tells the waiting loop to look at the queue again, false that no more is coming. The
    // first GetMessage makes call 1 and gets the posted message; the second makes call 2 and gives
    // up with -1.
    if (++IdleCalls > 1) return false;
    PostMessage(nullptr, WM_USER, 0, 0);
    return true;
  });
  EXPECT_EQ(GetMessage(&Message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(Message.message, WM_USER);
  EXPECT_EQ(GetMessage(&Message, nullptr, 0, 0), -1);
  EXPECT_EQ(IdleCalls, 2);
}

TEST_F(MessageQueue, AModalLoopRunsTheIdleActionsAndTellsTheOwnerItIsIdle) {
  HWND Owner = MakeTopLevel("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND Dialog = CreateWindowEx(0, "#32770", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100,
                               80, Owner, nullptr, nullptr, nullptr);
  HWND Cancel = CreateWindowEx(0, "Button", "Cancel", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, Dialog,
                               reinterpret_cast<HMENU>(intptr_t(IDCANCEL)), nullptr, nullptr);
  bool Done = false;
  // The dialog ends when its Cancel button reports a click.
  WNDPROC DialogProc = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M == WM_COMMAND && LOWORD(P) == IDCANCEL) Done = true;
    return DefDlgProc(W, M, P, L);
  }));
  SetWindowLongPtr(Dialog, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DialogProc));
  Watch({WM_ENTERIDLE});
  SetIdleHandler([&] {
    // The click travels the whole way: the loop dispatches it to the button, the button sends
    // WM_COMMAND to the dialog, DialogProc sets Done, and the loop ends at its next check.
    PostMessage(Cancel, BM_CLICK, 0, 0);
    return true;
  });
  EXPECT_TRUE(RunModalLoop(Owner, Dialog, [&] { return Done; }));
  std::vector<TLogEntry> Idle = TakeLog();
  ASSERT_FALSE(Idle.empty());
  // The message goes to the owner, not to the dialog, and names the dialog in LParam.
  EXPECT_EQ(Idle.front(), (TLogEntry{Owner, WM_ENTERIDLE, MSGF_DIALOGBOX, AsLParam(Dialog)}));

  Done = false;
  // With no click posted Done stays false, so only the idle handler's false can end this second
  // run.
  SetIdleHandler([] { return false; });
  EXPECT_FALSE(RunModalLoop(Owner, Dialog, [&] { return Done; }))
      << "nothing left to do ends the loop";
  FreeObjectInstance(DialogProc);
}

TEST_F(MessageQueue, AKeyPressBecomesACharacterBeforeTheKeyIsReleased) {
  HWND Window = MakeTopLevel("W");
  Watch({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  // The key state is read when the loop translates the key, not when it is posted, so Shift has to
  // stay down until ProcessMessages has returned.
  SetInputKeyState(VK_LSHIFT, true);
  PostMessage(Window, WM_KEYDOWN, 'A', 0);
  PostMessage(Window, WM_KEYUP, 'A', 0);
  ProcessMessages();
  SetInputKeyState(VK_LSHIFT, false);
  PostMessage(Window, WM_KEYDOWN, '1', 0);
  PostMessage(Window, WM_KEYDOWN, VK_SHIFT, 0);
  ProcessMessages();
  std::vector<std::pair<UINT, WPARAM>> Keys;
  for (const TLogEntry& E : TakeLog()) Keys.push_back({E.Msg, E.WParam});
  // WM_CHAR comes between press and release although WM_KEYUP was queued before it was made. Shift
  // gives the capital 'A', the digit comes without it, and the Shift key itself produces no
  // character.
  EXPECT_EQ(Keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'},
                                                        {WM_CHAR, 'A'},
                                                        {WM_KEYUP, 'A'},
                                                        {WM_KEYDOWN, '1'},
                                                        {WM_CHAR, '1'},
                                                        {WM_KEYDOWN, VK_SHIFT}}));
}

}  // namespace
