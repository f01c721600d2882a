// The MDI client window's procedure and state, and the default procedures
// of frames and children.
//
// Sections: client state and window menu; activation; the client's
// procedure; frame and child procedures.

#include "platform/windows/mdi.h"

#include <algorithm>

#include "platform/windows/activation.h"
#include "platform/windows/def_window_proc.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/system_metrics.h"
#include "platform/windows/window_data.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_store.h"
#include "platform/windows/window_tree.h"

// The state of one MDI client, held by its window record from WM_CREATE on. The functions below
// fetch it with StateOf and keep the shared pointer while they send messages, so it stays alive
// even if a handler destroys the client.
struct TMdiClientState {
  HMENU WindowMenu = nullptr;
  // Children[I] has the ID FirstChildId + I, both as a window and as a menu item. DefFrameProc
  // relies on this to turn a menu command back into an index.
  UINT FirstChildId = 0;
  std::vector<HWND> Children;  // in ID order
  HWND Active = nullptr;
  // What the window menu holds of ours, to take it out again.
  HMENU ListedMenu = nullptr;
  // Counts the "More Windows" item too, so it can reach 10.
  int ListedCount = 0;
  bool ListedSeparator = false;
  // How many children got a default position so far; PrepareMdiChild derives the next offset from
  // it.
  int Cascade = 0;
};

// Client state and window menu

namespace {

// Limits the list to the access keys 1 to 9. DefFrameProc uses the same limit to recognise
// commands that stand for a child.
constexpr int MaxListedChildren = 9;

// Null for a window that does not exist or is no MDI client; callers then do nothing.
std::shared_ptr<TMdiClientState> StateOf(HWND Client) {
  TWindowRecord* Window = FindWindowRecord(Client);
  return Window ? Window->Mdi : nullptr;
}

// Works on the menu that was filled, which need not be the current WindowMenu, and finds its items
// by ID, so items the program added in the meantime stay.
void Unlist(TMdiClientState& State) {
  HMENU Menu = State.ListedMenu;
  if (IsMenu(Menu)) {
    // Runs backwards because each removal shifts the positions of the items after it.
    for (int I = GetMenuItemCount(Menu) - 1; I >= 0; --I) {
      UINT Id = GetMenuItemID(Menu, I);
      if (Id >= State.FirstChildId && Id < State.FirstChildId + UINT(State.ListedCount))
        RemoveMenu(Menu, UINT(I), MF_BYPOSITION);
    }
    // With the listed items gone, the separator should be the last item. It is removed only if the
    // last item really is a separator, so an item of the program is not taken by mistake.
    int Last = GetMenuItemCount(Menu) - 1;
    if (State.ListedSeparator && Last >= 0 &&
        (GetMenuState(Menu, UINT(Last), MF_BYPOSITION) & MF_SEPARATOR))
      RemoveMenu(Menu, UINT(Last), MF_BYPOSITION);
  }
  State.ListedMenu = nullptr;
  State.ListedCount = 0;
  State.ListedSeparator = false;
}

// Rebuilds the list from scratch: first removes what was listed before, then appends the children
// in ID order. It has to run after each change to the children, their captions or the active
// child.
void RefreshWindowMenu(HWND Client) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  if (!State) return;
  Unlist(*State);
  HMENU Menu = State->WindowMenu;
  if (!IsMenu(Menu) || State->Children.empty()) return;
  // A separator is added only below existing items, so an otherwise empty menu does not start with
  // one.
  if (GetMenuItemCount(Menu) > 0) {
    AppendMenu(Menu, MF_SEPARATOR, 0, nullptr);
    State->ListedSeparator = true;
  }
  int Count = 0;
  for (HWND Child : State->Children) {
    // With 12 children, nine are listed and the tenth item is "More Windows", with the ID
    // FirstChildId + 9.
    if (Count == MaxListedChildren) {
      AppendMenu(Menu, MF_STRING, State->FirstChildId + UINT(Count), "&More Windows...");
      ++Count;
      break;
    }
    String Caption = "&" + std::to_string(Count + 1) + " " + GetWindowText(Child);
    UINT Checked = Child == State->Active ? MF_CHECKED : MF_UNCHECKED;
    AppendMenu(Menu, MF_STRING | Checked, State->FirstChildId + UINT(Count), Caption.c_str());
    ++Count;
  }
  State->ListedMenu = Menu;
  State->ListedCount = Count;
}

// State->Children is in ID order and the record's children are in z-order, so the result takes its
// order from the record and its membership from the state. Child windows not registered as MDI
// children are left out.
std::vector<HWND> ChildrenInZOrder(HWND Client) {
  std::vector<HWND> Result;
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  TWindowRecord* Window = FindWindowRecord(Client);
  if (!State || !Window) return Result;
  for (HWND Child : Window->Children)
    if (std::find(State->Children.begin(), State->Children.end(), Child) != State->Children.end())
      Result.push_back(Child);
  return Result;
}

// Activation

void ActivateChild(HWND Client, HWND Child) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  // This check also ends the recursion: focusing a child calls back here through DefMDIChildProc,
  // and by then Active already names it.
  if (!State || State->Active == Child) return;
  HWND Previous = State->Active;
  // The loser is told first, while Active still names it. WParam is the child losing the
  // activation and LParam the one gaining it, in this message and in the one to the gainer below.
  if (Previous && IsWindow(Previous))
    SendMessage(Previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Previous),
                reinterpret_cast<LPARAM>(Child));
  State->Active = Child;
  RefreshWindowMenu(Client);
  // A null Child ends here: the old child has been told and the menu no longer checks an item.
  if (!Child || !IsWindow(Child)) return;
  MoveInZOrder(Child, HWND_TOP);
  InvalidateWholeTree(Child, true);
  // The focus moves only if the client's top-level window is active, so activating a child in the
  // background does not pull the activation over. A focus already inside the child stays where it
  // is.
  HWND Focus = GetFocus();
  if (GetActiveWindow() == RootOf(Client) && (!Focus || !IsSelfOrDescendant(Focus, Child)))
    SetFocus(Child);
  // Handling the focus change may have destroyed the child, and the previous child may be gone
  // too, so both are checked again.
  if (IsWindow(Child)) {
    HWND Lost = IsWindow(Previous) ? Previous : nullptr;
    SendMessage(Child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Lost),
                reinterpret_cast<LPARAM>(Child));
  }
}

// Picks from the z-order without From: the topmost other child, or the bottom one when going
// backwards. Null when there is no other.
HWND NextChild(HWND Client, HWND From, bool Previous) {
  std::vector<HWND> Order = ChildrenInZOrder(Client);
  Order.erase(std::remove_if(Order.begin(), Order.end(), [From](HWND C) { return C == From; }),
              Order.end());
  if (Order.empty()) return nullptr;
  return Previous ? Order.back() : Order.front();
}

void ActivateNext(HWND Client, HWND From, bool Previous) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  if (!State) return;
  if (!From) From = State->Active;
  HWND Target = NextChild(Client, From, Previous);
  if (!Target) return;
  // Sending the old child to the bottom makes repeated steps visit all children. With A, B, C and
  // A active, a step gives B, C, A and the next one C, A, B. Going backwards needs no such move,
  // since the bottom child is simply raised: B, C, A becomes A, B, C again.
  if (!Previous && From) MoveInZOrder(From, HWND_BOTTOM);
  ActivateChild(Client, Target);
}

void Cascade(HWND Client) {
  RECT Area;
  GetClientRect(Client, &Area);
  int Step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  std::vector<HWND> Order = ChildrenInZOrder(Client);
  int Position = 0;
  // Goes from the bottom child to the top one, so the topmost gets the largest offset and the
  // title bars of those beneath stay in view.
  for (auto It = Order.rbegin(); It != Order.rend(); ++It) {
    if (IsIconic(*It) || !IsWindowVisible(*It)) continue;
    if (IsZoomed(*It)) ShowWindow(*It, SW_RESTORE);
    // Position advances only for children that are placed, so minimized and hidden ones leave no
    // gap in the cascade.
    int Offset = Step * Position++;
    SetWindowPos(*It, nullptr, Offset, Offset, Area.right * 3 / 4, Area.bottom * 3 / 4,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Tile(HWND Client, WPARAM How) {
  RECT Area;
  GetClientRect(Client, &Area);
  std::vector<HWND> Tiles;
  // The children to place are collected first, because the size of each tile depends on their
  // number.
  for (HWND Child : ChildrenInZOrder(Client))
    if (!IsIconic(Child) && IsWindowVisible(Child) &&
        !((How & MDITILE_SKIPDISABLED) && !IsWindowEnabled(Child)))
      Tiles.push_back(Child);
  if (Tiles.empty()) return;
  int Count = int(Tiles.size());
  bool Horizontal = How & MDITILE_HORIZONTAL;
  for (int I = 0; I < Count; ++I) {
    if (IsZoomed(Tiles[size_t(I)])) ShowWindow(Tiles[size_t(I)], SW_RESTORE);
    // Each edge is computed from the whole area rather than by adding up a rounded size, so
    // neighbours share an edge and the last tile ends at the border. A height of 100 for three
    // tiles gives 0 to 33, 33 to 66 and 66 to 100.
    RECT R = Horizontal
                 ? Rect(0, Area.bottom * I / Count, Area.right, Area.bottom * (I + 1) / Count)
                 : Rect(Area.right * I / Count, 0, Area.right * (I + 1) / Count, Area.bottom);
    SetWindowPos(Tiles[size_t(I)], nullptr, R.left, R.top, R.Width(), R.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LRESULT SetMdiMenus(HWND Client, HMENU FrameMenu, HMENU WindowMenu) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  // An invalid handle is refused before anything changes; a null one is allowed and leaves that
  // menu as it is.
  if ((FrameMenu && !IsMenu(FrameMenu)) || (WindowMenu && !IsMenu(WindowMenu))) return 0;
  HWND Frame = GetParent(Client);
  // Read before SetMenu replaces it, since the frame's old menu is the result.
  HMENU Old = Frame ? GetMenu(Frame) : nullptr;
  if (State && WindowMenu) {
    // The list must leave the old window menu, or its items would stay there with IDs that still
    // select children.
    Unlist(*State);
    State->WindowMenu = WindowMenu;
    RefreshWindowMenu(Client);
  }
  if (FrameMenu && Frame) SetMenu(Frame, FrameMenu);
  return reinterpret_cast<LRESULT>(Old);
}

}  // namespace

// The client's procedure

bool PrepareMdiChild(HWND Client, DWORD& Style, int& X, int& Y, int& Width, int& Height,
                     LONG_PTR& Id) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  // False means that the client has no MDI state, and the parameters are left untouched.
  if (!State) return false;
  TWindowRecord* Window = FindWindowRecord(Client);
  // Unless the client was created with MDIS_ALLCHILDSTYLES, a child gets the usual frame, caption
  // and buttons on top of the styles asked for.
  if (!(Window->Style & MDIS_ALLCHILDSTYLES))
    Style |= WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
             WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Style = (Style | WS_CHILD) & ~WS_POPUP;
  RECT Area = ClientRectOf(*Window);
  // A default X also replaces Y. The offset starts again after eight children: with a step of 24
  // they go to 0, 24, up to 168, and the ninth is at 0 again.
  if (X == CW_USEDEFAULT) {
    int Step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int Offset = Step * (State->Cascade++ % 8);
    X = Y = Offset;
  }
  // A default Width replaces Height as well, with three quarters of the client area each.
  if (Width == CW_USEDEFAULT) Width = Area.right * 3 / 4, Height = Area.bottom * 3 / 4;
  // The next free ID, as the existing children are numbered without gaps: with FirstChildId 100
  // and three children it is 103.
  Id = LONG_PTR(State->FirstChildId + UINT(State->Children.size()));
  return true;
}

void MdiChildCreated(HWND Client, HWND Child) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  if (!State) return;
  // The child has to be in the list before it is activated, because activation rebuilds the window
  // menu from that list. The refresh at the end covers a child that was active already, for which
  // ActivateChild returns at once.
  State->Children.push_back(Child);
  ActivateChild(Client, Child);
  RefreshWindowMenu(Client);
}

void MdiChildDestroying(HWND Client, HWND Child) {
  std::shared_ptr<TMdiClientState> State = StateOf(Client);
  if (!State) return;
  auto Position = std::find(State->Children.begin(), State->Children.end(), Child);
  if (Position == State->Children.end()) return;
  // Another child takes over while this one is still listed and can receive its WM_MDIACTIVATE.
  // The last child gets the message here instead, with no gainer.
  if (State->Active == Child) {
    if (HWND Next = NextChild(Client, Child, false)) {
      ActivateChild(Client, Next);
    } else {
      SendMessage(Child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Child), 0);
      State->Active = nullptr;
    }
  }
  // Looked up again because the messages above may have changed the list and made Position
  // invalid.
  State->Children.erase(std::find(State->Children.begin(), State->Children.end(), Child));
  // The remaining children keep consecutive IDs, as the window menu lists them.
  for (size_t I = 0; I < State->Children.size(); ++I)
    if (TWindowRecord* Window = FindWindowRecord(State->Children[I]))
      Window->Id = LONG_PTR(State->FirstChildId + UINT(I));
  RefreshWindowMenu(Client);
}

LRESULT MdiClientWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_CREATE: {
      auto* Create = reinterpret_cast<const CREATESTRUCT*>(LParam);
      auto* ClientCreate =
          Create ? static_cast<const CLIENTCREATESTRUCT*>(Create->lpCreateParams) : nullptr;
      // Until this point StateOf gives null and the MDI functions leave the client alone. Without
      // a CLIENTCREATESTRUCT there is no window menu, and the IDs start at 0.
      auto State = std::make_shared<TMdiClientState>();
      if (ClientCreate) {
        State->WindowMenu = ClientCreate->hWindowMenu;
        State->FirstChildId = ClientCreate->idFirstChild;
      }
      if (TWindowRecord* Window = FindWindowRecord(Wnd)) Window->Mdi = State;
      return 0;
    }
    case WM_MDICREATE: {
      auto* Create = reinterpret_cast<const MDICREATESTRUCT*>(LParam);
      if (!Create) return 0;
      // The MDICREATESTRUCT is passed on as the creation parameter, so the child's own WM_CREATE
      // can reach it, including its lParam.
      HWND Child = CreateWindowEx(WS_EX_MDICHILD, Create->szClass, Create->szTitle, Create->style,
                                  Create->x, Create->y, Create->cx, Create->cy, Wnd, nullptr,
                                  Create->hOwner, const_cast<MDICREATESTRUCT*>(Create));
      return reinterpret_cast<LRESULT>(Child);
    }
    case WM_MDIDESTROY: {
      HWND Child = reinterpret_cast<HWND>(WParam);
      // Only a direct child of this client is accepted, so a stray handle cannot destroy some
      // other window.
      if (IsWindow(Child) && GetParent(Child) == Wnd) DestroyWindow(Child);
      return 0;
    }
    case WM_MDIACTIVATE: {
      HWND Child = reinterpret_cast<HWND>(WParam);
      if (IsWindow(Child) && GetParent(Child) == Wnd) ActivateChild(Wnd, Child);
      return 0;
    }
    case WM_MDIGETACTIVE: {
      std::shared_ptr<TMdiClientState> State = StateOf(Wnd);
      HWND Active = State ? State->Active : nullptr;
      // LParam is optional: if given, it points to a BOOL that receives whether the active child
      // is maximized.
      if (LParam) *reinterpret_cast<BOOL*>(LParam) = Active ? IsZoomed(Active) : FALSE;
      return reinterpret_cast<LRESULT>(Active);
    }
    case WM_MDINEXT:
      ActivateNext(Wnd, reinterpret_cast<HWND>(WParam), LParam != 0);
      return 0;
    case WM_MDIMAXIMIZE:
      ShowWindow(reinterpret_cast<HWND>(WParam), SW_MAXIMIZE);
      return 0;
    case WM_MDIRESTORE:
      ShowWindow(reinterpret_cast<HWND>(WParam), SW_RESTORE);
      return 0;
    case WM_MDICASCADE:
      Cascade(Wnd);
      return TRUE;
    case WM_MDITILE:
      Tile(Wnd, WParam);
      return TRUE;
    case WM_MDIICONARRANGE:
      return 0;
    case WM_MDISETMENU:
      return SetMdiMenus(Wnd, reinterpret_cast<HMENU>(WParam), reinterpret_cast<HMENU>(LParam));
    case WM_MDIREFRESHMENU: {
      RefreshWindowMenu(Wnd);
      HWND Frame = GetParent(Wnd);
      return reinterpret_cast<LRESULT>(Frame ? GetMenu(Frame) : nullptr);
    }
    case WM_SETFOCUS: {
      std::shared_ptr<TMdiClientState> State = StateOf(Wnd);
      // The client passes the focus on to its active child; a minimized child does not get it, and
      // the focus then stays with the client.
      if (State && State->Active && IsWindow(State->Active) && !IsIconic(State->Active))
        SetFocus(State->Active);
      return 0;
    }
    case WM_SIZE: {
      std::shared_ptr<TMdiClientState> State = StateOf(Wnd);
      // A maximized child has to follow the client's new size; the others keep their place.
      if (State && State->Active && IsZoomed(State->Active)) {
        TWindowRecord* Child = FindWindowRecord(State->Active);
        RECT R = MaximizedRect(*Child);
        SetWindowPos(State->Active, nullptr, R.left, R.top, R.Width(), R.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// Frame and child procedures

LRESULT DefFrameProc(HWND Frame, HWND Client, UINT Msg, WPARAM WParam, LPARAM LParam) {
  std::shared_ptr<TMdiClientState> State = Client ? StateOf(Client) : nullptr;
  switch (Msg) {
    case WM_COMMAND:
      if (State) {
        UINT Id = LOWORD(WParam);
        // Only IDs that stand for a listed child are handled here; the rest go to DefWindowProc.
        // With FirstChildId 100 and three children, 100 to 102 are taken and 102 selects
        // Children[2].
        if (Id >= State->FirstChildId &&
            Id < State->FirstChildId +
                     UINT(std::min<size_t>(State->Children.size(), MaxListedChildren))) {
          HWND Child = State->Children[Id - State->FirstChildId];
          // Restored before the activation, so the chosen child is not left minimized.
          if (IsIconic(Child)) ShowWindow(Child, SW_RESTORE);
          SendMessage(Client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Child), 0);
          return 0;
        }
      }
      break;
    case WM_SETFOCUS:
      // First step of passing the focus down: frame to client here, then client to active child in
      // MdiClientWndProc.
      if (IsWindow(Client)) {
        SetFocus(Client);
        return 0;
      }
      break;
    case WM_SIZE:
      // The client fills the whole client area of the frame. A frame that needs room for other
      // controls has to handle WM_SIZE itself and not pass it on.
      if (IsWindow(Client)) {
        MoveWindow(Client, 0, 0, LOWORD(uintptr_t(LParam)), HIWORD(uintptr_t(LParam)), TRUE);
        return 0;
      }
      break;
  }
  return DefWindowProc(Frame, Msg, WParam, LParam);
}

LRESULT DefMDIChildProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  HWND Client = GetParent(Wnd);
  switch (Msg) {
    case WM_SETTEXT: {
      // The text must be stored first, since the window menu reads the caption back from the
      // window.
      LRESULT Result = DefWindowProc(Wnd, Msg, WParam, LParam);
      RefreshWindowMenu(Client);
      return Result;
    }
    case WM_CLOSE:
      // Closing goes through the client, which checks that the window is its child before
      // destroying it.
      SendMessage(Client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(Wnd), 0);
      return 0;
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
      // Focus that reaches the child window itself, by whatever way, also makes it the active
      // child.
      ActivateChild(Client, Wnd);
      return 0;
    case WM_SYSCOMMAND:
      switch (WParam & 0xFFF0) {
        case SC_NEXTWINDOW:
          // A null WParam makes ActivateNext start from the active child; a nonzero LParam, as
          // below, goes backwards.
          SendMessage(Client, WM_MDINEXT, 0, 0);
          return 0;
        case SC_PREVWINDOW:
          SendMessage(Client, WM_MDINEXT, 0, 1);
          return 0;
      }
      break;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

HWND CreateMDIWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                     int Height, HWND Client, HINSTANCE Instance, LPARAM LParam) {
  // A local structure is enough, because SendMessage returns only after the client has handled the
  // message. The result is null when no child was created.
  MDICREATESTRUCT Create;
  Create.szClass = ClassName;
  Create.szTitle = WindowName;
  Create.hOwner = Instance;
  Create.x = X, Create.y = Y, Create.cx = Width, Create.cy = Height;
  Create.style = Style;
  Create.lParam = LParam;
  return reinterpret_cast<HWND>(
      SendMessage(Client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&Create)));
}
