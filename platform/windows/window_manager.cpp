/*
 * Creates and destroys windows and sends the messages that belong to each stage. CreateWindowEx
 * checks its arguments, then links the record to its parent and stores it before the first
 * message, so handlers can already use the handle. DestroyWindow works in two passes:
 * SendDestroyMessages goes from parent to children while the records still exist, then
 * FinalDestroy goes from children to parent and removes each one through Unlink. Handlers can
 * destroy windows at nearly every step, so the code holds on to handles and looks records up again
 * after sending.
 */
#include "platform/windows/window_manager.h"

#include <algorithm>

#include "platform/rtl/handle_numbers.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_store.h"

namespace {

// WM_PARENTNOTIFY climbs the parents as long as the window it reached is a
// child that lets its parent be told.
void NotifyParents(HWND Wnd, UINT Event) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return;
  // Built once from the window where the event began, so that each ancestor hears of that window's
  // ID and not of the child just below it.
  WPARAM WParam = MAKEWPARAM(WORD(Event), WORD(Window->Id));
  for (HWND Current = Wnd;;) {
    // Looked up on each turn because the parent's handler may have destroyed the window the climb
    // has reached.
    TWindowRecord* C = FindWindowRecord(Current);
    if (!C || IsTopLevel(*C) || !(C->Style & WS_CHILD) || (C->ExStyle & WS_EX_NOPARENTNOTIFY))
      break;
    HWND Parent = C->Parent;
    SendMessage(Parent, WM_PARENTNOTIFY, WParam, reinterpret_cast<LPARAM>(Wnd));
    Current = Parent;
  }
}

// CW_USEDEFAULT in X replaces Y as well, and in Width replaces Height: a top-level window with X
// default and Y 50 is placed at 128,96.
RECT DefaultRect(bool TopLevel, int X, int Y, int Width, int Height) {
  if (X == CW_USEDEFAULT) X = TopLevel ? 128 : 0, Y = TopLevel ? 96 : 0;
  if (Width == CW_USEDEFAULT) Width = TopLevel ? 768 : 0, Height = TopLevel ? 576 : 0;
  return Bounds(X, Y, Width, Height);
}

void SendDestroyMessages(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return;
  // Set before any message goes out, so that a DestroyWindow call from a handler returns at once
  // instead of starting a second destruction.
  Window->Destroying = true;
  if (WindowManagerState().Active == Wnd) ActivateOtherWindow(Wnd);
  if (!FindWindowRecord(Wnd)) return;
  SendMessage(Wnd, WM_DESTROY, 0, 0);
  // A copy, since the handlers below can change the list. It is taken after WM_DESTROY, so
  // children that the handler destroyed itself are no longer in it.
  std::vector<HWND> Children;
  if (TWindowRecord* W = FindWindowRecord(Wnd)) Children = W->Children;
  for (HWND Child : Children) SendDestroyMessages(Child);
}

// Undoes the links made by CreateWindowEx. The erase must stay last because it frees the record
// that the earlier steps read.
void Unlink(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (TWindowRecord* Parent = FindWindowRecord(Window->Parent)) {
    auto& Siblings = Parent->Children;
    Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), Wnd), Siblings.end());
  }
  // Windows still owned by this one live on without an owner rather than keep a dead handle.
  for (HWND TopLevel : TopLevelWindows())
    if (TWindowRecord* Owned = FindWindowRecord(TopLevel); Owned && Owned->Owner == Wnd)
      Owned->Owner = nullptr;
  // Only a window without WS_CHILD was given a menu bar; for a child the same argument was its
  // control ID. IsMenu skips a menu that the program has already destroyed.
  if (!(Window->Style & WS_CHILD) && IsMenu(Window->Menu)) DestroyMenu(Window->Menu);
  if (IsMenu(Window->SystemMenu)) DestroyMenu(Window->SystemMenu);
  --Window->Class->WindowCount;
  // Queued messages and activation state must not go on naming a handle that is about to die.
  PurgeQueuedMessages(Wnd);
  ForgetWindowActivation(Wnd);
  WindowManagerState().Windows.erase(Wnd);
}

void FinalDestroy(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return;
  // A copy is needed because each child's Unlink removes it from this very list.
  std::vector<HWND> Children = Window->Children;
  for (HWND Child : Children) FinalDestroy(Child);
  if (!FindWindowRecord(Wnd)) return;
  Window = FindWindowRecord(Wnd);
  // A window refused at WM_NCCREATE comes here without passing SendDestroyMessages, so the flag is
  // set here too.
  Window->Destroying = true;
  SendMessage(Wnd, WM_NCDESTROY, 0, 0);
  if (FindWindowRecord(Wnd)) Unlink(Wnd);
}

// Windows already being destroyed are left out. DestroyWindow returns for them without removing
// them, so its loop, which runs until this list is empty, would otherwise never end.
std::vector<HWND> WindowsOwnedBy(HWND Owner) {
  std::vector<HWND> Owned;
  for (HWND TopLevel : TopLevelWindows())
    if (TWindowRecord* Window = FindWindowRecord(TopLevel);
        Window && Window->Owner == Owner && !Window->Destroying)
      Owned.push_back(TopLevel);
  return Owned;
}

}  // namespace

HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y,
                    int Width, int Height, HWND Parent, HMENU MenuOrId, HINSTANCE Instance,
                    LPVOID Param) {
  auto Class = FindClassRecord(ClassName ? ClassName : "");
  if (!Class) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  LONG_PTR Id = reinterpret_cast<LONG_PTR>(MenuOrId);
  bool MdiChild = false;
  if (ExStyle & WS_EX_MDICHILD) {
    if (!CheckWindow(Parent)) return nullptr;
    MdiChild = PrepareMdiChild(Parent, Style, X, Y, Width, Height, Id);
  }
  HWND Owner = nullptr;
  if (Style & WS_CHILD) {
    if (!Parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    if (!CheckWindow(Parent)) return nullptr;
  } else {
    if (Parent && !CheckWindow(Parent)) return nullptr;
    Owner = Parent ? RootOf(Parent) : nullptr;
    if (MenuOrId && !IsMenu(MenuOrId)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return nullptr;
    }
    // An overlapped window always has a caption.
    if (!(Style & WS_POPUP)) Style |= WS_CAPTION | WS_CLIPSIBLINGS;
  }

  // Keeps the show, minimize and maximize bits that are stripped from the stored style below. The
  // window starts hidden and is shown only after its creation messages.
  DWORD Requested = Style;
  auto Record = std::make_unique<TWindowRecord>();
  TWindowRecord& Window = *Record;
  Window.Handle = NewHandle<HWND>();
  Window.Class = Class;
  Window.Parent = (Style & WS_CHILD) ? Parent : DesktopHandle();
  Window.Owner = Owner;
  Window.Style = Style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  Window.ExStyle = ExStyle;
  Window.Instance = Instance;
  Window.Proc = Class->Proc;
  Window.Extra.resize(size_t(Class->WindowExtra));
  if (Style & WS_CHILD)
    Window.Id = Id;
  else
    Window.Menu = MenuOrId;
  // RestoreRect keeps the normal position while the branches below replace only Rect. If both bits
  // are requested, maximizing wins.
  Window.Rect = Window.RestoreRect = DefaultRect(!(Style & WS_CHILD), X, Y, Width, Height);
  if (Requested & WS_MAXIMIZE) {
    Window.Style |= WS_MAXIMIZE;
    Window.Rect = MaximizedRect(Window);
  } else if (Requested & WS_MINIMIZE) {
    Window.Style |= WS_MINIMIZE;
    Window.Rect = MinimizedRect(Window);
  }
  HWND Wnd = Window.Handle;
  ++Class->WindowCount;
  auto& Siblings = FindWindowRecord(Window.Parent)->Children;
  if (Style & WS_CHILD)
    Siblings.push_back(Wnd);
  else
    Siblings.insert(Siblings.begin(), Wnd);
  // Moving the pointer does not move the record, so the Window reference stays valid until a
  // handler destroys the window.
  WindowManagerState().Windows[Wnd] = std::move(Record);

  CREATESTRUCT Create;
  Create.lpCreateParams = Param;
  Create.hInstance = Instance;
  Create.hMenu = MenuOrId;
  Create.hwndParent = Parent;
  // These are the values before DefaultRect, so a CW_USEDEFAULT still in them reaches the handler
  // unresolved.
  Create.x = X, Create.y = Y, Create.cx = Width, Create.cy = Height;
  Create.style = LONG(Requested);
  Create.lpszName = WindowName;
  Create.lpszClass = ClassName;
  Create.dwExStyle = ExStyle;
  if (!SendMessage(Wnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&Create))) {
    // A refusal at this stage skips WM_DESTROY and sends only WM_NCDESTROY, whereas -1 from
    // WM_CREATE goes through the whole of DestroyWindow.
    FinalDestroy(Wnd);
    return nullptr;
  }
  if (!FindWindowRecord(Wnd)) return nullptr;
  if (SendMessage(Wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&Create)) == -1) {
    DestroyWindow(Wnd);
    return nullptr;
  }
  TWindowRecord* Created = FindWindowRecord(Wnd);
  if (!Created) return nullptr;
  RECT Client = ClientRectInParent(*Created);
  WPARAM SizeType = (Created->Style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                    : (Created->Style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                     : SIZE_RESTORED;
  SendMessage(Wnd, WM_SIZE, SizeType, MAKELPARAM(WORD(Client.Width()), WORD(Client.Height())));
  SendMessage(Wnd, WM_MOVE, 0, MAKELPARAM(WORD(Client.left), WORD(Client.top)));
  NotifyParents(Wnd, WM_CREATE);
  // A handler may already have shown the window or destroyed it; in either case it is not shown
  // here.
  if ((Requested & WS_VISIBLE) && FindWindowRecord(Wnd) &&
      !(FindWindowRecord(Wnd)->Style & WS_VISIBLE))
    ShowWindow(Wnd, SW_SHOW);
  if (MdiChild && FindWindowRecord(Wnd)) MdiChildCreated(Parent, Wnd);
  return FindWindowRecord(Wnd) ? Wnd : nullptr;
}

BOOL DestroyWindow(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  // Only the desktop has no parent, and it must outlive the windows that hang from it.
  if (!Window->Parent) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (Window->Destroying) return TRUE;
  if (TWindowRecord* Parent = FindWindowRecord(Window->Parent);
      Parent && Parent->Mdi && (Window->ExStyle & WS_EX_MDICHILD)) {
    MdiChildDestroying(Window->Parent, Wnd);
    if (!(Window = FindWindowRecord(Wnd))) return TRUE;
  }
  bool TopLevel = IsTopLevel(*Window);
  if (!TopLevel) NotifyParents(Wnd, WM_DESTROY);
  if (!(Window = FindWindowRecord(Wnd))) return TRUE;
  // Hidden while the window is still complete. If it is still the active one afterwards,
  // SendDestroyMessages passes the activation on.
  if (Window->Style & WS_VISIBLE) {
    if (TopLevel)
      SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ShowWindow(Wnd, SW_HIDE);
  }
  if (!FindWindowRecord(Wnd)) return TRUE;
  if (TopLevel)
    for (std::vector<HWND> Owned = WindowsOwnedBy(Wnd); !Owned.empty(); Owned = WindowsOwnedBy(Wnd))
      DestroyWindow(Owned.front());
  SendDestroyMessages(Wnd);
  FinalDestroy(Wnd);
  return TRUE;
}

BOOL IsWindow(HWND Wnd) {
  return FindWindowRecord(Wnd) ? TRUE : FALSE;
}

void DestroyAllWindows() {
  // Windows made while others are destroyed are destroyed too; the bound
  // keeps a window that re-creates itself forever from hanging the program.
  for (int Round = 0; Round < 100 && !TopLevelWindows().empty(); ++Round)
    for (HWND TopLevel : TopLevelWindows()) DestroyWindow(TopLevel);
  // The messages sent during destruction may have queued new ones, so the queue is emptied after
  // the loop.
  ClearMessageQueue();
  TWindowManagerState& State = WindowManagerState();
  State.Active = State.Focus = State.Capture = nullptr;
}

BOOL SetWindowForeign(HWND Wnd, BOOL Foreign) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  Window->Foreign = Foreign;
  return TRUE;
}
