// SetWindowPos and ShowWindow: the two ways a window moves, resizes, changes
// its place in the z-order or its visibility, with their messages.

#include <algorithm>

#include "platform/windows/activation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_store.h"

namespace {

// Only the top-left corner counts here, so a window that grows to the right or downwards stays in
// the same place. {10, 10, 50, 50} and {10, 10, 90, 50} agree in place and differ in size.
bool SamePlace(const RECT& A, const RECT& B) {
  return A.left == B.left && A.top == B.top;
}

bool SameSize(const RECT& A, const RECT& B) {
  return A.Width() == B.Width() && A.Height() == B.Height();
}

// Invalidation after a change: what the window now shows and what it uncovered.
void Repaint(HWND Wnd, const RECT& OldRect, bool WasVisible, UINT Flags) {
  // The record is used without a null check, so the caller must hold a live window and must not
  // have sent a message since it last looked it up.
  TWindowRecord* Window = FindWindowRecord(Wnd);
  bool Visible = Window->Style & WS_VISIBLE;
  // PositionWindow adds the SWP_NO flags for whatever stayed as it was, so a request that changes
  // nothing is not counted as a change here.
  bool Changed = !(Flags & SWP_NOMOVE) || !(Flags & SWP_NOSIZE) || !(Flags & SWP_NOZORDER) ||
                 (Flags & SWP_FRAMECHANGED);
  if (Visible && (Changed || !WasVisible)) InvalidateWholeTree(Wnd, true);
  // The old rectangle is in the parent's client coordinates and can go to the parent as it is.
  // Top-level windows are left out, because their parent is the desktop.
  if (WasVisible && (!Visible || Changed) && !IsTopLevel(*Window)) {
    RECT Uncovered = OldRect;
    AddUpdateRect(Window->Parent, &Uncovered, true);
  }
  if (Flags & SWP_FRAMECHANGED) RequestRepaint(Wnd);
}

// A hidden window gives up the activation, and the focus goes to its parent.
void LeaveHiddenWindow(HWND Wnd) {
  // The activation moves first, which can shift the focus or destroy windows. That is why the
  // record and the focus are read only afterwards.
  if (GetActiveWindow() == Wnd) ActivateOtherWindow(Wnd);
  TWindowRecord* Window = FindWindowRecord(Wnd);
  HWND Focus = GetFocus();
  // A focus outside the hidden window and its descendants is left alone.
  if (!Window || !Focus || !IsSelfOrDescendant(Focus, Wnd)) return;
  SetFocus(IsTopLevel(*Window) ? nullptr : Window->Parent);
}

// SetWindowPos; ShowWindow passes the client rectangle from before it
// changed the minimized or maximized state, so that the change is reported.
BOOL PositionWindow(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags,
                    const RECT* ClientBefore) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (!Window->Parent) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  bool WasVisible = Window->Style & WS_VISIBLE;
  // The handler of WM_WINDOWPOSCHANGING gets a pointer to this structure and may edit it, so the
  // code after the message reads Position and not the parameters. The two client flags are results
  // worked out further down, so a caller's values for them are dropped.
  WINDOWPOS Position{
      Wnd, InsertAfter, X, Y, Width, Height, Flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)};
  // Showing a visible window or hiding a hidden one is no change, so that flag is removed before
  // the handler sees it.
  Position.flags &= WasVisible ? ~SWP_SHOWWINDOW : ~SWP_HIDEWINDOW;
  // Callers such as BringWindowToTop pass zeros with these flags. Filling in the present values
  // gives the handler the real rectangle.
  if (Position.flags & SWP_NOMOVE) Position.x = Window->Rect.left, Position.y = Window->Rect.top;
  if (Position.flags & SWP_NOSIZE)
    Position.cx = Window->Rect.Width(), Position.cy = Window->Rect.Height();
  if (!(Position.flags & SWP_NOSENDCHANGING)) {
    SendMessage(Wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&Position));
    // The handler may have destroyed the window, and the old record pointer must not be used after
    // the message.
    if (!(Window = CheckWindow(Wnd))) return FALSE;
  }

  // Applied starts as the request and is narrowed below to what really changed.
  UINT Applied = Position.flags;
  RECT OldRect = Window->Rect;
  RECT OldClient = ClientBefore ? *ClientBefore : ClientRectInParent(*Window);
  RECT NewRect = OldRect;
  // The move comes first because the size is measured from the new corner. With an old rectangle
  // of (10, 20)-(110, 70), x = 30, y = 20, cx = 50 and cy = -5, the move gives (30, 20)-(130, 70)
  // and the size then gives (30, 20)-(80, 20).
  if (!(Applied & SWP_NOMOVE))
    NewRect = Bounds(Position.x, Position.y, OldRect.Width(), OldRect.Height());
  if (!(Applied & SWP_NOSIZE)) {
    NewRect.right = NewRect.left + std::max(0, Position.cx);
    NewRect.bottom = NewRect.top + std::max(0, Position.cy);
  }
  if (SamePlace(NewRect, OldRect)) Applied |= SWP_NOMOVE;
  if (SameSize(NewRect, OldRect)) Applied |= SWP_NOSIZE;
  if (!(Applied & SWP_NOZORDER) && !MoveInZOrder(Wnd, Position.hwndInsertAfter))
    Applied |= SWP_NOZORDER;
  Window->Rect = NewRect;
  if (Applied & SWP_SHOWWINDOW) Window->Style |= WS_VISIBLE;
  if (Applied & SWP_HIDEWINDOW) Window->Style &= ~WS_VISIBLE;
  // The client area is compared separately because it can change while the outer rectangle does
  // not, for instance when a menu bar alters the inset.
  RECT NewClient = ClientRectInParent(*Window);
  if (SamePlace(NewClient, OldClient)) Applied |= SWP_NOCLIENTMOVE;
  if (SameSize(NewClient, OldClient)) Applied |= SWP_NOCLIENTSIZE;
  if (!(Applied & SWP_NOREDRAW)) Repaint(Wnd, OldRect, WasVisible, Applied);

  bool Visible = Window->Style & WS_VISIBLE;
  // Visibility is read after the style was updated, so a window being hidden is not activated.
  if (!(Applied & SWP_NOACTIVATE) && Visible) {
    if (IsTopLevel(*Window))
      ActivateWindow(Wnd, true, false);
    else
      SendMessage(Wnd, WM_CHILDACTIVATE, 0, 0);
    // The position is already applied, so a window destroyed during activation still counts as
    // success.
    if (!FindWindowRecord(Wnd)) return TRUE;
  }

  const UINT NothingChanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  if ((Applied & NothingChanged) != NothingChanged ||
      (Applied & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
      (Applied & (SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)) != (SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)) {
    // The handler's structure is reused, so it is overwritten with the final rectangle. A negative
    // requested size, for example, is reported as 0.
    Position.x = NewRect.left;
    Position.y = NewRect.top;
    Position.cx = NewRect.Width();
    Position.cy = NewRect.Height();
    Position.flags = Applied;
    SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Position));
  }
  // The window is looked up again because WM_WINDOWPOSCHANGED may have destroyed it.
  if ((Applied & SWP_HIDEWINDOW) && FindWindowRecord(Wnd)) LeaveHiddenWindow(Wnd);
  return TRUE;
}

}  // namespace

BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags) {
  return PositionWindow(Wnd, InsertAfter, X, Y, Width, Height, Flags, nullptr);
}

// The zero coordinates have no effect, since the flags keep place, size and z-order.
BOOL ApplyFrameChange(HWND Wnd, const RECT& ClientBefore) {
  const UINT Flags = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  return PositionWindow(Wnd, nullptr, 0, 0, 0, 0, Flags, &ClientBefore);
}

// Inside this body the parameter Repaint hides the function of the same name.
BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint) {
  UINT Flags = SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW);
  return SetWindowPos(Wnd, nullptr, X, Y, Width, Height, Flags);
}

// SWP_NOACTIVATE is not passed, so a visible top-level window is activated as well.
BOOL BringWindowToTop(HWND Wnd) {
  return SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The result tells whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND Wnd, int Command) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (!Window->Parent) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  bool WasVisible = Window->Style & WS_VISIBLE;
  bool Show = true;
  bool Minimize = false, Maximize = false, Restore = false;
  UINT Flags = 0;
  switch (Command) {
    case SW_HIDE:
      if (!WasVisible) return FALSE;
      Show = false;
      Flags = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      Flags = SWP_NOACTIVATE | SWP_NOZORDER;
      Minimize = true;
      break;
    case SW_SHOWMINIMIZED:
      Minimize = true;
      break;
    case SW_SHOWMAXIMIZED:
      Maximize = true;
      break;
    case SW_SHOWNA:
    case SW_SHOW:
      if (WasVisible) return TRUE;
      Flags = SWP_NOSIZE | SWP_NOMOVE | (Command == SW_SHOWNA ? SWP_NOACTIVATE | SWP_NOZORDER : 0);
      break;
    case SW_SHOWNOACTIVATE:
      Flags = SWP_NOACTIVATE | SWP_NOZORDER;
      Restore = true;
      break;
    default:  // SW_SHOWNORMAL, SW_RESTORE, SW_SHOWDEFAULT
      Restore = true;
      break;
  }
  if (Show) Flags |= SWP_SHOWWINDOW;
  // Showing a child window does not activate anything unless it maximizes.
  if ((Window->Style & WS_CHILD) && Command != SW_SHOWMAXIMIZED)
    Flags |= SWP_NOACTIVATE | SWP_NOZORDER;

  RECT NewRect = Window->Rect;
  RECT ClientBefore = ClientRectInParent(*Window);
  // State keeps the bits from before the changes below. RestoreRect is saved only when neither was
  // set, so going from maximized to minimized does not overwrite the normal rectangle. SW_RESTORE
  // then maximizes again through RestoreMaximized, and a second SW_RESTORE returns to RestoreRect.
  DWORD State = Window->Style & (WS_MINIMIZE | WS_MAXIMIZE);
  if (Restore && (State & WS_MINIMIZE) && Window->RestoreMaximized)
    Maximize = true, Restore = false;
  if (Minimize && !(State & WS_MINIMIZE)) {
    if (!State) Window->RestoreRect = Window->Rect;
    Window->RestoreMaximized = State & WS_MAXIMIZE;
    Window->Style = (Window->Style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    NewRect = MinimizedRect(*Window);
  } else if (Maximize && !(State & WS_MAXIMIZE)) {
    if (!State) Window->RestoreRect = Window->Rect;
    Window->Style = (Window->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    NewRect = MaximizedRect(*Window);
  } else if (Restore && State) {
    Window->Style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    NewRect = Window->RestoreRect;
  } else {
    Flags |= SWP_NOSIZE | SWP_NOMOVE;
  }

  if (Show != WasVisible) {
    SendMessage(Wnd, WM_SHOWWINDOW, Show ? TRUE : FALSE, 0);
    if (!FindWindowRecord(Wnd)) return WasVisible;
  }
  PositionWindow(Wnd, HWND_TOP, NewRect.left, NewRect.top, NewRect.Width(), NewRect.Height(), Flags,
                 &ClientBefore);
  // SW_SHOWMINIMIZED lets PositionWindow activate a top-level window, so the activation is passed
  // on only after that call.
  if (Minimize && GetActiveWindow() == Wnd) ActivateOtherWindow(Wnd);
  return WasVisible;
}
