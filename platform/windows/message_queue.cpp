/*
 * Keeps posted messages, a pending-quit flag and the idle handler in one static object, and builds
 * the send, post, peek, wait and dispatch calls on it. Sends bypass the queue and run the window
 * procedure at once, while posts wait until a loop pulls them out through TakePosted. Loops look
 * in a fixed order: posted messages, then the quit flag, then windows that need painting. When
 * nothing is left, WaitMessage hands control to the idle handler, which may bring in more work.
 */
#include "platform/windows/message_queue.h"

#include <algorithm>
#include <deque>

#include "platform/windows/def_window_proc.h"
#include "platform/windows/input_state.h"
#include "platform/windows/system_metrics.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_procs.h"
#include "platform/windows/window_store.h"

namespace {

// The filter of PeekMessage that asks for the thread's own messages.
HWND ThreadMessagesOnly() {
  return reinterpret_cast<HWND>(intptr_t(-1));
}

struct TMessageQueue {
  std::deque<MSG> Posted;
  // A flag, not a queued MSG: quit yields to matching posted messages, and repeated
  // PostQuitMessage calls merge, the last exit code winning.
  bool QuitPending = false;
  int QuitCode = 0;
  TIdleHandler IdleHandler;
};

TMessageQueue& Queue() {
  static TMessageQueue State;
  return State;
}

void Enqueue(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, bool First = false) {
  MSG Message;
  Message.hwnd = Wnd;
  Message.message = Msg;
  Message.wParam = WParam;
  Message.lParam = LParam;
  Message.time = GetTickCount();
  GetCursorPos(&Message.pt);
  if (First)
    Queue().Posted.push_front(Message);
  else
    Queue().Posted.push_back(Message);
}

// Both ends are inclusive. Min and Max of 0x000F pass WM_PAINT alone, but Min 0x0200 with Max 0
// passes nothing, as only a pair of zeros means no limit.
bool InRange(UINT Msg, UINT Min, UINT Max) {
  return (Min == 0 && Max == 0) || (Msg >= Min && Msg <= Max);
}

bool MatchesFilter(HWND Wnd, HWND Filter) {
  if (!Filter) return true;
  if (Filter == ThreadMessagesOnly()) return Wnd == nullptr;
  return Wnd && IsSelfOrDescendant(Wnd, Filter);
}

// Takes the oldest match and leaves Message untouched when there is none. The erase invalidates
// the iterator, so the loop has to end right after it.
bool TakePosted(MSG& Message, HWND Filter, UINT Min, UINT Max, bool Remove) {
  auto& Posted = Queue().Posted;
  for (auto It = Posted.begin(); It != Posted.end(); ++It) {
    if (!MatchesFilter(It->hwnd, Filter) || !InRange(It->message, Min, Max)) continue;
    Message = *It;
    if (Remove) Posted.erase(It);
    return true;
  }
  return false;
}

}  // namespace

LRESULT DeliverMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return 0;
  // Read before the call, and the record is not used afterwards, because the procedure may destroy
  // its own window.
  WNDPROC Procedure = Window->Proc;
  if (!IsWindowProc(Procedure)) return DefWindowProc(Wnd, Msg, WParam, LParam);
  return CallWindowProc(Procedure, Wnd, Msg, WParam, LParam);
}

// Compares handles exactly, so messages queued for child windows stay.
void PurgeQueuedMessages(HWND Wnd) {
  auto& Posted = Queue().Posted;
  Posted.erase(
      std::remove_if(Posted.begin(), Posted.end(), [Wnd](const MSG& M) { return M.hwnd == Wnd; }),
      Posted.end());
}

BOOL PostMessageFirst(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Wnd && !CheckWindow(Wnd)) return FALSE;
  Enqueue(Wnd, Msg, WParam, LParam, true);
  return TRUE;
}

// The idle handler survives a clear.
void ClearMessageQueue() {
  Queue().Posted.clear();
  Queue().QuitPending = false;
  Queue().QuitCode = 0;
}

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Wnd == HWND_BROADCAST) {
    // An earlier receiver may destroy a later window in the list, hence the fresh lookup before
    // each delivery.
    for (HWND TopLevel : TopLevelWindows())
      if (FindWindowRecord(TopLevel)) DeliverMessage(TopLevel, Msg, WParam, LParam);
    return 0;
  }
  return DeliverMessage(Wnd, Msg, WParam, LParam);
}

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Wnd == HWND_BROADCAST) {
    for (HWND TopLevel : TopLevelWindows()) Enqueue(TopLevel, Msg, WParam, LParam);
    return TRUE;
  }
  if (Wnd && !CheckWindow(Wnd)) return FALSE;
  Enqueue(Wnd, Msg, WParam, LParam);
  return TRUE;
}

void PostQuitMessage(int ExitCode) {
  Queue().QuitPending = true;
  Queue().QuitCode = ExitCode;
}

BOOL PeekMessage(MSG* Message, HWND Filter, UINT Min, UINT Max, UINT RemoveFlags) {
  if (!Message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (Filter && Filter != ThreadMessagesOnly() && !CheckWindow(Filter)) return FALSE;
  bool Remove = RemoveFlags & PM_REMOVE;
  if (TakePosted(*Message, Filter, Min, Max, Remove)) return TRUE;
  if (Queue().QuitPending) {
    *Message = MSG();
    Message->message = WM_QUIT;
    Message->wParam = WPARAM(Queue().QuitCode);
    Message->time = GetTickCount();
    // With PM_NOREMOVE the flag stays set and the next peek reports quit again.
    if (Remove) Queue().QuitPending = false;
    return TRUE;
  }
  // Made from the window's state, not taken from a queue, so PM_REMOVE has no effect: the same
  // WM_PAINT returns until the window no longer needs painting.
  if (Filter != ThreadMessagesOnly() && InRange(WM_PAINT, Min, Max)) {
    if (HWND Wnd = WindowNeedingPaint(Filter, {})) {
      *Message = MSG();
      Message->hwnd = Wnd;
      Message->message = WM_PAINT;
      Message->time = GetTickCount();
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessage(MSG* Message, HWND Filter, UINT Min, UINT Max) {
  for (;;) {
    if (PeekMessage(Message, Filter, Min, Max, PM_REMOVE)) return Message->message != WM_QUIT;
    // PeekMessage also returns FALSE for a null Message; without this test the loop would go on to
    // wait.
    if (!Message) return -1;
    if (!WaitMessage()) return -1;
  }
}

LRESULT DispatchMessage(const MSG* Message) {
  if (!Message || !Message->hwnd) return 0;
  if (!CheckWindow(Message->hwnd)) return 0;
  if (Message->message == WM_PAINT) return DispatchPaint(Message->hwnd);
  return DeliverMessage(Message->hwnd, Message->message, Message->wParam, Message->lParam);
}

bool HasPendingMessages() {
  return !Queue().Posted.empty() || Queue().QuitPending || WindowNeedingPaint(nullptr, {});
}

BOOL WaitMessage() {
  if (HasPendingMessages()) return TRUE;
  // A copy: the handler may replace itself while it runs.
  TIdleHandler Handler = Queue().IdleHandler;
  if (!Handler) return FALSE;
  return Handler() ? TRUE : FALSE;
}

TIdleHandler SetIdleHandler(TIdleHandler Handler) {
  TIdleHandler Previous = std::move(Queue().IdleHandler);
  Queue().IdleHandler = std::move(Handler);
  return Previous;
}

bool ProcessMessages() {
  // Windows already painted in this call are skipped, so one that stays invalid after its WM_PAINT
  // cannot keep the loop running forever.
  std::vector<HWND> Painted;
  for (;;) {
    MSG Message;
    if (TakePosted(Message, nullptr, 0, 0, true)) {
      TranslateMessage(&Message);
      DispatchMessage(&Message);
      continue;
    }
    if (Queue().QuitPending) return false;
    if (HWND Wnd = WindowNeedingPaint(nullptr, Painted)) {
      Painted.push_back(Wnd);
      DispatchPaint(Wnd);
      continue;
    }
    return true;
  }
}

bool RunModalLoop(HWND Owner, HWND Dialog, const std::function<bool()>& Finished) {
  for (;;) {
    if (Finished()) return true;
    if (!ProcessMessages()) return false;
    // Finished is asked again after each step that runs handlers, since any of them may close the
    // dialog; otherwise the loop would wait with nothing left to do.
    if (Finished()) return true;
    if (Owner && FindWindowRecord(Owner)) {
      SendEnterIdle(Owner, Dialog);
      if (Finished()) return true;
      // The WM_ENTERIDLE handler may have posted something, which is delivered before waiting.
      if (HasPendingMessages()) continue;
    }
    if (!WaitMessage()) return Finished();
  }
}

void SendEnterIdle(HWND Owner, HWND Source, WPARAM Reason) {
  SendMessage(Owner, WM_ENTERIDLE, Reason, reinterpret_cast<LPARAM>(Source));
}
