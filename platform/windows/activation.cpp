/*
 * Keeps three handles in the shared window manager state (active window, focus, capture) and sends
 * the messages that go with each change. Activation runs through ActivateWindow and focus changes
 * through SetFocusWindow; the public functions check their arguments and then call these two. A
 * message handler may itself activate, focus or destroy windows, so after a send the code looks
 * the records up again and compares the state before going on. A change made inside a handler wins
 * over the outer one.
 */
#include "platform/windows/activation.h"

#include <algorithm>

#include "platform/windows/message_queue.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_store.h"
#include "platform/windows/window_styles.h"

namespace {

TWindowManagerState& State() {
  return WindowManagerState();
}

bool CanActivate(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  return Window && IsTopLevel(*Window) && !Window->Destroying && (Window->Style & WS_VISIBLE) &&
         !(Window->Style & WS_DISABLED) && !(Window->ExStyle & WS_EX_NOACTIVATE);
}

// Walks up the parents and tests Root too. A chain that ends before it meets Root counts as not
// enabled.
bool IsEnabledUpTo(HWND Wnd, HWND Root) {
  for (TWindowRecord* Window = FindWindowRecord(Wnd); Window;
       Window = FindWindowRecord(Window->Parent)) {
    if (Window->Style & WS_DISABLED) return false;
    if (Window->Handle == Root) return true;
  }
  return false;
}

// Where the focus goes when Root is activated.
HWND FocusTargetOf(HWND Root) {
  TWindowRecord* Window = FindWindowRecord(Root);
  if (!Window) return nullptr;
  HWND Last = Window->LastFocus;
  // LastFocus may be out of date: the window can have been disabled or moved under another parent
  // since, so both are checked again before it gets the focus.
  if (Last && Last != Root && IsSelfOrDescendant(Last, Root) && IsEnabledUpTo(Last, Root))
    return Last;
  return Root;
}

HWND SetFocusWindow(HWND Wnd) {
  HWND Previous = State().Focus;
  if (Previous == Wnd) return Previous;
  // The state changes before any message goes out, so a handler that asks for the focus sees the
  // new one. LastFocus is stored on the top-level window for FocusTargetOf to find at the next
  // activation.
  State().Focus = Wnd;
  if (Wnd)
    if (TWindowRecord* Root = FindWindowRecord(RootOf(Wnd))) Root->LastFocus = Wnd;
  if (Previous && FindWindowRecord(Previous)) {
    SendMessage(Previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
    // The WM_KILLFOCUS handler moved the focus elsewhere. That nested call has sent its own
    // messages, so Wnd must not get a WM_SETFOCUS now.
    if (State().Focus != Wnd) return Previous;
  }
  if (Wnd && FindWindowRecord(Wnd)) {
    HWND Lost = FindWindowRecord(Previous) ? Previous : nullptr;
    SendMessage(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(Lost), 0);
  }
  return Previous;
}

// The activated window comes to the top with the windows it owns above it.
void RaiseWithOwned(HWND Wnd) {
  MoveInZOrder(Wnd, HWND_TOP);
  std::vector<HWND> Owned;
  for (HWND TopLevel : TopLevelWindows())
    if (TWindowRecord* Window = FindWindowRecord(TopLevel); Window && Window->Owner == Wnd)
      Owned.push_back(TopLevel);
  // Raising from the lowest to the highest keeps the order among the owned windows: with A above
  // B, B goes to the top and then A, giving A, B, Wnd.
  for (auto It = Owned.rbegin(); It != Owned.rend(); ++It) MoveInZOrder(*It, HWND_TOP);
}

}  // namespace

// True means that the change went through, or that Wnd was active already, in which case the focus
// stays as it is. ByMouse only selects the WM_ACTIVATE code.
bool ActivateWindow(HWND Wnd, bool MoveFocus, bool ByMouse) {
  HWND Previous = State().Active;
  if (Previous == Wnd) return true;
  if (Previous && FindWindowRecord(Previous)) {
    SendMessage(Previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, WORD(IsIconic(Previous))),
                reinterpret_cast<LPARAM>(Wnd));
    RequestRepaint(Previous);
    // The loser's handler activated something itself; this call stops and succeeds only if the
    // result happens to be Wnd.
    if (State().Active != Previous) return State().Active == Wnd;
  }
  // Wnd may have been destroyed while the loser handled its message; then nothing becomes active.
  if (Wnd && !FindWindowRecord(Wnd)) Wnd = nullptr;
  State().Active = Wnd;
  if (Wnd) {
    RaiseWithOwned(Wnd);
    HWND Lost = FindWindowRecord(Previous) ? Previous : nullptr;
    SendMessage(Wnd, WM_ACTIVATE,
                MAKEWPARAM(ByMouse ? WA_CLICKACTIVE : WA_ACTIVE, WORD(IsIconic(Wnd))),
                reinterpret_cast<LPARAM>(Lost));
    RequestRepaint(Wnd);
    if (State().Active != Wnd) return false;
  }
  // A focus already inside Wnd stays, so a choice made while handling WM_ACTIVATE is kept.
  if (MoveFocus) {
    HWND Focus = State().Focus;
    if (!Wnd) {
      if (Focus) SetFocusWindow(nullptr);
    } else if (!Focus || RootOf(Focus) != Wnd) {
      SetFocusWindow(FocusTargetOf(Wnd));
    }
  }
  return true;
}

void ActivateOtherWindow(HWND Leaving) {
  if (State().Active != Leaving) return;
  HWND Target = nullptr;
  if (TWindowRecord* Window = FindWindowRecord(Leaving); Window && CanActivate(Window->Owner))
    Target = Window->Owner;
  if (!Target) {
    std::vector<HWND> TopLevel = TopLevelWindows();
    // With the order A, B, C, D and B leaving, the rotation gives C, D, A, B; B comes last and is
    // skipped below.
    auto Position = std::find(TopLevel.begin(), TopLevel.end(), Leaving);
    // Below the leaving window first, then from the top down to it.
    std::rotate(TopLevel.begin(), Position == TopLevel.end() ? TopLevel.begin() : Position + 1,
                TopLevel.end());
    for (HWND Candidate : TopLevel) {
      TWindowRecord* Window = FindWindowRecord(Candidate);
      if (Candidate != Leaving && CanActivate(Candidate) && Window->Owner != Leaving) {
        Target = Candidate;
        break;
      }
    }
  }
  ActivateWindow(Target, true, false);
}

// Clears each reference to Wnd without sending messages, so that no stale handle stays in the
// state.
void ForgetWindowActivation(HWND Wnd) {
  TWindowManagerState& S = State();
  if (S.Active == Wnd) S.Active = nullptr;
  if (S.Focus == Wnd) S.Focus = nullptr;
  if (S.Capture == Wnd) S.Capture = nullptr;
  for (HWND TopLevel : TopLevelWindows())
    if (TWindowRecord* Window = FindWindowRecord(TopLevel); Window && Window->LastFocus == Wnd)
      Window->LastFocus = nullptr;
}

HWND GetActiveWindow() {
  return State().Active;
}

HWND SetActiveWindow(HWND Wnd) {
  HWND Previous = State().Active;
  if (Wnd) {
    TWindowRecord* Window = CheckWindow(Wnd);
    if (!Window) return nullptr;
    if (!IsTopLevel(*Window)) return Previous;
  }
  if (!ActivateWindow(Wnd, true, false)) return nullptr;
  return Previous;
}

HWND GetForegroundWindow() {
  return State().Active;
}

BOOL SetForegroundWindow(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window || !Window->Parent) return FALSE;
  return ActivateWindow(RootOf(Wnd), true, false) ? TRUE : FALSE;
}

HWND GetFocus() {
  return State().Focus;
}

HWND SetFocus(HWND Wnd) {
  if (!Wnd) return SetFocusWindow(nullptr);
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window || !Window->Parent) return nullptr;
  for (TWindowRecord* Each = Window; Each && Each->Parent; Each = FindWindowRecord(Each->Parent))
    if (Each->Style & (WS_MINIMIZE | WS_DISABLED)) return nullptr;
  HWND Root = RootOf(Wnd);
  if (Root != State().Active) {
    if (!ActivateWindow(Root, false, false)) return nullptr;
    // The activation handlers may have destroyed Wnd or activated another window.
    if (!FindWindowRecord(Wnd) || State().Active != Root) return nullptr;
  }
  return SetFocusWindow(Wnd);
}

HWND GetCapture() {
  return State().Capture;
}

HWND SetCapture(HWND Wnd) {
  if (Wnd && !CheckWindow(Wnd)) return nullptr;
  HWND Previous = State().Capture;
  State().Capture = Wnd;
  if (Previous && Previous != Wnd && FindWindowRecord(Previous))
    SendMessage(Previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Wnd));
  return Previous;
}

BOOL ReleaseCapture() {
  HWND Previous = State().Capture;
  State().Capture = nullptr;
  if (Previous && FindWindowRecord(Previous)) SendMessage(Previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
