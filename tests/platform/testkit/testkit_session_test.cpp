/*
 * Exercises the session that answers modal windows from a queue of actions. A test builds a
 * dialog, opens a TTestkitSession, queues clicks, text or checks, and then calls ShowModal; the
 * actions run in order inside that call whenever the modal loop is idle. The tests also pin down
 * what happens when the queue runs dry, when an action fails and when actions are left over at the
 * end. Failures go to the reporter given to the session, or to Google Test if none was given.
 */
#include "platform/testkit/testkit_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "testkit_test_support.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;

class TestkitSessionTest : public testing::Test {
 protected:
  // The idle handler goes first, because one set by a test may refer to a dialog that is freed
  // next.
  void TearDown() override {
    SetIdleHandler(nullptr);
    for (TCustomForm* Dialog : Dialogs) Dialog->Free();
    DestroyAllWindows();
  }

  // A dialog with a button per result; pressing one ends the dialog with it.
  TCustomForm* MakeDialog(const String& Caption,
                          std::vector<std::pair<String, TModalResult>> Buttons) {
    // The dialog has no owner, so it is kept in Dialogs and freed in TearDown.
    auto* Dialog = TCustomForm::Create<TForm>(nullptr);
    Dialog->SetCaption(Caption);
    int X = 10;
    for (auto& [Text, Result] : Buttons) {
      auto* Button = new TProbe(Dialog);
      Button->SetCaption(Text);
      Button->SetLeft(X);
      Button->SetParent(Dialog);
      // The result is copied into the handler, since the handler runs long after the loop variable
      // is gone.
      Button->OnClick = [Dialog, Result = Result](TObject*) { Dialog->SetModalResult(Result); };
      // A probe is 60 wide, so steps of 70 leave a gap of 10 and no button covers another.
      X += 70;
    }
    Dialogs.push_back(Dialog);
    return Dialog;
  }

  // The returned reporter refers to the fixture, so a session using it must end before the fixture
  // does. A session local to the test body does.
  TTestkitFailureReporter Capture() {
    return [this](const TTestkitFailure& Failure) { Failures.push_back(Failure); };
  }

  std::vector<TCustomForm*> Dialogs;
  std::vector<TTestkitFailure> Failures;
};

TEST_F(TestkitSessionTest, AQueuedClickAnswersTheModalFormItWasQueuedFor) {
  TCustomForm* Dialog = MakeDialog("Confirm", {{"&Yes", mrYes}, {"&No", mrNo}});
  TTestkitSession Session;
  HWND SeenActive = nullptr;
  std::vector<String> SeenTexts;
  // This runs inside ShowModal, where the dialog is active. It stores what it sees for the
  // expectations that follow.
  QueueCheck([&](HWND Active) {
    SeenActive = Active;
    SeenTexts = VisibleChildTexts(Active);
  });
  QueueClick("&No");

  EXPECT_EQ(Dialog->ShowModal(), mrNo);
  EXPECT_EQ(SeenActive, Dialog->Handle());
  EXPECT_EQ(SeenTexts, (std::vector<String>{"&Yes", "&No"}));
  EXPECT_EQ(Session.PendingActions(), 0);
}

struct TCloseCase {
  const char* Name;
  // A function rather than a queued action, because queueing needs a session and none exists when
  // the parameters are created.
  std::function<void()> QueueIt;
  TModalResult Expected;
};

class QueueCloseTest : public TestkitSessionTest, public testing::WithParamInterface<TCloseCase> {};

TEST_P(QueueCloseTest, EndsTheModalFormWithItsResult) {
  TCustomForm* Dialog = MakeDialog("Confirm", {{"&Yes", mrYes}});
  TTestkitSession Session;
  GetParam().QueueIt();
  EXPECT_EQ(Dialog->ShowModal(), GetParam().Expected);
}

// The close box yields mrCancel, while an explicit result is passed through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Results, QueueCloseTest,
    testing::Values(TCloseCase{"CloseBox", [] { QueueClose(); }, mrCancel},
                    TCloseCase{"ModalResult", [] { QueueClose(mrRetry); }, mrRetry}),
    [](const testing::TestParamInfo<TCloseCase>& Info) { return String(Info.param.Name); });

TEST_F(TestkitSessionTest, QueuedTextReachesTheFocusedControlOfTheModalForm) {
  TCustomForm* Dialog = MakeDialog("Name", {{"&OK", mrOk}});
  auto* Edit = static_cast<TProbe*>(FindControl(FindChildByText(Dialog->Handle(), "&OK")));
  String Typed;
  Edit->OnKeyPress = [&](TObject*, char& Key) {
    // The "\n" of the queued text arrives as '\r', so it ends the dialog and is not added to
    // Typed.
    if (Key == '\r')
      Dialog->SetModalResult(mrOk);
    else
      Typed += Key;
  };
  Dialog->SetActiveControl(Edit);
  TTestkitSession Session;
  QueueType("Ann\n");

  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_EQ(Typed, "Ann");
}

TEST_F(TestkitSessionTest, AModalLoopWithNothingQueuedFailsAtOnceAndEnds) {
  TCustomForm* Dialog = MakeDialog("Left open", {{"&OK", mrOk}});
  TTestkitSession Session(Capture());
  // Has to stay directly below the session's declaration, because the failure is expected to name
  // that line.
  int SessionLine = __LINE__ - 1;

  // The loop is ended with mrCancel, so a forgotten answer cannot hang the test run.
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);

  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_THAT(Failures[0].Message, HasSubstr("no queued action is left"));
  EXPECT_THAT(Failures[0].Message, HasSubstr("Active window: TForm \"Left open\""));
  EXPECT_THAT(Failures[0].File, EndsWith("testkit_session_test.cpp"));
  EXPECT_EQ(Failures[0].Line, SessionLine);
  EXPECT_EQ(Session.FailureCount(), 1);
}

TEST_F(TestkitSessionTest, FailuresBecomeGoogleTestFailuresByDefault) {
  TCustomForm* Dialog = MakeDialog("Left open", {{"&OK", mrOk}});
  // The session takes no reporter here, so its failure reaches Google Test, and this macro expects
  // exactly one such failure with the given text.
  EXPECT_NONFATAL_FAILURE(
      {
        TTestkitSession Session;
        Dialog->ShowModal();
      },
      "no queued action is left");
}

TEST_F(TestkitSessionTest, ActionsThatNeverRanAreReportedWhereTheyWereQueued) {
  int QueuedLine = 0;
  {
    TTestkitSession Session(Capture());
    QueueClick("&Yes");
    QueuedLine = __LINE__ - 1;
  }
  // The session reports leftover actions when it goes out of scope, hence the inner block. The
  // failure names the line of the QueueClick call, not that of the session.
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].Message, "The queued action to click \"&Yes\" never ran");
  EXPECT_EQ(Failures[0].Line, QueuedLine);
}

TEST_F(TestkitSessionTest, AFailingActionEndsItsLoopAndDropsTheRest) {
  TCustomForm* Dialog = MakeDialog("Confirm", {{"&Yes", mrYes}});
  TTestkitSession Session(Capture());
  QueueClick("&Maybe");
  int FailingLine = __LINE__ - 1;
  // Never runs: the failed click ends the loop and drops this action. Had it run, ShowModal would
  // have returned mrOk.
  QueueClose(mrOk);

  EXPECT_EQ(Dialog->ShowModal(), mrCancel);

  ASSERT_EQ(Failures.size(), 1u);
  const String& Message = Failures[0].Message;
  EXPECT_THAT(Message, HasSubstr("click \"&Maybe\" failed: No window with the text \"&Maybe\""));
  EXPECT_THAT(Message, HasSubstr("TProbe \"&Yes\""));
  EXPECT_THAT(Message, HasSubstr("Dropped the 1 queued after it"));
  EXPECT_EQ(Failures[0].Line, FailingLine);
  EXPECT_EQ(Session.PendingActions(), 0);
}

TEST_F(TestkitSessionTest, NestedModalLoopsTakeTheNextActionsInOrder) {
  TCustomForm* Outer = MakeDialog("Outer", {{"&Yes", mrYes}, {"&Details", mrNone}});
  TCustomForm* Inner = MakeDialog("Inner", {{"&OK", mrOk}});
  TModalResult InnerResult = mrNone;
  // Replaces the handler MakeDialog installed, so the button opens the inner dialog and leaves the
  // outer one's result alone.
  FindControl(FindChildByText(Outer->Handle(), "&Details"))->OnClick = [&](TObject*) {
    InnerResult = Inner->ShowModal();
  };
  TTestkitSession Session;
  std::vector<String> Actives;
  auto NoteActive = [&](HWND Active) { Actives.push_back(GetWindowText(Active)); };
  // The check sees Outer, and the click on Details then starts the inner loop before returning.
  // That loop takes the next check and the click on OK from the same queue. The last check and
  // click go to Outer again.
  QueueCheck(NoteActive);
  QueueClick("Details");
  QueueCheck(NoteActive);
  QueueClick("OK");
  QueueCheck(NoteActive);
  QueueClick("Yes");

  EXPECT_EQ(Outer->ShowModal(), mrYes);
  EXPECT_EQ(InnerResult, mrOk);
  EXPECT_EQ(Actives, (std::vector<String>{"Outer", "Inner", "Outer"}));
}

// A window of a box that is not a form: its buttons note which one was pressed.
const char* const BoxButtonClass = "TestkitBoxButton";
// A global because the window procedure is a plain function with nowhere else to keep state. The
// test resets it before use.
int Pressed = 0;
LRESULT BoxButtonProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The box has the same window class as its buttons. It has no parent, so this test keeps a press
  // on the box itself from counting.
  if (Msg == WM_LBUTTONUP && GetParent(Wnd)) Pressed = GetDlgCtrlID(Wnd);
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

TEST_F(TestkitSessionTest, ABoxThatIsNotAFormIsClosedThroughTheButtonWithTheResultsId) {
  // A static local, so the class is registered once per process; registering the same name again
  // would fail when the test is repeated.
  static bool Registered = [] {
    WNDCLASS Class;
    Class.lpfnWndProc = WindowProcOf(&BoxButtonProc);
    Class.lpszClassName = BoxButtonClass;
    return RegisterClass(&Class) != 0;
  }();
  ASSERT_TRUE(Registered);
  Pressed = 0;
  HWND Box = CreateWindowEx(0, BoxButtonClass, "Question", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                            nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu argument carries the control id, which is how the button matching
  // mrNo can be found.
  for (int Id : {IDYES, IDNO})
    CreateWindowEx(0, BoxButtonClass, Id == IDYES ? "&Yes" : "&No", WS_CHILD | WS_VISIBLE,
                   Id == IDYES ? 10 : 100, 60, 80, 24, Box, reinterpret_cast<HMENU>(intptr_t(Id)),
                   nullptr, nullptr);
  TTestkitSession Session;
  QueueClose(mrNo);

  // The loop ends when the condition holds, that is, once a button's id has been stored.
  EXPECT_TRUE(RunModalLoop(nullptr, Box, [] { return Pressed != 0; }));
  EXPECT_EQ(Pressed, IDNO);
}

TEST_F(TestkitSessionTest, AnIdleHandlerItReplacedStillRunsWhenNothingIsQueued) {
  TCustomForm* Dialog = MakeDialog("Backend", {{"&OK", mrOk}});
  int BackendCalls = 0;
  // Set before the session starts, so the session finds it in place and takes over from it.
  SetIdleHandler([&] {
    ++BackendCalls;
    Dialog->SetModalResult(mrIgnore);
    return true;
  });
  {
    TTestkitSession Session(Capture());
    QueueCheck([&](HWND) { EXPECT_EQ(BackendCalls, 0) << "queued actions come first"; });
    // The queued check runs while the count is still 0. With the queue empty, the earlier handler
    // is called and ends the dialog, so no failure is reported.
    EXPECT_EQ(Dialog->ShowModal(), mrIgnore);
  }
  EXPECT_TRUE(Failures.empty());
  // Setting a handler returns the one in force, which after the session is the original again.
  // Calling it by hand brings the count from 1 to 2.
  TIdleHandler Restored = SetIdleHandler(nullptr);
  ASSERT_TRUE(Restored);
  Restored();
  EXPECT_EQ(BackendCalls, 2);
}

TEST_F(TestkitSessionTest, QueueingNeedsASession) {
  EXPECT_THROW(QueueClick("&Yes"), ETestkitError);
  EXPECT_EQ(TTestkitSession::Current(), nullptr);
}

}  // namespace
