#pragma once
// Scripted actions for nested message loops. A test queues what a person
// will do ("click &Yes") before it calls the code that opens a modal form,
// message box or popup menu; the loop runs the actions one by one, each
// when it has nothing else to do. A loop that waits with nothing queued
// would wait forever in a headless program: the session reports a failure
// naming the windows left open and ends the loop (RunModalLoop returns
// false, so ShowModal returns mrCancel).
//
//   TTestkitSession Session;
//   QueueClick("&Yes");
//   EXPECT_EQ(Form->ShowModal(), mrYes);
//
// The Queue functions need a session alive; they raise ETestkitError
// otherwise. An action that raises is reported with the place that queued
// it, the rest of the queue is dropped (it would only fail in turn), and the
// loop that ran it ends.

#include <deque>
#include <functional>
#include <source_location>

#include "platform/controls/forms.h"
#include "platform/rtl/types.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/rtl/win_types.h"

struct TTestkitFailure {
  String Message;
  // Where the test queued the action or opened the session; empty when unknown.
  String File;
  int Line = 0;
};

using TTestkitFailureReporter = std::function<void(const TTestkitFailure&)>;
// The reporter of sessions made without one; at first it writes to standard
// error. testkit_gtest.h makes failures GoogleTest failures. Returns the
// reporter it replaced.
TTestkitFailureReporter SetDefaultTestkitFailureReporter(TTestkitFailureReporter Reporter);

// Installs the testkit's idle handler and popup-menu handler for its
// lifetime, chained to the ones it replaces: a backend's handler still runs
// whenever nothing is queued. At its end it reports every action that never
// ran. Sessions nest; the Queue functions add to the innermost.
class TTestkitSession {
 public:
  explicit TTestkitSession(TTestkitFailureReporter Reporter = {},
                           std::source_location Where = std::source_location::current());
  ~TTestkitSession();
  TTestkitSession(const TTestkitSession&) = delete;
  TTestkitSession& operator=(const TTestkitSession&) = delete;

  static TTestkitSession* Current();

  // Actions queued and not yet run.
  int PendingActions() const { return static_cast<int>(FActions.size()); }
  int FailureCount() const { return FFailureCount; }
  // The popup menu being answered now (while a queued action runs inside
  // it), else null.
  HMENU OpenPopupMenu() const { return FOpenPopupMenu; }

  // For the Queue functions. An idle action runs when a loop idles; a popup
  // answer (PopupPath, or a dismissal) waits for a popup menu to open.
  struct TAction {
    String Description;
    std::function<void()> Run;
    bool AnswersPopup = false;
    String PopupPath;  // empty: close the popup without a choice
    std::source_location Where;
  };
  void Add(TAction Action);
  void Report(const String& Message, const std::source_location* Where = nullptr);

 private:
  bool Idle();
  BOOL TrackPopup(HMENU Menu, UINT Flags, int X, int Y, HWND Owner);
  // Runs one idle action; false (after reporting) when it raised.
  bool RunAction(TAction& Action);
  void ReportDroppedAfter(const TAction& Failed, const String& Reason);
  String DescribeWaitingLoop() const;

  TTestkitFailureReporter FReporter;
  std::source_location FWhere;
  std::deque<TAction> FActions;
  TIdleHandler FPreviousIdle;
  TTrackPopupMenuHandler FPreviousTrackPopup;
  TTestkitSession* FOuter = nullptr;
  HMENU FOpenPopupMenu = nullptr;
  int FFailureCount = 0;
};

// Runs Action when a loop idles.
void Queue(std::function<void()> Action,
           std::source_location Where = std::source_location::current());
// Runs Check with the active window (null when none) when a loop idles:
// for reading a box's texts while it is open.
void QueueCheck(std::function<void(HWND ActiveWindow)> Check,
                std::source_location Where = std::source_location::current());
// Clicks the window with that text in the active window (see FindChildByText).
void QueueClick(const String& Text, std::source_location Where = std::source_location::current());
// Types into the window that has the focus.
void QueueType(const String& Text, std::source_location Where = std::source_location::current());
// Closes the active window as a person does with its close box (SC_CLOSE).
void QueueClose(std::source_location Where = std::source_location::current());
// Ends the active window with a result: a form gets it as its ModalResult;
// another window (a message box) gets the click of its button whose control
// ID is the result (mrYes is IDYES).
void QueueClose(TModalResult Result, std::source_location Where = std::source_location::current());
// Answers the next popup menu (TrackPopupMenu) with the item at Path
// ("Test 2", or "Sort|By name" in a submenu).
void QueuePopupChoice(const String& Path,
                      std::source_location Where = std::source_location::current());
// Closes the next popup menu without a choice, as Escape does.
void QueuePopupDismiss(std::source_location Where = std::source_location::current());
