/*
 * Holds one process-wide table of key states and the pointer position, and derives characters from
 * it. SetInputKeyState fills the table, GetKeyState reads it, and TranslateMessage combines a key
 * message with the current Shift, Ctrl and Caps Lock states. The state is that of the moment of
 * the call, not of the time the key message was posted.
 */
#include "platform/windows/input_state.h"

#include <array>
#include <cstring>

#include "platform/windows/message_queue.h"
#include "platform/windows/window_store.h"

namespace {

struct TInputState {
  std::array<bool, 256> Down{};
  std::array<bool, 256> Toggled{};
  POINT Cursor;
};

TInputState& Input() {
  static TInputState State;
  return State;
}

// Maps a left or right modifier to its common key; 0 means the key has none.
int CommonKey(int VirtualKey) {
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
      return 0;
  }
}

// The character of a key on the US layout, or 0.
char CharacterOf(int VirtualKey, bool Shift, bool CapsLock) {
  if (VirtualKey >= 'A' && VirtualKey <= 'Z') {
    // Shift and Caps Lock cancel each other out: with both on, the letter is lower case.
    bool Upper = Shift != CapsLock;
    return char(Upper ? VirtualKey : VirtualKey - 'A' + 'a');
  }
  // The string is indexed by the digit, so Shift+2 gives '@'. Caps Lock plays no part here.
  if (VirtualKey >= '0' && VirtualKey <= '9')
    return Shift ? ")!@#$%^&*("[VirtualKey - '0'] : char(VirtualKey);
  if (VirtualKey >= VK_NUMPAD0 && VirtualKey <= VK_NUMPAD9)
    return char('0' + VirtualKey - VK_NUMPAD0);
  switch (VirtualKey) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return 0x1B;
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return '.';
    case VK_DIVIDE:
      return '/';
  }
  struct TPunctuation {
    int Key;
    char Plain, Shifted;
  };
  static const TPunctuation Punctuation[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},
                                             {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
                                             {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'},
                                             {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
  for (const TPunctuation& P : Punctuation)
    if (P.Key == VirtualKey) return Shift ? P.Shifted : P.Plain;
  return 0;
}

}  // namespace

SHORT GetKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  const TInputState& State = Input();
  // A key that is down and toggled gives 0x8001, which is negative as a SHORT.
  return SHORT((State.Down[VirtualKey] ? 0x8000 : 0) | (State.Toggled[VirtualKey] ? 1 : 0));
}

SHORT GetAsyncKeyState(int VirtualKey) {
  return SHORT(GetKeyState(VirtualKey) & 0x8000);
}

void SetInputKeyState(int VirtualKey, bool Down) {
  if (VirtualKey < 0 || VirtualKey > 255) return;
  TInputState& State = Input();
  // Must run before Down is updated: only the change from up to down toggles, so repeated reports
  // of a held key leave Caps Lock alone.
  if (Down && !State.Down[VirtualKey]) State.Toggled[VirtualKey] = !State.Toggled[VirtualKey];
  State.Down[VirtualKey] = Down;
  if (int Common = CommonKey(VirtualKey)) {
    // The common key stays down while either side is held: with both Shift keys down, releasing
    // the left one leaves VK_SHIFT down.
    bool AnyDown = false;
    for (int Key = VK_LSHIFT; Key <= VK_RMENU; ++Key)
      if (CommonKey(Key) == Common && State.Down[Key]) AnyDown = true;
    State.Down[Common] = AnyDown;
  }
}

BOOL GetCursorPos(POINT* Point) {
  if (!Point) return FALSE;
  *Point = Input().Cursor;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  // Stores the position as given, without limiting it to the screen or sending a mouse message.
  Input().Cursor = {X, Y};
  return TRUE;
}

BOOL TranslateMessage(const MSG* Message) {
  if (!Message || (Message->message != WM_KEYDOWN && Message->message != WM_SYSKEYDOWN))
    return FALSE;
  bool Control = GetKeyState(VK_CONTROL) & 0x8000;
  int Key = int(Message->wParam);
  char Character = CharacterOf(Key, GetKeyState(VK_SHIFT) & 0x8000, GetKeyState(VK_CAPITAL) & 1);
  // Ctrl with a letter gives the control character (Ctrl+A is 1).
  if (Control && Key >= 'A' && Key <= 'Z') Character = char(Key - 'A' + 1);
  if (!Character) return FALSE;
  UINT CharMessage = Message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  return PostMessageFirst(Message->hwnd, CharMessage, WPARAM(BYTE(Character)), Message->lParam);
}
