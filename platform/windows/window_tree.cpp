/*
 * Answers questions about the window tree and moves windows within it, working on the records that
 * the window store finds by handle. Each record names its parent and its owner and lists its
 * children, topmost first, so a window's siblings are its parent's child list. The enumerations
 * share one loop over a list of handles. SetParent alone changes the tree here, and it keeps child
 * lists, parent, owner, painting and activation in step.
 */
#include "platform/windows/window_tree.h"

#include <strings.h>
#include <algorithm>

#include "platform/windows/activation.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_store.h"

namespace {

// The record test comes before the call, so a handle that died during an earlier callback does not
// end the walk. The result is TRUE even when the callback stopped it, so callers cannot tell the
// two apart.
BOOL Enumerate(const std::vector<HWND>& Windows, const TWindowEnumerator& Callback) {
  for (HWND Wnd : Windows)
    if (FindWindowRecord(Wnd) && !Callback(Wnd)) break;
  return TRUE;
}

std::vector<HWND>* SiblingsOf(const TWindowRecord& Window) {
  TWindowRecord* Parent = FindWindowRecord(Window.Parent);
  return Parent ? &Parent->Children : nullptr;
}

}  // namespace

HWND GetDesktopWindow() {
  return DesktopHandle();
}

HWND GetParent(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window || !Window->Parent) return nullptr;
  if (!IsTopLevel(*Window)) return Window->Parent;
  return (Window->Style & WS_POPUP) ? Window->Owner : nullptr;
}

HWND GetAncestor(HWND Wnd, UINT Flags) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window || !Window->Parent) return nullptr;
  switch (Flags) {
    case GA_PARENT:
      return Window->Parent;
    case GA_ROOT:
      return RootOf(Wnd);
    case GA_ROOTOWNER: {
      HWND Root = RootOf(Wnd);
      // With a dialog D owned by a main window M, Root starts as D, becomes M, and the loop ends
      // because M has no owner.
      for (TWindowRecord* R = FindWindowRecord(Root); R && R->Owner; R = FindWindowRecord(R->Owner))
        Root = R->Owner;
      return Root;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND SetParent(HWND Wnd, HWND NewParent) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return nullptr;
  if (!NewParent) NewParent = DesktopHandle();
  if (!CheckWindow(NewParent)) return nullptr;
  // The desktop has no parent and cannot be moved. A window put below itself would close the tree
  // into a loop.
  if (!Window->Parent || IsSelfOrDescendant(NewParent, Wnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND OldParent = Window->Parent;
  if (OldParent == NewParent) {
    MoveInZOrder(Wnd, HWND_TOP);
    return OldParent;
  }
  // Read before the tree changes, because the answer decides at the end whether activation must
  // pass on.
  bool WasActive = GetActiveWindow() == Wnd;
  if ((Window->Style & WS_VISIBLE) && OldParent != DesktopHandle()) {
    RECT Uncovered = Window->Rect;
    AddUpdateRect(OldParent, &Uncovered, true);
  }
  // The old and the new list are different ones here, since an unchanged parent has returned
  // above.
  std::vector<HWND>& OldSiblings = FindWindowRecord(OldParent)->Children;
  OldSiblings.erase(std::remove(OldSiblings.begin(), OldSiblings.end(), Wnd), OldSiblings.end());
  std::vector<HWND>& NewSiblings = FindWindowRecord(NewParent)->Children;
  NewSiblings.insert(NewSiblings.begin(), Wnd);
  Window->Parent = NewParent;
  // A window placed inside another gives up its owner; a move to the desktop leaves the field as
  // it is.
  if (NewParent != DesktopHandle()) Window->Owner = nullptr;
  if (Window->Style & WS_VISIBLE) InvalidateWholeTree(Wnd, true);
  if (WasActive && NewParent != DesktopHandle()) ActivateOtherWindow(Wnd);
  return OldParent;
}

BOOL IsChild(HWND Parent, HWND Wnd) {
  return Wnd != Parent && FindWindowRecord(Parent) && IsSelfOrDescendant(Wnd, Parent) ? TRUE
                                                                                      : FALSE;
}

HWND GetWindow(HWND Wnd, UINT Command) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return nullptr;
  // Children and owner need no sibling list, so they are answered before the step that returns
  // null for a window without a parent record.
  if (Command == GW_CHILD) return Window->Children.empty() ? nullptr : Window->Children.front();
  if (Command == GW_OWNER) return Window->Owner;
  std::vector<HWND>* Siblings = SiblingsOf(*Window);
  if (!Siblings || Siblings->empty()) return nullptr;
  auto Position = std::find(Siblings->begin(), Siblings->end(), Wnd);
  switch (Command) {
    case GW_HWNDFIRST:
      return Siblings->front();
    case GW_HWNDLAST:
      return Siblings->back();
    case GW_HWNDNEXT:
      // With siblings A, B, C the next of B is C and the next of C is null; GW_HWNDPREV mirrors
      // this at the front.
      return Position + 1 < Siblings->end() ? *(Position + 1) : nullptr;
    case GW_HWNDPREV:
      return Position > Siblings->begin() ? *(Position - 1) : nullptr;
    case GW_ENABLEDPOPUP:
      return nullptr;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetTopWindow(HWND Wnd) {
  return GetWindow(Wnd ? Wnd : DesktopHandle(), GW_CHILD);
}

HWND GetNextWindow(HWND Wnd, UINT Command) {
  return GetWindow(Wnd, Command);
}

BOOL EnumChildWindows(HWND Parent, const TWindowEnumerator& Callback) {
  if (!Parent) return EnumWindows(Callback);
  if (!CheckWindow(Parent)) return FALSE;
  return Enumerate(DescendantsOf(Parent), Callback);
}

BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Callback, LPARAM Data) {
  // Tested here because the lambda below counts as a callable enumerator even when it wraps a null
  // pointer.
  if (!Callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EnumChildWindows(Parent, [Callback, Data](HWND Wnd) { return Callback(Wnd, Data); });
}

BOOL EnumWindows(const TWindowEnumerator& Callback) {
  return Enumerate(TopLevelWindows(), Callback);
}

BOOL EnumWindows(WNDENUMPROC Callback, LPARAM Data) {
  if (!Callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EnumWindows([Callback, Data](HWND Wnd) { return Callback(Wnd, Data); });
}

HWND FindWindowEx(HWND Parent, HWND ChildAfter, LPCSTR ClassName, LPCSTR WindowName) {
  TWindowRecord* Container = CheckWindow(Parent ? Parent : DesktopHandle());
  if (!Container) return nullptr;
  const std::vector<HWND>& Children = Container->Children;
  auto Start = Children.begin();
  // The search starts behind ChildAfter, so passing each result back in walks through all matches.
  // A handle that is not a direct child gives null.
  if (ChildAfter) {
    Start = std::find(Children.begin(), Children.end(), ChildAfter);
    if (Start == Children.end()) return nullptr;
    ++Start;
  }
  for (auto It = Start; It != Children.end(); ++It) {
    TWindowRecord* Window = FindWindowRecord(*It);
    if (ClassName && strcasecmp(Window->Class->Name.c_str(), ClassName) != 0) continue;
    if (WindowName && Window->Text != WindowName) continue;
    return *It;
  }
  return nullptr;
}

HWND FindWindow(LPCSTR ClassName, LPCSTR WindowName) {
  return FindWindowEx(nullptr, nullptr, ClassName, WindowName);
}
