/*
 * Ties controls to system windows. CreateWnd makes the window, whose messages then enter at
 * MainWndProc, and WndProc sorts them: keys go to a previewing form first, mouse events to a
 * windowless child under the pointer, notifications back to the control that sent them. What is
 * left reaches the window class's own procedure through DefaultHandler. Text lives in the window
 * while there is one and in FText otherwise, which lets a window be destroyed and made again.
 * Windowed and windowless children are kept in two lists, whose order also decides tab order,
 * painting and alignment.
 */
#include "platform/controls/win_control.h"

// Sections: registration and life; the window; children and focus; messages;
// painting; alignment.

#include <algorithm>
#include <unordered_map>

#include "platform/controls/forms.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TWinControl)

void TWinControl::Publish(TClassBuilder<TWinControl>& c) {
  // Declared once; each windowed control publishes those it uses (see README.md).
  c.Declare("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  c.Declare("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
  c.Declare("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
  c.Declare("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
  c.Declare("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
  c.Declare("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
  c.Declare("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
}
REGISTER_CLASS(TCustomControl)

namespace {

// Allocated once and never freed, so controls destroyed late in program exit can still use it.
std::unordered_map<HWND, TWinControl*>& ControlsByWindow() {
  static auto* map = new std::unordered_map<HWND, TWinControl*>;
  return *map;
}

// The control whose window is being created: its first messages arrive
// before CreateWindowEx returns the handle.
thread_local TWinControl* CreationControl = nullptr;
// Thread-local, because the first messages of a new window arrive on the thread that creates it.
thread_local WNDPROC CreationInstance = nullptr;
thread_local HWND* CreationHandle = nullptr;

// Serves only the first message of a window whose class was registered here: it records the
// handle, puts the control's own procedure in its place and passes the message on. Later messages
// go straight to that procedure.
LRESULT InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  WNDPROC instance = CreationInstance;
  TWinControl* control = CreationControl;
  if (!control) return DefWindowProc(Wnd, Msg, WParam, LParam);
  *CreationHandle = Wnd;
  // Cleared before the message is handled, since a handler may create another window, which must
  // not be taken for this control.
  CreationControl = nullptr;
  CreationInstance = nullptr;
  CreationHandle = nullptr;
  ControlsByWindow()[Wnd] = control;
  SetWindowLong(Wnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(instance)));
  return CallWindowProc(instance, Wnd, Msg, WParam, LParam);
}

}  // namespace

TWinControl* FindControl(HWND Wnd) {
  auto it = ControlsByWindow().find(Wnd);
  return it == ControlsByWindow().end() ? nullptr : it->second;
}

// ---- Registration and life -----------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(new TBrush) {
  FObjectInstance = MakeObjectInstance(this, &TWinControl::MainWndProc);
  // Holds for classes registered here; for a standard class, CreateWindowHandle replaces it with
  // that class's procedure.
  FDefWndProc = WindowProcOf(DefWindowProc);
  FBrush->SetColor(Color());
}

TWinControl::~TWinControl() {
  // Covers a destruction that got here without BeforeDestruction. The window must be gone before
  // the procedure it calls is freed below.
  if (!DestructionStarted()) TWinControl::BeforeDestruction();
  FreeObjectInstance(FObjectInstance);
  delete FBrush;
}

// Frees the children before the window. Each Free has to take the child out of its list, or the
// loops would not end.
void TWinControl::BeforeDestruction() {
  Destroying();
  // Child controls go with their parent, whoever owns them.
  while (!FControls.empty()) FControls.back()->Free();
  while (!FWinControls.empty()) FWinControls.back()->Free();
  // DestroyWnd is passed over, since the text need not be kept any longer.
  if (FHandle) DestroyWindowHandle();
  TControl::BeforeDestruction();
}

// ---- The window ------------------------------------------------------------------

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (Parent()) Parent()->HandleNeeded();
  // Tested again, because creating the parent's window also creates those of its children, this
  // one included.
  if (!FHandle) CreateHandle();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  // Children get their windows now, so the window tree mirrors the controls.
  std::vector<TWinControl*> children = FWinControls;
  // The copy keeps the loop valid if a handler that runs during creation changes the children.
  for (TWinControl* child : children)
    if (!child->FHandle) child->CreateHandle();
  // Aligned children were placed against the bounds; now the client area is known.
  Realign();
}

// Fills in the defaults from the control's state as it is before the window exists; the caption is
// therefore read straight from FText.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (Visible()) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  // The parent's handle is read, not created, here: HandleNeeded has made it beforehand. If it is
  // null, CreateWnd refuses a child window.
  if (Parent())
    Params.WndParent = Parent()->FHandle;
  else
    Params.WndParent = FParentWindow;
  Params.WinClassName = ClassName();
  Params.ClassStyle = CS_DBLCLKS;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  WNDCLASS existing;
  // A class is registered on first use, and later controls of the same name share it. Standard
  // classes are found here too and keep their own procedure until CreateWindowHandle hooks them.
  if (!GetClassInfo(nullptr, params.WinClassName.c_str(), &existing)) {
    WNDCLASS wc;
    wc.style = params.ClassStyle;
    wc.lpfnWndProc = WindowProcOf(InitWndProc);
    wc.lpszClassName = params.WinClassName.c_str();
    if (!RegisterClass(&wc)) throw EOutOfResources("Cannot register " + params.WinClassName);
  }
  CreationControl = this;
  CreationInstance = FObjectInstance;
  CreationHandle = &FHandle;
  CreateWindowHandle(params);
  // InitWndProc has cleared these if it ran, but a standard class never calls it, and a leftover
  // value would be taken by the next window.
  CreationControl = nullptr;
  CreationInstance = nullptr;
  CreationHandle = nullptr;
  if (!FHandle) throw EOutOfResources("Error creating window for " + Name());
  FText.clear();  // the window holds the text now
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  HWND wnd = CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                            Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                            Params.WndParent, nullptr, nullptr, Params.Param);
  if (!wnd) {
    // A window refused during creation leaves no stale handle behind.
    if (FHandle) ControlsByWindow().erase(FHandle);
    FHandle = nullptr;
    return;
  }
  // A class that does not pass through InitWndProc (a standard class) is hooked here.
  if (!FHandle) {
    // What such a window received during its creation went to the class's own procedure and not to
    // this control.
    FHandle = wnd;
    ControlsByWindow()[wnd] = this;
    // The procedure replaced here is kept for DefaultHandler, so the standard class still does its
    // own work for messages the control passes on.
    FDefWndProc = reinterpret_cast<WNDPROC>(static_cast<intptr_t>(SetWindowLong(
        wnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FObjectInstance)))));
  }
}

// Children go first, each through its own DestroyWnd, so that each saves its text. Destroying only
// this window would take theirs along, and MainWndProc would then clear their FText.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TWinControl* child : FWinControls) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // Keep the text, which lived in the window.
  FText = GetWindowText(FHandle);
  DestroyWindowHandle();
}

// The flag tells MainWndProc that this WM_NCDESTROY is expected, so it leaves the text just saved
// by DestroyWnd alone. FHandle and the map entry stay until DestroyWindow returns, because the
// last messages still need them.
void TWinControl::DestroyWindowHandle() {
  HWND wnd = FHandle;
  FDestroyingHandle = true;
  DestroyWindow(wnd);
  FDestroyingHandle = false;
  ControlsByWindow().erase(wnd);
  FHandle = nullptr;
}

// Makes the window again so that changed creation parameters take effect. Does nothing without a
// window, as the next creation reads them anyway. Text survives in FText, and the focus is noted
// before the old window goes.
void TWinControl::RecreateWnd() {
  if (!FHandle || FRecreating) return;
  FRecreating = true;
  bool hadFocus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (hadFocus) ::SetFocus(FHandle);
  FRecreating = false;
}

void TWinControl::SetParentWindow(HWND Value) {
  if (FParentWindow == Value) return;
  FParentWindow = Value;
  // Applies only to a control without a Parent; otherwise the parent control decides where the
  // window belongs.
  if (FHandle && !Parent()) ::SetParent(FHandle, Value);
}

void TWinControl::SetText(const String& Value) {
  if (FHandle) {
    // Equal text is not sent, which spares the control a WM_SETTEXT and the TextChanged that
    // follows it.
    if (GetWindowText(FHandle) != Value) SetWindowText(FHandle, Value.c_str());
    return;  // WM_SETTEXT tells the control
  }
  TControl::SetText(Value);
}

String TWinControl::GetText() const {
  return FHandle ? GetWindowText(FHandle) : FText;
}

// ---- Children and focus ----------------------------------------------------------

void TWinControl::InsertControl(TControl* AControl) {
  AControl->FParent = this;
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
    FWinControls.push_back(win);
    // A parent with a window gives the newcomer one at once, or takes over the one it has. Without
    // a window the child waits for CreateHandle.
    if (FHandle) {
      if (win->FHandle)
        ::SetParent(win->FHandle, FHandle);
      else
        win->CreateHandle();
    }
  } else {
    FControls.push_back(AControl);
    AControl->Invalidate();
  }
  if (AControl->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
    // The child's window goes with its text saved, so the control can be put into another parent
    // later.
    if (win->FHandle && !IsDestroying()) win->DestroyHandle();
    FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), win),
                       FWinControls.end());
  } else {
    // Done while the parent link still stands, since a windowless control is drawn on its parent's
    // surface.
    AControl->Invalidate();
    FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  }
  AControl->FParent = nullptr;
  if (AControl->Align() != alNone && !IsDestroying()) Realign();
}

// Accepts a control at any depth, and this control itself; a window outside this tree gives null.
TWinControl* TWinControl::FindChildControl(HWND Wnd) {
  TWinControl* control = FindControl(Wnd);
  for (TWinControl* p = control; p; p = p->Parent())
    if (p == this) return control;
  return nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) {
  // Searched from the back, because PaintControls draws in list order and the last control lies on
  // top.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
    TRect r = c->BoundsRect();
    if (Pos.x >= r.left && Pos.x < r.right && Pos.y >= r.top && Pos.y < r.bottom) return c;
  }
  return nullptr;
}

bool TWinControl::Focused() {
  return FHandle && GetFocus() == FHandle;
}

bool TWinControl::CanFocus() {
  for (TWinControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
    return;
  }
  ::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  auto& list = Parent()->FWinControls;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The tab order is the position in the parent's list. The control is taken out before the value is
// clamped: for A, B, C, moving A to 2 leaves B, C and gives B, C, A, and a value of 9 does the
// same. Alignment follows the same order.
void TWinControl::SetTabOrder(int Value) {
  if (!Parent()) return;
  auto& list = Parent()->FWinControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  Value = std::clamp(Value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + Value, this);
}

// Lists each child directly before its own children, so tabbing goes through a container's
// contents before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  for (TWinControl* child : FWinControls) {
    List.push_back(child);
    child->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int count = static_cast<int>(list.size());
  auto found = std::find(list.begin(), list.end(), Current);
  // A control that is not in the list starts the search just outside it: forward, the first one
  // tried is index 0; backward, it is the last.
  int start =
      found == list.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
  int i = start;
  // Runs once around the ring and tries Current last, so the result can be Current itself.
  // Backward from 0 among three gives (0 - 1 + 3) % 3 = 2.
  for (int step = 0; step < count; ++step) {
    i = GoForward ? (i + 1) % count : (i - 1 + count) % count;
    TWinControl* c = list[static_cast<size_t>(i)];
    if ((!CheckTabStop || c->TabStop()) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(Current, GoForward, CheckTabStop)) next->SetFocus();
}

// Reports only children owned by Root; those with another owner are passed over.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TControl* c : FControls)
    if (c->Owner() == Root) Proc(c);
  for (TWinControl* c : FWinControls)
    if (c->Owner() == Root) Proc(c);
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
}

void TWinControl::NotifyControls(UINT Msg) {
  for (TControl* c : FControls) c->Perform(Msg, 0, 0);
  for (TWinControl* c : FWinControls) c->Perform(Msg, 0, 0);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::ColorChanged() {
  // Set before anything repaints, since WM_ERASEBKGND fills with this brush.
  FBrush->SetColor(Color());
  TControl::ColorChanged();
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::EnabledChanged() {
  if (FHandle) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
  TControl::EnabledChanged();
}

void TWinControl::VisibleChanged() {
  // SW_SHOWNA shows the window without activating it.
  if (FHandle) ShowWindow(FHandle, Visible() ? SW_SHOWNA : SW_HIDE);
  // Hidden controls take no room in AlignControls, so the siblings have to be placed again.
  if (Parent() && Align() != alNone) Parent()->Realign();
}

void TWinControl::BoundsChanged() {
  // Compares the real window with the stored bounds and moves it only when they differ.
  // UpdateBounds makes the same test the other way round, so the two do not keep triggering each
  // other.
  if (FHandle) {
    RECT r;
    GetWindowRect(FHandle, &r);
    if (HWND parent = GetParent(FHandle);
        parent && (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD)) {
      POINT p{r.left, r.top};
      ::ScreenToClient(parent, &p);
      // GetWindowRect answers in screen coordinates, while a child's bounds count from its
      // parent's client area.
      r = Bounds(p.x, p.y, r.Width(), r.Height());
    }
    if (r != BoundsRect())
      SetWindowPos(FHandle, nullptr, Left(), Top(), Width(), Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Needed without a window too, since aligned children follow the size of this control.
  Realign();
}

// Takes over a position or size that the system or the user gave the window.
void TWinControl::UpdateBounds() {
  if (!FHandle) return;
  RECT r;
  GetWindowRect(FHandle, &r);
  if ((GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) && GetParent(FHandle)) {
    POINT p{r.left, r.top};
    ::ScreenToClient(GetParent(FHandle), &p);
    r = Bounds(p.x, p.y, r.Width(), r.Height());
  }
  if (r == BoundsRect()) return;
  TControl::SetBounds(r.left, r.top, r.Width(), r.Height());
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

TRect TWinControl::ClientRect() {
  RECT r;
  if (FHandle && GetClientRect(FHandle, &r)) return r;
  return TControl::ClientRect();
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

// ---- Messages ------------------------------------------------------------------------

void TWinControl::MainWndProc(TMessage& Message) {
  // A handler may free this control (a form's Release, a menu click that closes it).
  std::shared_ptr<const bool> alive = AliveToken();
  // Exceptions end here, because they must not pass through the system code that called the window
  // procedure.
  try {
    WindowProc(Message);
  } catch (const std::exception& e) {
    // If the handler freed the control before throwing, the report goes out without it.
    HandleApplicationException(alive && *alive ? this : nullptr, e);
  }
  if (!*alive) return;
  if (Message.Msg == WM_NCDESTROY && FHandle && !FDestroyingHandle) {
    // The window went away under the control (its parent window was destroyed).
    FText.clear();
    ControlsByWindow().erase(FHandle);
    FHandle = nullptr;
  }
}

// Without a window there is no procedure to call, and the result stays as it was.
void TWinControl::DefaultHandler(TMessage& Message) {
  if (FHandle)
    Message.Result =
        CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      PaintHandler(Message);
      return;
    case WM_SHOWWINDOW:
      // A window about to show measures what waited while it was hidden.
      if (Message.WParam) ResolveChildAutoSizes();
      DefaultHandler(Message);
      return;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(Message.WParam);
      if (dc) {
        RECT r = ClientRect();
        ::FillRect(dc, &r, FBrush->Handle());
      }
      // A nonzero result tells the system that the background is done.
      Message.Result = 1;
      return;
    }
    case WM_SETFOCUS:
      // Keeps the form's record right however the focus arrived, be it by click, key or a direct
      // system call.
      if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
      DefaultHandler(Message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      Word key = static_cast<Word>(Message.WParam);
      // Handlers get the key by reference: setting it to 0 consumes it, and another value goes on
      // to the steps below and the default procedure.
      if (DoKeyDown(key, KeyDataToShiftState(Message.LParam))) return;
      if (key == VK_TAB && !(Message.Msg == WM_SYSKEYDOWN)) {
        if (TCustomForm* form = GetParentForm(this)) {
          // GetKeyState is negative while Shift is down, so the focus moves forward without Shift
          // and backward with it.
          form->SelectNext(this, GetKeyState(VK_SHIFT) >= 0, true);
          return;
        }
      }
      if (Message.Msg == WM_KEYDOWN && (key == VK_RETURN || key == VK_ESCAPE) &&
          OfferDialogKey(key, Message.LParam))
        return;
      Message.WParam = key;
      DefaultHandler(Message);
      return;
    }
    case WM_CHAR: {
      char key = static_cast<char>(Message.WParam);
      if (DoKeyPress(key)) return;
      // A control that takes no typing lets a letter work as an accelerator.
      if (static_cast<unsigned char>(key) > ' ' &&
          !(Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) && OfferDialogChar(key, Message.LParam))
        return;
      Message.WParam = static_cast<unsigned char>(key);
      DefaultHandler(Message);
      return;
    }
    case WM_SYSCHAR:
      if (OfferDialogChar(static_cast<char>(Message.WParam), Message.LParam)) return;
      DefaultHandler(Message);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      BroadcastToControls(Message);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      Word key = static_cast<Word>(Message.WParam);
      if (DoKeyUp(key, KeyDataToShiftState(Message.LParam))) return;
      DefaultHandler(Message);
      return;
    }
    case WM_SETTEXT:
      DefaultHandler(Message);
      // Called after the default procedure, when the window already holds the new text.
      TextChanged();
      return;
    case WM_SIZE:
    case WM_MOVE:
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(Message);
      UpdateBounds();
      return;
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      ReflectNotification(Message);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
      // The 16-bit halves are signed: with the mouse captured, a point left of the window arrives
      // as 0xFFFB, which must read as -5 and not 65531.
      TPoint p{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam))),
               static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.LParam)))};
      // Disabled children are passed over, so this control gets the event in their place.
      if (TControl* child = ControlAtPos(p, false)) {
        // The child expects the point from its own corner: 30 across the parent is 10 for a child
        // at Left 20.
        child->Perform(Message.Msg, Message.WParam,
                       MAKELPARAM(static_cast<WORD>(p.x - child->Left()),
                                  static_cast<WORD>(p.y - child->Top())));
        return;
      }
      // The focus moves before the press is handled, so a mouse handler already finds this control
      // focused.
      if (Message.Msg == WM_LBUTTONDOWN && FTabStop && CanFocus() && !Focused()) SetFocus();
      TControl::WndProc(Message);
      return;
    }
    default:
      TControl::WndProc(Message);
  }
}

// A notification from a child window goes back to the control that sent it.
void TWinControl::ReflectNotification(TMessage& Message) {
  HWND child = nullptr;
  if (Message.Msg == WM_COMMAND)
    child = reinterpret_cast<HWND>(Message.LParam);
  else if (Message.Msg == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
    // For a menu, hwndItem holds no child window, so the message is left to the inherited handler.
    if (item->CtlType != ODT_MENU) child = item->hwndItem;
  } else if (Message.Msg == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    // This message carries an ID and no window, so the child is looked up by its ID.
    if (item->CtlType != ODT_MENU && item->CtlID != 0 && FHandle)
      child = GetDlgItem(FHandle, static_cast<int>(item->CtlID));
  }
  // A notification that names this very window is not sent back to it.
  if (child && child != FHandle) {
    if (TWinControl* control = FindControl(child)) {
      // The offset lets the child tell its own notification, CN_BASE + WM_COMMAND, from a
      // WM_COMMAND sent to it by one of its children.
      Message.Result = control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
      return;
    }
  }
  TControl::WndProc(Message);
}

bool TWinControl::OfferDialogKey(Word Key, LPARAM KeyData) {
  // A control that wants all keys, such as an editor that uses Enter for a new line, keeps them
  // from the dialog.
  if (Perform(WM_GETDLGCODE, Key, 0) & DLGC_WANTALLKEYS) return false;
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // Fetched beforehand, because the command may close the form and free this control; after
  // Perform only local values are used.
  HWND wnd = Handle();
  if (form->Perform(CM_DIALOGKEY, Key, KeyData) == 0) return false;
  // The key was a command: the character it also made is no typing.
  MSG pending;
  char character = Key == VK_RETURN ? '\r' : '\x1B';
  // Looked at first and removed only if it matches, so another character waiting in the queue is
  // not lost.
  if (PeekMessage(&pending, wnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) &&
      pending.wParam == static_cast<unsigned char>(character))
    PeekMessage(&pending, wnd, WM_CHAR, WM_CHAR, PM_REMOVE);
  return true;
}

bool TWinControl::OfferDialogChar(char Key, LPARAM KeyData) {
  TCustomForm* form = GetParentForm(this);
  // The cast keeps characters above 127 positive: 0xE9 goes out as 233, not as a sign-extended
  // value.
  return form && form->Perform(CM_DIALOGCHAR, static_cast<unsigned char>(Key), KeyData) != 0;
}

// Offers the message to the children in turn, windowless ones first, until one answers with a
// nonzero result. A windowed child that handles it in WndProc asks its own children likewise, so
// the search goes down the tree.
void TWinControl::BroadcastToControls(TMessage& Message) {
  // Copies: a control that takes the message may change the children.
  std::vector<TControl*> controls = FControls;
  std::vector<TWinControl*> windowed = FWinControls;
  controls.insert(controls.end(), windowed.begin(), windowed.end());
  for (TControl* control : controls) {
    Message.Result = control->Perform(Message.Msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
}

bool BroadcastDialogKey(TWinControl* Root, Word Key, LPARAM KeyData) {
  return Root->Perform(CM_DIALOGKEY, Key, KeyData) != 0;
}

// A form with KeyPreview sees the key before the control and can consume it by setting it to 0.
// The form itself is excluded, or its handler would run twice for its own keys. DoKeyPress and
// DoKeyUp keep the same order.
bool TWinControl::DoKeyDown(Word& Key, TShiftState Shift) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyDown(Key, Shift);
    if (Key == 0) return true;
  }
  KeyDown(Key, Shift);
  return Key == 0;
}

bool TWinControl::DoKeyPress(char& Key) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyPress(Key);
    if (Key == 0) return true;
  }
  KeyPress(Key);
  return Key == 0;
}

bool TWinControl::DoKeyUp(Word& Key, TShiftState Shift) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyUp(Key, Shift);
    if (Key == 0) return true;
  }
  KeyUp(Key, Shift);
  return Key == 0;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) {
  OnKeyPress(this, Key);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  OnKeyUp(this, Key, Shift);
}
void TWinControl::DoEnter() {
  OnEnter(this);
}
void TWinControl::DoExit() {
  OnExit(this);
}

// ---- Painting ---------------------------------------------------------------------------

void TWinControl::PaintHandler(TMessage& Message) {
  // Sizes settle before the painter takes the region to paint.
  if (AutoSizesPending())
    for (TControl* c : FControls) c->ResolveAutoSize();
  auto dc = reinterpret_cast<HDC>(Message.WParam);
  if (!dc) {
    // Painting happens when the window painter hands over a context.
    DefaultHandler(Message);
    return;
  }
  // Whatever PaintWindow changes in the context is undone before the windowless children are drawn
  // on top.
  int saved = SaveDC(dc);
  PaintWindow(dc);
  RestoreDC(dc, saved);
  PaintControls(dc, nullptr);
}

// Lets the window class draw into the given context. It calls DefaultHandler directly, since
// sending WM_PAINT through WndProc would come back to PaintHandler.
void TWinControl::PaintWindow(HDC DC) {
  TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
  DefaultHandler(message);
}

void TWinControl::ResolveChildAutoSizes() {
  if (!AutoSizesPending()) return;
  for (TControl* c : FControls) {
    c->ResolveAutoSize();
    c->ResolveChildAutoSizes();
  }
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  // A null First paints the whole list; otherwise painting starts at First and covers those above
  // it. A First that is not in the list paints nothing.
  auto it = First ? std::find(FControls.begin(), FControls.end(), First) : FControls.begin();
  for (; it != FControls.end(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
    int saved = SaveDC(DC);
    // Each child draws as if its corner were 0, 0 and cannot draw outside its size; restoring the
    // context takes both back before the next one.
    OffsetViewportOrgEx(DC, c->Left(), c->Top(), nullptr);
    IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, saved);
  }
}

// ---- Alignment ---------------------------------------------------------------------------

void TWinControl::Realign() {
  // A form file being read sets Align after the bounds it was stored with:
  // the controls are placed once it is read (TControl::Loaded).
  if (FAligning || IsDestroying() || ComponentState().Contains(csReading)) return;
  TRect r = Rect(0, 0, Width(), Height());
  // A child without a window is laid out in its full bounds for now; CreateHandle calls this again
  // once the real client area is known.
  if (FHandle || !Parent()) r = ClientRect();
  AlignControls(nullptr, r);
}

// Places the aligned children by shrinking Rect from the edges inward. In 200 by 100, a top
// control 20 high leaves 80, a left one 50 wide then gets 50 by 80, and the client control the
// remaining 150 by 80 at 50, 20.
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // The SetBounds calls below can lead back to Realign, which returns at once while this is set.
  FAligning = true;
  auto place = [&](TAlign align) {
    auto visit = [&](TControl* c) {
      if (c->Align() != align || !c->Visible()) return;
      switch (align) {
        case alTop:
          c->SetBounds(Rect.left, Rect.top, Rect.Width(), c->Height());
          // The height is read after SetBounds, so a control that settles on another size takes up
          // what it really uses.
          Rect.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(Rect.left, Rect.bottom - c->Height(), Rect.Width(), c->Height());
          Rect.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(Rect.left, Rect.top, c->Width(), Rect.Height());
          Rect.left += c->Width();
          break;
        case alRight:
          c->SetBounds(Rect.right - c->Width(), Rect.top, c->Width(), Rect.Height());
          Rect.right -= c->Width();
          break;
        case alClient:
          // Rect is not reduced here, so several client-aligned controls all get the same area.
          c->SetBounds(Rect.left, Rect.top, Rect.Width(), Rect.Height());
          break;
        default:
          break;
      }
    };
    for (TControl* c : FControls) visit(c);
    for (TWinControl* c : FWinControls) visit(c);
  };
  // The order of this list decides the corners: top and bottom take the full width, left and right
  // only the height between them.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
  FAligning = false;
}

// ---- TCustomControl ------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TCanvas) {}

TCustomControl::~TCustomControl() {
  delete FCanvas;
}

// The canvas borrows the context for one call of Paint. Font and brush colour are set each time,
// so changes made in an earlier Paint do not carry over.
void TCustomControl::PaintWindow(HDC DC) {
  FCanvas->SetHandle(DC);
  FCanvas->Font()->Assign(Font());
  FCanvas->Brush()->SetColor(Color());
  try {
    Paint();
  } catch (...) {
    // The context is valid only during this painting, so the canvas lets go of it on failure too;
    // the exception then travels on to MainWndProc.
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}
