/*
 * Runs a test's queued actions at the moments the program waits for input. A session installs an
 * idle handler and a popup menu handler while it exists; the queueing functions add to the
 * innermost open session, and its handlers take actions off the front in order. Popup answers
 * share that queue with ordinary actions, so their relative order decides which handler may take
 * the next one. A failure goes to a reporter, and a failed action also empties the queue. Sessions
 * nest and must be destroyed in the reverse order of their creation.
 */
#include "platform/testkit/testkit_session.h"

#include "platform/backends/backend.h"

#include <iostream>

#include "platform/controls/win_control.h"
#include "platform/rtl/restore_on_exit.h"
#include "platform/testkit/menu_driver.h"
#include "platform/testkit/testkit_error.h"
#include "platform/testkit/user_input.h"
#include "platform/testkit/window_finder.h"
#include "platform/testkit/window_view.h"
#include "platform/windows/win_api.h"

namespace {

// Held in a function so that it exists on first use, which lets another file set a reporter while
// its own globals are being initialised, as testkit_gtest.h does.
TTestkitFailureReporter& DefaultReporter() {
  static TTestkitFailureReporter Reporter = [](const TTestkitFailure& Failure) {
    if (!Failure.File.empty()) std::cerr << Failure.File << ":" << Failure.Line << ": ";
    std::cerr << "testkit: " << Failure.Message << '\n';
  };
  return Reporter;
}

TTestkitSession*& CurrentSession() {
  static TTestkitSession* Session = nullptr;
  return Session;
}

String Place(const std::source_location& Where) {
  return String(Where.file_name()) + ":" + std::to_string(Where.line());
}

TTestkitSession& RequireSession(const String& What) {
  if (TTestkitSession* Session = TTestkitSession::Current()) return *Session;
  throw ETestkitError("Cannot queue " + What + ": no TTestkitSession is open");
}

void AddIdleAction(const String& Description, std::function<void()> Run,
                   const std::source_location& Where) {
  TTestkitSession& Session = RequireSession(Description);
  TTestkitSession::TAction Action;
  Action.Description = Description;
  Action.Run = std::move(Run);
  Action.Where = Where;
  Session.Add(std::move(Action));
}

void AddPopupAnswer(const String& Description, const String& Path,
                    const std::source_location& Where) {
  TTestkitSession& Session = RequireSession(Description);
  TTestkitSession::TAction Action;
  Action.Description = Description;
  Action.AnswersPopup = true;
  Action.PopupPath = Path;
  Action.Where = Where;
  Session.Add(std::move(Action));
}

}  // namespace

// Returns the reporter it replaces, so a caller can put it back. An empty one is accepted:
// sessions without a reporter of their own then only count failures.
TTestkitFailureReporter SetDefaultTestkitFailureReporter(TTestkitFailureReporter Reporter) {
  TTestkitFailureReporter Previous = std::move(DefaultReporter());
  DefaultReporter() = std::move(Reporter);
  return Previous;
}

// ---- The session --------------------------------------------------------------------------

TTestkitSession::TTestkitSession(TTestkitFailureReporter Reporter, std::source_location Where)
    : FReporter(std::move(Reporter)), FWhere(Where), FOuter(CurrentSession()) {
  CurrentSession() = this;
  FPreviousIdle = SetIdleHandler([this] { return Idle(); });
  FPreviousTrackPopup =
      SetTrackPopupMenuHandler([this](HMENU Menu, UINT Flags, int X, int Y, HWND Owner) {
        return TrackPopup(Menu, Flags, X, Y, Owner);
      });
}

TTestkitSession::~TTestkitSession() {
  // Puts back what the constructor found, handlers first, so that the reports below run with this
  // session no longer in charge.
  SetIdleHandler(std::move(FPreviousIdle));
  SetTrackPopupMenuHandler(std::move(FPreviousTrackPopup));
  CurrentSession() = FOuter;
  std::deque<TAction> Left = std::move(FActions);
  for (const TAction& Action : Left)
    Report("The queued action to " + Action.Description + " never ran", &Action.Where);
}

TTestkitSession* TTestkitSession::Current() {
  return CurrentSession();
}

void TTestkitSession::Add(TAction Action) {
  FActions.push_back(std::move(Action));
}

void TTestkitSession::Report(const String& Message, const std::source_location* Where) {
  ++FFailureCount;
  const std::source_location& Place = Where ? *Where : FWhere;
  TTestkitFailure Failure{Message, Place.file_name(), static_cast<int>(Place.line())};
  const TTestkitFailureReporter& Reporter = FReporter ? FReporter : DefaultReporter();
  if (Reporter) Reporter(Failure);
}

String TTestkitSession::DescribeWaitingLoop() const {
  HWND Active = GetActiveWindow();
  return "Active window: " + (Active ? DescribeWindow(Active) : String("none")) +
         ".\nTop-level windows:\n" + DescribeTopLevelWindows();
}

// The rest of the queue is dropped and listed in the same message, so one broken step gives one
// failure and later actions do not run in a state they did not expect.
void TTestkitSession::ReportDroppedAfter(const TAction& Failed, const String& Reason) {
  String Message = "The queued action to " + Failed.Description + " failed: " + Reason;
  if (!FActions.empty()) {
    Message += "\nDropped the " + std::to_string(FActions.size()) + " queued after it:";
    for (const TAction& Action : FActions)
      Message += "\n  " + Action.Description + " (" + Place(Action.Where) + ")";
    FActions.clear();
  }
  Report(Message, &Failed.Where);
}

// Turns what the action throws into a report, so that it does not pass through the message loop
// that called the handler. False means the rest of the queue was dropped.
bool TTestkitSession::RunAction(TAction& Action) {
  try {
    Action.Run();
    return true;
  } catch (const std::exception& E) {
    ReportDroppedAfter(Action, E.what());
  } catch (...) {
    ReportDroppedAfter(Action, "an exception that is not a std::exception");
  }
  return false;
}

// The action leaves the queue before it runs: it may open a nested loop that
// runs the next ones.
bool TTestkitSession::Idle() {
  if (!FActions.empty() && !FActions.front().AnswersPopup) {
    TAction Action = std::move(FActions.front());
    FActions.pop_front();
    return RunAction(Action);
  }
  // With nested sessions this is the outer one's handler, so an inner session with nothing to run
  // here lets the outer queue go on.
  if (FPreviousIdle && FPreviousIdle()) return true;
  if (FActions.empty()) {
    Report("A message loop is waiting for input, and no queued action is left to give it. " +
           DescribeWaitingLoop());
  } else {
    // An answer at the front stays queued, since only TrackPopup may take it.
    const TAction& Next = FActions.front();
    Report("A message loop is waiting for input while the next queued action, to " +
               Next.Description + " (" + Place(Next.Where) + "), waits for a popup menu. " +
               DescribeWaitingLoop(),
           &Next.Where);
  }
  return false;
}

// A popup menu runs a loop of its own: idle actions queued before its
// answer run inside it.
BOOL TTestkitSession::TrackPopup(HMENU Menu, UINT Flags, int X, int Y, HWND Owner) {
  TRestoreOnExit<HMENU> restore(FOpenPopupMenu, Menu);
  while (!FActions.empty() && !FActions.front().AnswersPopup) {
    TAction Action = std::move(FActions.front());
    FActions.pop_front();
    // The failure has already emptied the queue, so no answer is left and the menu closes without
    // a choice.
    if (!RunAction(Action)) return FALSE;
  }
  if (FActions.empty()) {
    // A real screen may let a person answer; headless, nothing ever will.
    if (FPreviousTrackPopup && CurrentBackend() != TBackendKind::Headless)
      return FPreviousTrackPopup(Menu, Flags, X, Y, Owner);
    Report("A popup menu opened with no choice queued for it. It holds:\n" + DescribeMenu(Menu));
    return FALSE;
  }
  // Taken off before the walk, because the messages sent to the owner may start a loop that looks
  // at the queue.
  TAction Answer = std::move(FActions.front());
  FActions.pop_front();
  UINT Id = 0;
  try {
    if (Answer.PopupPath.empty()) {
      DismissPopupMenu(Menu, Owner);
      return FALSE;
    }
    Id = ChoosePopupMenuItem(Menu, Owner, Answer.PopupPath);
  } catch (const std::exception& E) {
    ReportDroppedAfter(Answer, E.what());
    return FALSE;
  }
  // TPM_RETURNCMD hands the ID to the caller, so posting WM_COMMAND as well could run the command
  // twice.
  if (Flags & TPM_RETURNCMD) return BOOL(Id);
  if (!(Flags & TPM_NONOTIFY)) PostMessage(Owner, WM_COMMAND, MAKEWPARAM(WORD(Id), 0), 0);
  return TRUE;
}

// ---- Queueing -----------------------------------------------------------------------------

void Queue(std::function<void()> Action, std::source_location Where) {
  AddIdleAction("run a test action", std::move(Action), Where);
}

void QueueCheck(std::function<void(HWND ActiveWindow)> Check, std::source_location Where) {
  // The active window is looked up when the action runs, not when it is queued, so it can be a
  // dialog that opened in between.
  AddIdleAction(
      "check the active window", [Check = std::move(Check)] { Check(GetActiveWindow()); }, Where);
}

void QueueClick(const String& Text, std::source_location Where) {
  // Text is captured by copy, as the caller's string may be gone when the action runs.
  AddIdleAction(
      "click \"" + Text + "\"", [Text] { Click(FindChildByText(FindActiveWindow(), Text)); },
      Where);
}

void QueueType(const String& Text, std::source_location Where) {
  AddIdleAction(
      "type \"" + Text + "\"", [Text] { TypeText(Text); }, Where);
}

void QueueClose(std::source_location Where) {
  AddIdleAction(
      "close the active window",
      [] {
        HWND Active = FindActiveWindow();
        SendMessage(Active, WM_SYSCOMMAND, SC_CLOSE, 0);
        ProcessMessages();
      },
      Where);
}

void QueueClose(TModalResult Result, std::source_location Where) {
  AddIdleAction(
      "close the active window with the result " + std::to_string(Result),
      [Result] {
        HWND Active = FindActiveWindow();
        // A TCustomForm gets the result set on it directly. For any other window the child whose
        // ID equals Result is clicked, so 1 presses the button numbered 1.
        if (auto* Form = dynamic_cast<TCustomForm*>(FindControl(Active))) {
          Form->SetModalResult(Result);
          return;
        }
        Click(FindChildById(Active, Result));
      },
      Where);
}

void QueuePopupChoice(const String& Path, std::source_location Where) {
  // An empty path is how the queue marks a dismissal, so letting one through would close the menu
  // instead of choosing.
  if (Path.empty()) throw ETestkitError("QueuePopupChoice needs the text of an item");
  AddPopupAnswer("choose \"" + Path + "\" in a popup menu", Path, Where);
}

void QueuePopupDismiss(std::source_location Where) {
  AddPopupAnswer("close a popup menu without a choice", String(), Where);
}
