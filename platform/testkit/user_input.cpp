#include "platform/testkit/user_input.h"

// Sections: shared checks; keys; mouse; typing.

#include <memory>
#include <optional>
#include <vector>

#include "platform/testkit/testkit_error.h"
#include "platform/testkit/window_view.h"
#include "platform/windows/win_api.h"

// ---- Shared checks ---------------------------------------------------------------------

namespace {

void RequireUsable(HWND Wnd, const char* Action) {
  if (!IsWindow(Wnd))
    throw ETestkitError(String("Cannot ") + Action + " a window that does not exist");
  if (!IsWindowVisible(Wnd))
    throw ETestkitError(String("Cannot ") + Action + " " + DescribeWindow(Wnd) +
                        ": it is not shown");
  if (!IsWindowUsable(Wnd))
    throw ETestkitError(String("Cannot ") + Action + " " + DescribeWindow(Wnd) +
                        ": it or a window it is on is disabled");
}

// Gives Wnd the keyboard focus, or fails when it cannot hold it.
void FocusForTyping(HWND Wnd, const char* Action) {
  RequireUsable(Wnd, Action);
  if (GetFocus() != Wnd) SetFocus(Wnd);
  HWND Focus = GetFocus();
  if (Focus != Wnd && !IsChild(Wnd, Focus))
    throw ETestkitError(String("Cannot ") + Action + " " + DescribeWindow(Wnd) +
                        ": it does not take the keyboard focus");
}

// ---- Keys ----------------------------------------------------------------------------------

constexpr LPARAM AltContextBit = LPARAM(1) << 29;
constexpr LPARAM PreviouslyDownBit = LPARAM(1) << 30;
constexpr LPARAM ReleasedBit = LPARAM(1) << 31;

bool IsDown(int VirtualKey) {
  return GetKeyState(VirtualKey) < 0;
}

// The key data of a key message: one repeat, Alt's context, and for a
// release the previous-state and transition bits.
LPARAM KeyData(bool Release) {
  LPARAM Data = 1;
  if (IsDown(VK_MENU)) Data |= AltContextBit;
  if (Release) Data |= PreviouslyDownBit | ReleasedBit;
  return Data;
}

struct TKeyTarget {
  HWND Wnd = nullptr;
  // Nothing has the focus: keys go to the active window as system keys.
  bool System = false;
};

std::optional<TKeyTarget> CurrentKeyTarget() {
  if (HWND Focus = GetFocus()) return TKeyTarget{Focus, false};
  if (HWND Active = GetActiveWindow()) return TKeyTarget{Active, true};
  return std::nullopt;
}

TKeyTarget RequireKeyTarget() {
  if (auto Target = CurrentKeyTarget()) return *Target;
  throw ETestkitError("Cannot press a key: no window has the focus and none is active. " +
                      String("Top-level windows:\n") + DescribeTopLevelWindows());
}

bool IsSystemKey(int VirtualKey, const TKeyTarget& Target) {
  bool Ctrl = IsDown(VK_CONTROL);
  return Target.System || (IsDown(VK_MENU) && !Ctrl) || (VirtualKey == VK_F10 && !Ctrl);
}

// The key goes down (its state first, as the program reads it while handling
// the message). With Translate the character the window manager makes of it
// follows; Character sends that character instead.
void SendKeyDown(const TKeyTarget& Target, int VirtualKey, bool Translate,
                 std::optional<char> Character = std::nullopt) {
  UINT Msg = IsSystemKey(VirtualKey, Target) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  MSG Message;
  Message.hwnd = Target.Wnd;
  Message.message = Msg;
  Message.wParam = WPARAM(VirtualKey);
  Message.lParam = KeyData(false);
  // Translation happens before the key message is handled, and queues the
  // character ahead of everything else.
  bool Translated = Translate && TranslateMessage(&Message);
  SendMessage(Target.Wnd, Msg, Message.wParam, Message.lParam);
  if (Translated && IsWindow(Target.Wnd)) {
    MSG CharMessage;
    if (PeekMessage(&CharMessage, Target.Wnd, WM_CHAR, WM_SYSCHAR, PM_REMOVE))
      DispatchMessage(&CharMessage);
  }
  if (Character && IsWindow(Target.Wnd))
    SendMessage(Target.Wnd, Msg == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR,
                WPARAM(static_cast<unsigned char>(*Character)), Message.lParam);
}

void SendKeyUp(const TKeyTarget& Target, int VirtualKey) {
  bool System = IsSystemKey(VirtualKey, Target) || VirtualKey == VK_MENU;
  SendMessage(Target.Wnd, System ? WM_SYSKEYUP : WM_KEYUP, WPARAM(VirtualKey), KeyData(true));
}

// One key held for the lifetime of the object. StateKey is the key whose
// state changes (the left Shift also sets Shift); MessageKey goes in the
// messages. The key-up is sent also when the scope is left by an exception,
// so no key stays down for the next test.
class THeldKey {
 public:
  THeldKey(int StateKey, int MessageKey, bool Translate = false,
           std::optional<char> Character = std::nullopt, bool Required = false)
      : FStateKey(StateKey), FMessageKey(MessageKey) {
    std::optional<TKeyTarget> Target = CurrentKeyTarget();
    if (!Target && Required) Target = RequireKeyTarget();
    SetInputKeyState(FStateKey, true);
    if (Target) SendKeyDown(*Target, FMessageKey, Translate, Character);
  }
  ~THeldKey() {
    SetInputKeyState(FStateKey, false);
    // The key goes up at whatever window has the keys now.
    if (std::optional<TKeyTarget> Target = CurrentKeyTarget()) {
      try {
        SendKeyUp(*Target, FMessageKey);
      } catch (...) {
      }
    }
  }
  THeldKey(const THeldKey&) = delete;
  THeldKey& operator=(const THeldKey&) = delete;

 private:
  int FStateKey;
  int FMessageKey;
};

class THeldModifiers {
 public:
  explicit THeldModifiers(TKeyModifiers Modifiers) {
    if (Modifiers.Shift) FKeys.emplace_back(std::make_unique<THeldKey>(VK_LSHIFT, VK_SHIFT));
    if (Modifiers.Ctrl) FKeys.emplace_back(std::make_unique<THeldKey>(VK_LCONTROL, VK_CONTROL));
    if (Modifiers.Alt) FKeys.emplace_back(std::make_unique<THeldKey>(VK_LMENU, VK_MENU));
  }
  ~THeldModifiers() {
    while (!FKeys.empty()) FKeys.pop_back();
  }

 private:
  std::vector<std::unique_ptr<THeldKey>> FKeys;
};

// ---- Mouse ---------------------------------------------------------------------------------

POINT ClientCentre(HWND Wnd) {
  RECT Client;
  GetClientRect(Wnd, &Client);
  return POINT{(Client.left + Client.right) / 2, (Client.top + Client.bottom) / 2};
}

WPARAM MouseKeys() {
  WPARAM Keys = 0;
  if (IsDown(VK_LBUTTON)) Keys |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) Keys |= MK_RBUTTON;
  if (IsDown(VK_MBUTTON)) Keys |= MK_MBUTTON;
  if (IsDown(VK_SHIFT)) Keys |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) Keys |= MK_CONTROL;
  return Keys;
}

// A mouse message at a point of Wnd's client area: to the window that holds
// the capture if there is one, else to Wnd after WM_SETCURSOR. False when
// the window is gone (a handler destroyed it).
bool SendMouse(HWND Wnd, UINT Msg, POINT Point) {
  HWND Target = Wnd;
  HWND Capture = GetCapture();
  if (Capture && Capture != Wnd) {
    MapWindowPoints(Wnd, Capture, &Point, 1);
    Target = Capture;
  }
  if (!IsWindow(Target)) return false;
  if (!Capture)
    SendMessage(Target, WM_SETCURSOR, reinterpret_cast<WPARAM>(Target),
                MAKELPARAM(WORD(HTCLIENT), WORD(Msg)));
  if (!IsWindow(Target)) return false;
  SendMessage(Target, Msg, MouseKeys(), MAKELPARAM(WORD(Point.x), WORD(Point.y)));
  return IsWindow(Wnd);
}

void MoveMouse(HWND Wnd, POINT Point) {
  POINT Screen = Point;
  ClientToScreen(Wnd, &Screen);
  SetCursorPos(Screen.x, Screen.y);
  SendMouse(Wnd, WM_MOUSEMOVE, Point);
}

// What a window manager does when a button goes down over a window of an
// inactive top-level window. False when the window ate the press.
bool ActivateForPress(HWND Wnd, UINT DownMsg) {
  HWND Root = GetAncestor(Wnd, GA_ROOT);
  if (!Root || GetActiveWindow() == Root) return true;
  LRESULT Answer = SendMessage(Wnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Root),
                               MAKELPARAM(WORD(HTCLIENT), WORD(DownMsg)));
  if (Answer != MA_NOACTIVATE && Answer != MA_NOACTIVATEANDEAT && IsWindow(Root))
    SetActiveWindow(Root);
  return Answer != MA_ACTIVATEANDEAT && Answer != MA_NOACTIVATEANDEAT;
}

struct TButtonMessages {
  int Key;
  UINT Down;
  UINT Up;
  UINT Double;
};
constexpr TButtonMessages LeftButton{VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
constexpr TButtonMessages RightButton{VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};

bool ClassTakesDoubleClicks(HWND Wnd) {
  WNDCLASS Class;
  return GetClassInfo(nullptr, GetClassName(Wnd).c_str(), &Class) && (Class.style & CS_DBLCLKS);
}

// One press and release; the second press of a double click (Second) is a
// double-click message when the class wants those. False when the window
// went away or ate the press.
bool PressButton(HWND Wnd, POINT Point, const TButtonMessages& Button, bool Second) {
  if (!ActivateForPress(Wnd, Button.Down) || !IsWindow(Wnd)) return false;
  if (Button.Key == VK_LBUTTON && !Second &&
      (static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)) & WS_TABSTOP) && GetFocus() != Wnd)
    SetFocus(Wnd);
  if (!IsWindow(Wnd)) return false;
  UINT Down = Second && ClassTakesDoubleClicks(Wnd) ? Button.Double : Button.Down;
  SetInputKeyState(Button.Key, true);
  bool Alive = SendMouse(Wnd, Down, Point);
  SetInputKeyState(Button.Key, false);
  return Alive && SendMouse(Wnd, Button.Up, Point);
}

// Point null: the centre of the client area.
void ClickWith(const char* Action, HWND Wnd, std::optional<POINT> Point,
               const TButtonMessages& Button, int Presses, TKeyModifiers Modifiers) {
  ProcessMessages();
  RequireUsable(Wnd, Action);
  POINT Where = Point ? *Point : ClientCentre(Wnd);
  {
    THeldModifiers Held(Modifiers);
    MoveMouse(Wnd, Where);
    for (int Press = 0; Press < Presses && IsWindow(Wnd); ++Press)
      if (!PressButton(Wnd, Where, Button, Press > 0)) break;
  }
  ProcessMessages();
}

// ---- Typing --------------------------------------------------------------------------------

struct TKeyStroke {
  int Key = 0;
  bool Shift = false;
  char Character = 0;
};

// The key that types a character on the US layout; Key 0 when none does.
TKeyStroke StrokeFor(char Character) {
  unsigned char Byte = static_cast<unsigned char>(Character);
  if (Byte >= 'a' && Byte <= 'z') return {Byte - 'a' + 'A', false, Character};
  if (Byte >= 'A' && Byte <= 'Z') return {Byte, true, Character};
  if (Byte >= '0' && Byte <= '9') return {Byte, false, Character};
  static const char ShiftedDigits[] = ")!@#$%^&*(";
  for (int Digit = 0; Digit < 10; ++Digit)
    if (ShiftedDigits[Digit] == Character) return {'0' + Digit, true, Character};
  switch (Byte) {
    case ' ':
      return {VK_SPACE, false, Character};
    case '\r':
    case '\n':
      return {VK_RETURN, false, '\r'};
    case '\t':
      return {VK_TAB, false, Character};
    case '\b':
      return {VK_BACK, false, Character};
    case 0x1B:
      return {VK_ESCAPE, false, Character};
  }
  struct TPunctuation {
    int Key;
    char Plain, Shifted;
  };
  static const TPunctuation Punctuation[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},
                                             {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
                                             {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'},
                                             {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
  for (const TPunctuation& P : Punctuation) {
    if (P.Plain == Character) return {P.Key, false, Character};
    if (P.Shifted == Character) return {P.Key, true, Character};
  }
  return {0, false, Character};
}

void TypeCharacter(char Character) {
  TKeyStroke Stroke = StrokeFor(Character);
  if (!Stroke.Key) {
    TKeyTarget Target = RequireKeyTarget();
    SendMessage(Target.Wnd, WM_CHAR, WPARAM(static_cast<unsigned char>(Character)), 1);
    return;
  }
  std::optional<THeldKey> Shift;
  if (Stroke.Shift) Shift.emplace(VK_LSHIFT, VK_SHIFT);
  THeldKey Key(Stroke.Key, Stroke.Key, false, Stroke.Character, true);
}

void TypeInto(const String& Text) {
  for (size_t I = 0; I < Text.size(); ++I) {
    // "\r\n" is one press of Enter.
    if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    TypeCharacter(Text[I]);
  }
}

}  // namespace

void Click(HWND Wnd, TKeyModifiers Modifiers) {
  ClickWith("click", Wnd, std::nullopt, LeftButton, 1, Modifiers);
}

void ClickAt(HWND Wnd, int X, int Y, TKeyModifiers Modifiers) {
  ClickWith("click", Wnd, POINT{X, Y}, LeftButton, 1, Modifiers);
}

void DoubleClick(HWND Wnd, TKeyModifiers Modifiers) {
  ClickWith("double-click", Wnd, std::nullopt, LeftButton, 2, Modifiers);
}

void RightClick(HWND Wnd, TKeyModifiers Modifiers) {
  ClickWith("right-click", Wnd, std::nullopt, RightButton, 1, Modifiers);
}

void DoubleClickAt(HWND Wnd, int X, int Y, TKeyModifiers Modifiers) {
  ClickWith("double-click", Wnd, POINT{X, Y}, LeftButton, 2, Modifiers);
}

void RightClickAt(HWND Wnd, int X, int Y, TKeyModifiers Modifiers) {
  ClickWith("right-click", Wnd, POINT{X, Y}, RightButton, 1, Modifiers);
}

void Drag(HWND Wnd, int FromX, int FromY, int ToX, int ToY, TKeyModifiers Modifiers) {
  ProcessMessages();
  RequireUsable(Wnd, "drag");
  {
    THeldModifiers Held(Modifiers);
    POINT From{FromX, FromY};
    MoveMouse(Wnd, From);
    if (ActivateForPress(Wnd, WM_LBUTTONDOWN) && IsWindow(Wnd)) {
      SetInputKeyState(VK_LBUTTON, true);
      bool Alive = SendMouse(Wnd, WM_LBUTTONDOWN, From);
      // Half way, then the end, as a hand moves.
      POINT Middle{(FromX + ToX) / 2, (FromY + ToY) / 2};
      POINT To{ToX, ToY};
      if (Alive) Alive = SendMouse(Wnd, WM_MOUSEMOVE, Middle);
      if (Alive) Alive = SendMouse(Wnd, WM_MOUSEMOVE, To);
      SetInputKeyState(VK_LBUTTON, false);
      if (Alive) SendMouse(Wnd, WM_LBUTTONUP, To);
    }
  }
  ProcessMessages();
}

void TypeText(HWND Wnd, const String& Text) {
  ProcessMessages();
  FocusForTyping(Wnd, "type into");
  TypeInto(Text);
  ProcessMessages();
}

void TypeText(const String& Text) {
  ProcessMessages();
  if (!GetFocus())
    throw ETestkitError("Cannot type \"" + Text + "\": no window has the focus. " +
                        "Top-level windows:\n" + DescribeTopLevelWindows());
  TypeInto(Text);
  ProcessMessages();
}

void PressKey(int VirtualKey, TKeyModifiers Modifiers) {
  ProcessMessages();
  RequireKeyTarget();
  {
    THeldModifiers Held(Modifiers);
    THeldKey Key(VirtualKey, VirtualKey, true, std::nullopt, true);
  }
  ProcessMessages();
}

void PressKey(HWND Wnd, int VirtualKey, TKeyModifiers Modifiers) {
  ProcessMessages();
  FocusForTyping(Wnd, "press a key in");
  PressKey(VirtualKey, Modifiers);
}
