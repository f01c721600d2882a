#pragma once
// Sending and posting messages, and the message loop.
//
// SendMessage calls the window's procedure at once and returns its result;
// it may be re-entered from inside a procedure. PostMessage queues; a posted
// message reaches its window only when a loop pumps (ProcessMessages,
// GetMessage + DispatchMessage), never inside the call that posted it.
// WM_PAINT is not queued: a loop makes one for a visible window with an
// update region when no posted message is left, as WM_QUIT is made after
// PostQuitMessage.
//
// In a headless program nothing arrives while a loop waits, so waiting calls
// the idle handler instead (see SetIdleHandler): the testkit runs the next
// scripted action there, or fails the test.

#include <functional>

#include "platform/windows/messages.h"

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// 0 (and ERROR_INVALID_WINDOW_HANDLE) for a window that does not exist.
// HWND_BROADCAST sends to every top-level window in z-order and returns 0.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// A null window posts a message of the thread (MSG.hwnd null, which
// DispatchMessage does not deliver); HWND_BROADCAST posts one message to
// each top-level window. FALSE (ERROR_INVALID_WINDOW_HANDLE) for a window
// that does not exist. Messages queued for a window leave the queue when it
// is destroyed.
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
void PostQuitMessage(int ExitCode);

// Filter is null (every message), (HWND)-1 (thread messages only) or a
// window (its messages and its descendants'). Min and Max limit the message
// numbers unless both are 0. WM_QUIT comes whatever the filter.
BOOL PeekMessage(MSG* Message, HWND Filter, UINT Min, UINT Max, UINT RemoveFlags);
// FALSE for WM_QUIT, TRUE for any other message, and -1 when the queue is
// empty and the idle handler says nothing will come: loop while it is > 0.
BOOL GetMessage(MSG* Message, HWND Filter, UINT Min, UINT Max);
// Delivers to the message's window; 0 for thread messages and gone windows.
LRESULT DispatchMessage(const MSG* Message);

// True when a posted message, WM_QUIT or a WM_PAINT is waiting.
bool HasPendingMessages();
// Returns TRUE at once when a message is waiting; otherwise runs the idle
// handler and returns what it says. FALSE without a handler.
BOOL WaitMessage();

// Runs when a loop has nothing to deliver. It returns true when it did
// something (ran an action, received input) and the loop should look again,
// false when nothing can ever arrive. Returns the handler it replaced.
using TIdleHandler = std::function<bool()>;
TIdleHandler SetIdleHandler(TIdleHandler Handler);

// Delivers every waiting message, WM_PAINT included, and returns when none
// is left. Returns false, leaving WM_QUIT pending for the outermost loop,
// when a quit was posted. Each window gets at most one WM_PAINT per call.
bool ProcessMessages();

// The nested loop of a modal window: until Finished() is true it delivers
// messages; whenever the queue runs dry it sends WM_ENTERIDLE to Owner (if
// given) and then waits (WaitMessage). True when Finished() became true;
// false when a quit was posted (it stays pending) or the idle handler said
// nothing will come.
bool RunModalLoop(HWND Owner, HWND Dialog, const std::function<bool()>& Finished);
// WM_ENTERIDLE with the kind of modal loop and the window that runs it.
void SendEnterIdle(HWND Owner, HWND Source, WPARAM Reason = MSGF_DIALOGBOX);
