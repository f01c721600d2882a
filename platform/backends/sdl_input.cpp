// The SDL backend's input: mouse buttons, motion and wheel, keys and text
// become the window manager's messages; clicks on a window's frame act on
// the frame (see sdl_backend.h).
//
// Sections: keys; mouse in the client area; the frame; dispatch.

#include <cctype>

#include "platform/backends/menu_painter.h"
#include "platform/backends/menu_tracker.h"
#include "platform/backends/sdl_internal.h"
#include "platform/backends/window_painter.h"
#include "platform/windows/win_api.h"

namespace {

// What a left button held on the frame is doing between its press and its release. HandleButton
// and HandleMotion look here before they search for a target, so the gesture keeps the mouse even
// when it leaves the window.
struct TInputState {
  // A caption drag: the window and where in it the mouse took hold.
  HWND Dragged = nullptr;
  POINT Grip;
  // A caption button held down: it acts when released over itself.
  HWND Pressed = nullptr;
  TNonClientPart PressedPart = TNonClientPart::Nowhere;
};

TInputState& Input() {
  static TInputState State;
  return State;
}

// The high bit of GetKeyState tells whether the key is down; the low bit is the toggle state of
// keys such as Caps Lock and is masked off.
bool IsDown(int VirtualKey) {
  return GetKeyState(VirtualKey) & 0x8000;
}

// ---- Keys ----------------------------------------------------------------------------

// The virtual key of an SDL key: letters by their meaning on the user's
// layout, digits and punctuation by their place on the keyboard.
int VirtualKeyOf(const SDL_Keysym& Key) {
  // SDL's letter codes run from a to z in order, so SDLK_c gives 'A' + 2, which is 'C', the
  // virtual key of that letter.
  if (Key.sym >= SDLK_a && Key.sym <= SDLK_z) return 'A' + int(Key.sym - SDLK_a);
  // SDL numbers the digit keys 1 to 9 and then 0, so 0 does not fit this range and stands in the
  // table; the keypad digits are the same.
  if (Key.scancode >= SDL_SCANCODE_1 && Key.scancode <= SDL_SCANCODE_9)
    return '1' + int(Key.scancode - SDL_SCANCODE_1);
  if (Key.scancode >= SDL_SCANCODE_F1 && Key.scancode <= SDL_SCANCODE_F12)
    return VK_F1 + int(Key.scancode - SDL_SCANCODE_F1);
  if (Key.scancode >= SDL_SCANCODE_KP_1 && Key.scancode <= SDL_SCANCODE_KP_9)
    return VK_NUMPAD0 + 1 + int(Key.scancode - SDL_SCANCODE_KP_1);
  struct TMapping {
    SDL_Scancode Scancode;
    int VirtualKey;
  };
  static const TMapping Mappings[] = {
      {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_RETURN, VK_RETURN},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDL_SCANCODE_BACKSPACE, VK_BACK},
      {SDL_SCANCODE_TAB, VK_TAB},
      {SDL_SCANCODE_SPACE, VK_SPACE},
      {SDL_SCANCODE_LEFT, VK_LEFT},
      {SDL_SCANCODE_RIGHT, VK_RIGHT},
      {SDL_SCANCODE_UP, VK_UP},
      {SDL_SCANCODE_DOWN, VK_DOWN},
      {SDL_SCANCODE_HOME, VK_HOME},
      {SDL_SCANCODE_END, VK_END},
      {SDL_SCANCODE_PAGEUP, VK_PRIOR},
      {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDL_SCANCODE_INSERT, VK_INSERT},
      {SDL_SCANCODE_DELETE, VK_DELETE},
      {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
      {SDL_SCANCODE_PAUSE, VK_PAUSE},
      {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
      {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
      {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
      {SDL_SCANCODE_APPLICATION, VK_APPS},
      {SDL_SCANCODE_LGUI, VK_LWIN},
      {SDL_SCANCODE_RGUI, VK_RWIN},
      {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
      {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
      {SDL_SCANCODE_LCTRL, VK_LCONTROL},
      {SDL_SCANCODE_RCTRL, VK_RCONTROL},
      {SDL_SCANCODE_LALT, VK_LMENU},
      {SDL_SCANCODE_RALT, VK_RMENU},
      {SDL_SCANCODE_KP_0, VK_NUMPAD0},
      {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
      {SDL_SCANCODE_KP_PLUS, VK_ADD},
      {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
      {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
      // The punctuation keys of the US layout.
      {SDL_SCANCODE_SEMICOLON, 0xBA},
      {SDL_SCANCODE_EQUALS, 0xBB},
      {SDL_SCANCODE_COMMA, 0xBC},
      {SDL_SCANCODE_MINUS, 0xBD},
      {SDL_SCANCODE_PERIOD, 0xBE},
      {SDL_SCANCODE_SLASH, 0xBF},
      {SDL_SCANCODE_GRAVE, 0xC0},
      {SDL_SCANCODE_LEFTBRACKET, 0xDB},
      {SDL_SCANCODE_BACKSLASH, 0xDC},
      {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
      {SDL_SCANCODE_APOSTROPHE, 0xDE},
  };
  for (const TMapping& M : Mappings)
    if (M.Scancode == Key.scancode) return M.VirtualKey;
  // Zero means there is no virtual key; HandleKey then drops the event without recording any key
  // state.
  return 0;
}

// Messages carry the common key of the left and right modifier keys.
int MessageKey(int VirtualKey) {
  switch (VirtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return VirtualKey;
  }
}

// Without a focus window the keys go to the active window; null when there is neither.
HWND KeyboardTarget() {
  HWND Focus = GetFocus();
  return Focus ? Focus : GetActiveWindow();
}

// Alt with a letter drops down the menu-bar entry with that mnemonic.
bool OpenMenuByMnemonic(int VirtualKey) {
  HWND Active = GetActiveWindow();
  if (!Active || !GetMenu(Active) || VirtualKey < 'A' || VirtualKey > 'Z') return false;
  // The first entry with the letter wins. The cast to unsigned char is needed because toupper is
  // undefined for negative values, which letters beyond ASCII may have. A mnemonic 'f' is raised
  // to 'F' to equal the virtual key.
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(GetMenu(Active))) {
    char Mnemonic = MenuMnemonic(Entry.Label());
    if (Mnemonic && std::toupper(static_cast<unsigned char>(Mnemonic)) == VirtualKey)
      return OpenMenuBarItem(Active, int(Entry.Position));
  }
  return false;
}

// Records the key first, so that later reads of the key state see it, then gives the key either to
// the open menu or, as a posted message, to the keyboard target.
void HandleKey(const SDL_KeyboardEvent& Event, bool Down) {
  int VirtualKey = VirtualKeyOf(Event.keysym);
  if (!VirtualKey) return;
  // Read before the state changes: when Alt itself is released it is already up afterwards, yet
  // its release must still go out as WM_SYSKEYUP.
  bool AltBefore = IsDown(VK_MENU);
  SetInputKeyState(VirtualKey, Down);
  if (ActiveMenuTracking()) {
    // An open menu acts on presses; releases only update the key state and never reach the window.
    if (!Down) return;
    // Letters and digits can pick an item by its mnemonic, so they go in as characters. Either Alt
    // key closes the menu, and the remaining keys go to MenuKeyDown.
    if ((VirtualKey >= 'A' && VirtualKey <= 'Z') || (VirtualKey >= '0' && VirtualKey <= '9'))
      MenuChar(char(VirtualKey));
    else if (MessageKey(VirtualKey) == VK_MENU)
      CancelMenu();
    else
      MenuKeyDown(VirtualKey);
    return;
  }
  HWND Target = KeyboardTarget();
  if (!Target) return;
  bool Alt = Down ? IsDown(VK_MENU) : AltBefore;
  // Ctrl with Alt is not a system key, as on Windows, where AltGr arrives as that pair. F10 is one
  // even without Alt.
  bool System = (Alt && !IsDown(VK_CONTROL)) || VirtualKey == VK_F10;
  // Packs the lParam of a key message: repeat count 1 in the low word, the SDL scancode in bits 16
  // to 23, bit 29 for Alt, bit 30 for a key that was down before, bit 31 for a release. Pressing
  // Alt+F, with scancode 9, gives 0x20090001.
  LPARAM Data = 1 | (LPARAM(Event.keysym.scancode & 0xFF) << 16);
  if (Alt) Data |= LPARAM(1) << 29;
  if (Event.repeat || !Down) Data |= LPARAM(1) << 30;
  if (!Down) Data |= LPARAM(1) << 31;
  UINT Msg = Down ? (System ? WM_SYSKEYDOWN : WM_KEYDOWN) : (System ? WM_SYSKEYUP : WM_KEYUP);
  PostMessage(Target, Msg, WPARAM(MessageKey(VirtualKey)), Data);
  // Testing Alt as well keeps a plain F10 out, since System is also true for it.
  if (Down && System && Alt) OpenMenuByMnemonic(VirtualKey);
}

void HandleText(const SDL_TextInputEvent& Event) {
  // Text typed while a menu is open has already reached it through HandleKey.
  if (ActiveMenuTracking()) return;
  HWND Target = KeyboardTarget();
  if (!Target) return;
  // ASCII comes from TranslateMessage; the rest is posted byte by byte.
  for (const char* Byte = Event.text; *Byte; ++Byte)
    if (static_cast<unsigned char>(*Byte) >= 0x80)
      PostMessage(Target, WM_CHAR, WPARAM(static_cast<unsigned char>(*Byte)), 1);
}

// ---- Mouse in the client area ---------------------------------------------------------------

WPARAM MouseKeys() {
  // HandleButton records the button before this is read, so a press message includes its own
  // button and a release message does not.
  WPARAM Keys = 0;
  if (IsDown(VK_LBUTTON)) Keys |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) Keys |= MK_RBUTTON;
  if (IsDown(VK_MBUTTON)) Keys |= MK_MBUTTON;
  if (IsDown(VK_SHIFT)) Keys |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) Keys |= MK_CONTROL;
  return Keys;
}

// A class without CS_DBLCLKS gets the second press as an ordinary button-down message, as does a
// class that cannot be found.
bool WantsDoubleClicks(HWND Wnd) {
  WNDCLASS Class;
  return GetClassInfo(nullptr, GetClassName(Wnd).c_str(), &Class) && (Class.style & CS_DBLCLKS);
}

// Client and frame messages of the three buttons: down, up, double click.
struct TButtonMessages {
  int VirtualKey;
  UINT Down, Up, Double, FrameDown, FrameUp, FrameDouble;
};

// The result points to static tables and needs no freeing. Other buttons, such as the side
// buttons, give null and HandleButton ignores them.
const TButtonMessages* MessagesOf(Uint8 Button) {
  static const TButtonMessages Left{VK_LBUTTON,        WM_LBUTTONDOWN,   WM_LBUTTONUP,
                                    WM_LBUTTONDBLCLK,  WM_NCLBUTTONDOWN, WM_NCLBUTTONUP,
                                    WM_NCLBUTTONDBLCLK};
  static const TButtonMessages Right{VK_RBUTTON,        WM_RBUTTONDOWN,   WM_RBUTTONUP,
                                     WM_RBUTTONDBLCLK,  WM_NCRBUTTONDOWN, WM_NCRBUTTONUP,
                                     WM_NCRBUTTONDBLCLK};
  static const TButtonMessages Middle{VK_MBUTTON,        WM_MBUTTONDOWN,   WM_MBUTTONUP,
                                      WM_MBUTTONDBLCLK,  WM_NCMBUTTONDOWN, WM_NCMBUTTONUP,
                                      WM_NCMBUTTONDBLCLK};
  switch (Button) {
    case SDL_BUTTON_LEFT:
      return &Left;
    case SDL_BUTTON_RIGHT:
      return &Right;
    case SDL_BUTTON_MIDDLE:
      return &Middle;
    default:
      return nullptr;
  }
}

// Screen is a copy, so converting it leaves the caller's point alone. Left of or above the client
// area the coordinates are negative and wrap in the WORD: -5 becomes 0xFFFB, which a receiver must
// read as a signed 16-bit value.
LPARAM ClientPoint(HWND Wnd, POINT Screen) {
  ScreenToClient(Wnd, &Screen);
  return MAKELPARAM(WORD(Screen.x), WORD(Screen.y));
}

LPARAM ScreenPoint(POINT Screen) {
  return MAKELPARAM(WORD(Screen.x), WORD(Screen.y));
}

// ---- The frame
// -------------------------------------------------------------------------------------

// The window whose frame holds the point, and the point in its coordinates.
TNonClientPart FramePartAt(HWND Wnd, POINT Screen, int* MenuPosition) {
  RECT Window;
  GetWindowRect(Wnd, &Window);
  TNonClientLayout Layout = LayoutNonClient(Wnd);
  // The layout is measured from the window's corner, so the screen point is shifted by it first.
  // Callers that don't need the menu entry pass null for MenuPosition.
  return NonClientPartAt(Layout, {Screen.x - Window.left, Screen.y - Window.top}, MenuPosition);
}

void ShowSystemMenu(HWND Wnd) {
  RECT Window;
  GetWindowRect(Wnd, &Window);
  TNonClientLayout Layout = LayoutNonClient(Wnd);
  HMENU Menu = GetSystemMenu(Wnd, FALSE);
  if (!Menu) return;
  int X = Window.left + Layout.SystemMenuButton.left;
  int Y = Window.top + Layout.SystemMenuButton.bottom;
  // This returns only once the menu is answered, because TrackPopupMenu runs its own message loop.
  // The window may be destroyed meanwhile, hence the IsWindow test before posting; a command of 0
  // means cancelled.
  UINT Command = UINT(
      TrackPopupMenu(Menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, X, Y, 0, Wnd, nullptr));
  if (Command && IsWindow(Wnd)) PostMessage(Wnd, WM_SYSCOMMAND, Command, 0);
}

// Only shows the button pressed and remembers it; the action waits for ReleaseButton.
void PressButton(HWND Wnd, TNonClientPart Part) {
  Input().Pressed = Wnd;
  Input().PressedPart = Part;
  SetPressedNonClientPart(Wnd, Part);
  MarkSdlWindowDirty(Wnd);
}

// Ends the press and acts only if the mouse is still over the same button. The state is copied and
// cleared first, so the press is over even when the window has gone or the release misses.
void ReleaseButton(POINT Screen) {
  HWND Wnd = Input().Pressed;
  TNonClientPart Part = Input().PressedPart;
  Input().Pressed = nullptr;
  Input().PressedPart = TNonClientPart::Nowhere;
  if (!IsWindow(Wnd)) return;
  SetPressedNonClientPart(Wnd, TNonClientPart::Nowhere);
  MarkSdlWindowDirty(Wnd);
  if (FramePartAt(Wnd, Screen, nullptr) != Part) return;
  switch (Part) {
    case TNonClientPart::CloseButton:
      PostMessage(Wnd, WM_CLOSE, 0, 0);
      break;
    case TNonClientPart::MinimizeButton:
      // The same button restores a window that is already minimized; the maximize button below
      // does likewise for a maximized one.
      PostMessage(Wnd, WM_SYSCOMMAND, IsIconic(Wnd) ? SC_RESTORE : SC_MINIMIZE, 0);
      break;
    case TNonClientPart::MaximizeButton:
      PostMessage(Wnd, WM_SYSCOMMAND, IsZoomed(Wnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      break;
    case TNonClientPart::HelpButton:
      PostMessage(Wnd, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
      break;
    default:
      break;
  }
}

// A left button going down on the frame.
void FrameClick(HWND Wnd, POINT Screen, bool Double) {
  int MenuPosition = -1;
  DWORD Style = DWORD(GetWindowLong(Wnd, GWL_STYLE));
  switch (TNonClientPart Part = FramePartAt(Wnd, Screen, &MenuPosition)) {
    case TNonClientPart::SystemMenu:
      ShowSystemMenu(Wnd);
      break;
    case TNonClientPart::CloseButton:
    case TNonClientPart::MinimizeButton:
    case TNonClientPart::MaximizeButton:
    case TNonClientPart::HelpButton:
      PressButton(Wnd, Part);
      break;
    case TNonClientPart::MenuBar:
      // The position stays -1 when the bar was hit beside its entries.
      if (MenuPosition >= 0) OpenMenuBarItem(Wnd, MenuPosition);
      break;
    case TNonClientPart::Caption:
      // A double click toggles between maximized and restored if the window has a maximize box.
      // Otherwise the caption starts a drag, except on a maximized window, which stays put.
      if (Double && (Style & WS_MAXIMIZEBOX)) {
        PostMessage(Wnd, WM_SYSCOMMAND, IsZoomed(Wnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      } else if (!IsZoomed(Wnd)) {
        RECT Window;
        GetWindowRect(Wnd, &Window);
        Input().Dragged = Wnd;
        // The distance from the window's corner to the mouse. With the window at (200, 100) and a
        // press at (230, 110) it is (30, 10); moving the mouse to (300, 150) makes DragTo put the
        // corner at (270, 140).
        Input().Grip = {Screen.x - Window.left, Screen.y - Window.top};
        // Keeps motion and the release coming when the mouse runs ahead of the window;
        // HandleButton ends the capture.
        SDL_CaptureMouse(SDL_TRUE);
      }
      break;
    default:
      break;
  }
}

void DragTo(POINT Screen) {
  HWND Wnd = Input().Dragged;
  if (!IsWindow(Wnd)) {
    Input().Dragged = nullptr;
    return;
  }
  POINT TopLeft{Screen.x - Input().Grip.x, Screen.y - Input().Grip.y};
  // A child window (an MDI child) moves in its parent's client coordinates.
  if (GetWindowLong(Wnd, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(Wnd), &TopLeft);
  // The zero size is ignored because of SWP_NOSIZE. For a top-level window this moves only the
  // window manager's record; the SDL window follows in the next SyncWindows.
  SetWindowPos(Wnd, nullptr, TopLeft.x, TopLeft.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Dispatch
// ------------------------------------------------------------------------------------------

// The window a mouse event at a screen point goes to, and where it hit it.
HWND MouseTarget(POINT Screen, LRESULT& Hit) {
  // A window that has captured the mouse gets the event wherever it happens, as a client-area hit
  // and without being asked for a hit test.
  if (HWND Capture = GetCapture()) {
    Hit = HTCLIENT;
    return Capture;
  }
  HWND Target = WindowFromPoint(Screen);
  if (!Target) return nullptr;
  // The window itself says which part was hit, so its own WM_NCHITTEST handling decides whether
  // client or frame messages follow.
  Hit = SendMessage(Target, WM_NCHITTEST, 0, ScreenPoint(Screen));
  return Target;
}

// Activates the window clicked in; false when the click is to be eaten.
bool ActivateByMouse(HWND Target, LRESULT Hit, UINT Msg) {
  // Nothing is asked when the window's root is already active, and the click goes through.
  // Otherwise the target is sent WM_MOUSEACTIVATE with the hit code in the low word and the mouse
  // message in the high word.
  HWND Root = GetAncestor(Target, GA_ROOT);
  if (Root == GetActiveWindow()) return true;
  LRESULT Answer = SendMessage(Target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Root),
                               MAKELPARAM(WORD(Hit), WORD(Msg)));
  // Handling the message may have destroyed the root, so it is checked before it is activated.
  if (Answer != MA_NOACTIVATE && Answer != MA_NOACTIVATEANDEAT && IsWindow(Root))
    SetActiveWindow(Root);
  // Activating and eating are separate answers: MA_ACTIVATEANDEAT activates the window but still
  // swallows the click.
  return Answer != MA_ACTIVATEANDEAT && Answer != MA_NOACTIVATEANDEAT;
}

// Offers the button in a fixed order: to an open menu, a drag, a held caption button, and only
// then to the window under the mouse. The cursor position and key state are recorded before that,
// so they stay right whoever takes the event.
void HandleButton(const SDL_MouseButtonEvent& Event, bool Down) {
  const TButtonMessages* Messages = MessagesOf(Event.button);
  POINT Screen;
  if (!Messages || !SdlScreenPoint(Event.windowID, Event.x, Event.y, Screen)) return;
  SetCursorPos(Screen.x, Screen.y);
  SetInputKeyState(Messages->VirtualKey, Down);
  if (ActiveMenuTracking()) {
    if (Down)
      MenuMouseDown(Screen);
    else
      MenuMouseUp(Screen);
    return;
  }
  if (Input().Dragged) {
    // Only the left button's release ends a drag; other buttons are swallowed meanwhile.
    if (!Down && Event.button == SDL_BUTTON_LEFT) {
      Input().Dragged = nullptr;
      SDL_CaptureMouse(SDL_FALSE);
    }
    return;
  }
  if (Input().Pressed) {
    if (!Down && Event.button == SDL_BUTTON_LEFT) ReleaseButton(Screen);
    return;
  }
  LRESULT Hit = HTNOWHERE;
  HWND Target = MouseTarget(Screen, Hit);
  if (!Target) return;
  HWND Root = GetAncestor(Target, GA_ROOT);
  // A window disabled by a modal one takes no clicks.
  if (!IsWindowEnabled(Root)) return;
  bool Double = Down && Event.clicks >= 2;
  if (Hit == HTCLIENT) {
    UINT Msg = !Down                                   ? Messages->Up
               : (Double && WantsDoubleClicks(Target)) ? Messages->Double
                                                       : Messages->Down;
    if (Down && !ActivateByMouse(Target, Hit, Msg)) return;
    // Checked again because activation sends messages whose handlers may destroy the target.
    if (IsWindow(Target)) PostMessage(Target, Msg, MouseKeys(), ClientPoint(Target, Screen));
    return;
  }
  UINT Msg = !Down ? Messages->FrameUp : Double ? Messages->FrameDouble : Messages->FrameDown;
  if (Down && !ActivateByMouse(Target, Hit, Msg)) return;
  if (!IsWindow(Target)) return;
  PostMessage(Target, Msg, WPARAM(Hit), ScreenPoint(Screen));
  // The frame message is posted first and handled later, while FrameClick acts now. It works out
  // the exact part again, since the hit code alone does not name the menu entry.
  if (Down && Event.button == SDL_BUTTON_LEFT && (Hit == HTCAPTION || Hit == HTMENU))
    FrameClick(Target, Screen, Double);
  // Releasing the right button on the caption opens the system menu at the mouse. Like
  // ShowSystemMenu, this waits for the answer and then posts the command if the window still
  // exists.
  if (!Down && Event.button == SDL_BUTTON_RIGHT && Hit == HTCAPTION &&
      (GetWindowLong(Target, GWL_STYLE) & WS_SYSMENU)) {
    HMENU Menu = GetSystemMenu(Target, FALSE);
    UINT Command =
        UINT(TrackPopupMenu(Menu, TPM_RETURNCMD, Screen.x, Screen.y, 0, Target, nullptr));
    if (Command && IsWindow(Target)) PostMessage(Target, WM_SYSCOMMAND, Command, 0);
  }
}

// Follows the same order as HandleButton, so motion goes to whatever holds the mouse: menu, drag,
// held caption button, then the window below.
void HandleMotion(const SDL_MouseMotionEvent& Event) {
  POINT Screen;
  if (!SdlScreenPoint(Event.windowID, Event.x, Event.y, Screen)) return;
  SetCursorPos(Screen.x, Screen.y);
  if (ActiveMenuTracking()) {
    MenuMouseMove(Screen);
    return;
  }
  if (Input().Dragged) {
    DragTo(Screen);
    return;
  }
  if (HWND Wnd = Input().Pressed) {
    // The button is drawn raised while the mouse is off it and pressed again when it returns.
    // PressedPart itself is kept, since ReleaseButton compares with it.
    bool Over = FramePartAt(Wnd, Screen, nullptr) == Input().PressedPart;
    SetPressedNonClientPart(Wnd, Over ? Input().PressedPart : TNonClientPart::Nowhere);
    MarkSdlWindowDirty(Wnd);
    return;
  }
  LRESULT Hit = HTNOWHERE;
  HWND Target = MouseTarget(Screen, Hit);
  // A window disabled by a modal one gets no motion either.
  if (!Target || !IsWindowEnabled(GetAncestor(Target, GA_ROOT))) return;
  if (Hit == HTCLIENT)
    PostMessage(Target, WM_MOUSEMOVE, MouseKeys(), ClientPoint(Target, Screen));
  else
    PostMessage(Target, WM_NCMOUSEMOVE, WPARAM(Hit), ScreenPoint(Screen));
}

// The wheel turns the window with the keyboard focus, not the one under the mouse, and does
// nothing while a menu is open or for purely sideways movement.
void HandleWheel(const SDL_MouseWheelEvent& Event) {
  if (ActiveMenuTracking()) return;
  HWND Target = KeyboardTarget();
  if (!Target || !Event.y) return;
  // One notch counts as 120, the Windows unit. Two notches towards the user give -240, stored in
  // the high word as 0xFF10 and read back as a signed value.
  int Delta = Event.y * 120;
  // SDL marks reversed scrolling with this flag; negating brings the sign back to the usual
  // direction.
  if (Event.direction == SDL_MOUSEWHEEL_FLIPPED) Delta = -Delta;
  POINT Cursor;
  GetCursorPos(&Cursor);
  PostMessage(Target, WM_MOUSEWHEEL, MAKEWPARAM(WORD(MouseKeys()), WORD(SHORT(Delta))),
              ScreenPoint(Cursor));
}

}  // namespace

void HandleSdlInput(const SDL_Event& Event) {
  switch (Event.type) {
    case SDL_MOUSEMOTION:
      HandleMotion(Event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(Event.button, Event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(Event.wheel);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(Event.key, Event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      HandleText(Event.text);
      break;
    default:
      break;
  }
}

void ResetSdlInput() {
  // The button must be drawn raised before the state is dropped, as nothing would remember
  // afterwards which one was pressed.
  if (Input().Pressed && IsWindow(Input().Pressed))
    SetPressedNonClientPart(Input().Pressed, TNonClientPart::Nowhere);
  Input() = TInputState();
}
