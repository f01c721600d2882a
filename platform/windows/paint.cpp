/*
 * Keeps one rectangle per window record that still needs painting and turns it into WM_PAINT.
 * Invalidating clips and merges a rectangle into the record, then asks the repaint hook to show
 * the root window again. WindowNeedingPaint picks the next window to paint, DispatchPaint sends it
 * the message, and UpdateWindow takes the same path at once. The region goes away through
 * validation, TakeUpdateRegion, or DispatchPaint when the window procedure left it untouched.
 */
#include "platform/windows/paint.h"

#include <algorithm>

#include "platform/windows/window_errors.h"
#include "platform/windows/window_store.h"
#include "platform/windows/window_styles.h"

namespace {

struct TPaintHooks {
  TPaintHandler DefaultPaint;
  TRepaintHandler Repaint;
};

// Built on first use, so a handler can be set even while other globals are still being
// initialized.
TPaintHooks& Hooks() {
  static TPaintHooks State;
  return State;
}

// Right and bottom are exclusive. Disjoint rectangles intersect to inverted edges, which also
// count as empty: 0..10 and 20..30 give left 20, right 10.
bool IsEmpty(const RECT& R) {
  return R.right <= R.left || R.bottom <= R.top;
}

RECT Intersection(const RECT& A, const RECT& B) {
  return {std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right),
          std::min(A.bottom, B.bottom)};
}

// The bounding box may cover more than both inputs. An empty {0,0,0,0} would stretch it to the
// origin, so AddUpdateRect merges only into a pending region.
RECT Union(const RECT& A, const RECT& B) {
  return {std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right),
          std::max(A.bottom, B.bottom)};
}

bool Contains(const RECT& Outer, const RECT& Inner) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

// Visible itself and through all its ancestors.
bool IsShown(HWND Wnd) {
  for (TWindowRecord* Window = FindWindowRecord(Wnd); Window;
       Window = FindWindowRecord(Window->Parent))
    if (!(Window->Style & WS_VISIBLE)) return false;
  return true;
}

// Serial stays as it is, because DispatchPaint compares it across the window procedure's run.
void ClearUpdate(TWindowRecord& Window) {
  Window.Update.Pending = false;
  Window.Update.Rect = {};
  Window.Update.Erase = false;
}

// Depth first, a parent before its children. A hidden window rules out its whole subtree, while
// one in Skip is only passed over itself and its children are still searched.
HWND FindNeedingPaint(HWND Wnd, const std::vector<HWND>& Skip) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window || !(Window->Style & WS_VISIBLE)) return nullptr;
  if (Window->Update.Pending && std::find(Skip.begin(), Skip.end(), Wnd) == Skip.end()) return Wnd;
  for (HWND Child : Window->Children)
    if (HWND Found = FindNeedingPaint(Child, Skip)) return Found;
  return nullptr;
}

std::vector<HWND> TargetsOf(HWND Wnd) {
  return Wnd ? std::vector<HWND>{Wnd} : TopLevelWindows();
}

}  // namespace

void RequestRepaint(HWND Wnd) {
  HWND Root = RootOf(Wnd);
  if (!Root || !Hooks().Repaint || !IsShown(Root)) return;
  // Calls a copy, so the handler may replace itself through SetRepaintHandler while it runs.
  TRepaintHandler Handler = Hooks().Repaint;
  Handler(Root);
}

void AddUpdateRect(HWND Wnd, const RECT* Rect, bool Erase) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return;
  RECT Client = ClientRectOf(*Window);
  RECT Area = Rect ? Intersection(*Rect, Client) : Client;
  // An area wholly outside the client leaves the region, its serial and the backend alone.
  if (IsEmpty(Area)) return;
  TUpdateState& Update = Window->Update;
  Update.Rect = Update.Pending ? Union(Update.Rect, Area) : Area;
  Update.Pending = true;
  // Once asked for, erasing stays due until the region is cleared, even if later calls pass false.
  Update.Erase = Update.Erase || Erase;
  // Counts even when the rectangle does not grow, so that DispatchPaint notices an invalidation
  // made during painting.
  ++Update.Serial;
  RequestRepaint(Wnd);
}

void InvalidateWholeTree(HWND Wnd, bool Erase) {
  AddUpdateRect(Wnd, nullptr, Erase);
  for (HWND Child : DescendantsOf(Wnd)) AddUpdateRect(Child, nullptr, Erase);
}

HWND WindowNeedingPaint(HWND Filter, const std::vector<HWND>& Skip) {
  if (Filter) {
    TWindowRecord* Window = FindWindowRecord(Filter);
    // FindNeedingPaint tests visibility only from its starting window down, so the ancestors of
    // Filter are checked here.
    if (!Window || !IsShown(Window->Parent)) return nullptr;
  }
  for (HWND Root : TargetsOf(Filter))
    if (HWND Found = FindNeedingPaint(Root, Skip)) return Found;
  return nullptr;
}

LRESULT DispatchPaint(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return 0;
  unsigned Serial = Window->Update.Serial;
  LRESULT Result = DeliverMessage(Wnd, WM_PAINT, 0, 0);
  // Looks the record up again, since the window procedure may have destroyed the window. A region
  // that was neither taken nor invalidated anew is dropped, or the same WM_PAINT would come up
  // forever. If Serial was 5 and the procedure invalidates, it becomes 6 and the region waits for
  // another paint.
  Window = FindWindowRecord(Wnd);
  if (Window && Window->Update.Pending && Window->Update.Serial == Serial) ClearUpdate(*Window);
  return Result;
}

LRESULT DefaultPaintMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Hooks().DefaultPaint) {
    TPaintHandler Handler = Hooks().DefaultPaint;
    return Handler(Wnd, Msg, WParam, LParam);
  }
  if (Msg == WM_PAINT) ValidateRect(Wnd, nullptr);
  return 0;
}

BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase) {
  if (Wnd && !CheckWindow(Wnd)) return FALSE;
  for (HWND Target : TargetsOf(Wnd)) AddUpdateRect(Target, Rect, Erase);
  return TRUE;
}

BOOL ValidateRect(HWND Wnd, const RECT* Rect) {
  if (Wnd && !CheckWindow(Wnd)) return FALSE;
  for (HWND Target : TargetsOf(Wnd)) {
    TWindowRecord* Window = FindWindowRecord(Target);
    // A partial validation does not shrink the region: with 0..100 waiting, validating 0..50
    // changes nothing.
    if (Window && Window->Update.Pending && (!Rect || Contains(*Rect, Window->Update.Rect)))
      ClearUpdate(*Window);
  }
  return TRUE;
}

BOOL UpdateWindow(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (Window->Update.Pending && IsShown(Wnd)) DispatchPaint(Wnd);
  return TRUE;
}

BOOL GetUpdateRect(HWND Wnd, RECT* Rect, BOOL) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  if (Rect) *Rect = Window->Update.Pending ? Window->Update.Rect : RECT();
  return Window->Update.Pending ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND Wnd, const RECT* Rect, HRGN UpdateRegion, UINT Flags) {
  if (UpdateRegion) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (Wnd && !CheckWindow(Wnd)) return FALSE;
  for (HWND Target : TargetsOf(Wnd)) {
    std::vector<HWND> Windows{Target};
    if (Flags & RDW_ALLCHILDREN) {
      std::vector<HWND> Below = DescendantsOf(Target);
      Windows.insert(Windows.end(), Below.begin(), Below.end());
    }
    for (HWND Each : Windows) {
      // Rect is in the target's client coordinates, so it cannot serve the descendants; they get
      // their whole client area.
      const RECT* Area = Each == Target ? Rect : nullptr;
      if (Flags & RDW_INVALIDATE) AddUpdateRect(Each, Area, Flags & RDW_ERASE);
      if (Flags & RDW_VALIDATE) ValidateRect(Each, Area);
    }
    if (Flags & RDW_FRAME) RequestRepaint(Target);
    // Painting starts after all windows are marked. A window procedure run here may destroy later
    // windows in the list, hence the lookup before each.
    if (Flags & (RDW_UPDATENOW | RDW_ERASENOW))
      for (HWND Each : Windows)
        if (FindWindowRecord(Each)) UpdateWindow(Each);
  }
  return TRUE;
}

BOOL TakeUpdateRegion(HWND Wnd, RECT* Rect, BOOL* Erase) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  bool Pending = Window->Update.Pending;
  if (Rect) *Rect = Pending ? Window->Update.Rect : RECT();
  if (Erase) *Erase = Pending && Window->Update.Erase;
  // Cleared only after the values are copied out. Whatever is invalidated from here on starts a
  // new region, which DispatchPaint leaves waiting.
  ClearUpdate(*Window);
  return Pending ? TRUE : FALSE;
}

// An empty handler brings back the built-in treatment in DefaultPaintMessage. The previous one is
// returned so the caller can restore or chain to it.
TPaintHandler SetDefaultPaintHandler(TPaintHandler Handler) {
  TPaintHandler Previous = std::move(Hooks().DefaultPaint);
  Hooks().DefaultPaint = std::move(Handler);
  return Previous;
}

TRepaintHandler SetRepaintHandler(TRepaintHandler Handler) {
  TRepaintHandler Previous = std::move(Hooks().Repaint);
  Hooks().Repaint = std::move(Handler);
  return Previous;
}
