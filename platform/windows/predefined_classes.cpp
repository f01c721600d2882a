// The classes that exist before any RegisterClass, with the little behaviour
// the window manager gives them: controls keep their font, buttons keep
// their check state and report clicks. Their look and the rest of their
// behaviour come from the controls that subclass them.

#include "platform/windows/activation.h"
#include "platform/windows/def_window_proc.h"
#include "platform/windows/input_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/paint.h"
#include "platform/windows/window_data.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_store.h"
#include "platform/windows/window_styles.h"

namespace {

// Common base of the control procedures: it answers the font messages and leaves the rest to
// DefWindowProc.
LRESULT ControlWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SETFONT:
      if (TWindowRecord* Window = FindWindowRecord(Wnd))
        Window->Font = reinterpret_cast<HFONT>(WParam);
      // The low word of LParam is the caller's redraw flag; without it the new font shows only at
      // the next paint.
      if (LOWORD(uintptr_t(LParam))) InvalidateRect(Wnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: {
      TWindowRecord* Window = FindWindowRecord(Wnd);
      return Window ? reinterpret_cast<LRESULT>(Window->Font) : 0;
    }
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETDLGCODE) return DLGC_STATIC;
  return ControlWndProc(Wnd, Msg, WParam, LParam);
}

LRESULT EditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Tells the dialog keyboard handling that an edit uses characters and arrow keys itself and
  // wants its text selected when it gets the focus.
  if (Msg == WM_GETDLGCODE) return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  return ControlWndProc(Wnd, Msg, WParam, LParam);
}

DWORD ButtonKind(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  return Window ? (Window->Style & BS_TYPEMASK) : BS_PUSHBUTTON;
}

// Replaces only the bits in Mask, because the check state (the low two bits) and BST_PUSHED share
// one word. With state 5, checked and pushed, mask 3 and value 0 leave 4, still pushed. Repaints
// only when the word really changed.
void SetButtonState(HWND Wnd, LONG_PTR Mask, LONG_PTR Value) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window) return;
  LONG_PTR Old = Window->ButtonState;
  Window->ButtonState = (Old & ~Mask) | (Value & Mask);
  if (Window->ButtonState != Old) InvalidateRect(Wnd, nullptr, FALSE);
}

LONG_PTR ButtonState(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  return Window ? Window->ButtonState : 0;
}

// A click: automatic kinds change their check, then the parent is told.
void ClickButton(HWND Wnd) {
  if (!IsWindowEnabled(Wnd)) return;
  switch (ButtonKind(Wnd)) {
    case BS_AUTOCHECKBOX:
      // An indeterminate button is not BST_CHECKED, so a click checks it.
      SetButtonState(Wnd, 3, (ButtonState(Wnd) & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked 0, checked 1, indeterminate 2, then back to 0.
      SetButtonState(Wnd, 3, ((ButtonState(Wnd) & 3) + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      SetButtonState(Wnd, 3, BST_CHECKED);
      break;
  }
  // The record is fetched only now, because SetButtonState can reach the repaint hook. The check
  // is already updated, so a parent asking BM_GETCHECK while handling WM_COMMAND sees the new
  // value.
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window || IsTopLevel(*Window)) return;
  // The low word carries the control's id, cut to 16 bits, and the high word the notification
  // code.
  SendMessage(Window->Parent, WM_COMMAND, MAKEWPARAM(WORD(Window->Id), BN_CLICKED),
              reinterpret_cast<LPARAM>(Wnd));
}

// Lets dialog code tell push buttons, the default one and radio buttons apart. A group box answers
// like a static, since it takes no input.
LRESULT ButtonDialogCode(HWND Wnd) {
  switch (ButtonKind(Wnd)) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

LRESULT ButtonWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_GETDLGCODE:
      return ButtonDialogCode(Wnd);
    case BM_GETCHECK:
      // Masks out BST_PUSHED, which BM_GETSTATE does report.
      return ButtonState(Wnd) & 3;
    case BM_SETCHECK:
      SetButtonState(Wnd, 3, LONG_PTR(WParam & 3));
      return 0;
    case BM_GETSTATE:
      return ButtonState(Wnd);
    case BM_SETSTATE:
      SetButtonState(Wnd, BST_PUSHED, WParam ? BST_PUSHED : 0);
      return 0;
    case BM_CLICK:
      ClickButton(Wnd);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(Wnd);
      // With the capture held, the release arrives here even when the mouse has left the button.
      SetCapture(Wnd);
      SetButtonState(Wnd, BST_PUSHED, BST_PUSHED);
      return 0;
    case WM_LBUTTONUP: {
      // Read before it is cleared, since only a press that began on this button may click. State
      // and capture are settled before ClickButton, because the parent's WM_COMMAND handler may
      // destroy the button or run a loop of its own.
      bool Pushed = ButtonState(Wnd) & BST_PUSHED;
      SetButtonState(Wnd, BST_PUSHED, 0);
      if (GetCapture() == Wnd) ReleaseCapture();
      RECT Client;
      GetClientRect(Wnd, &Client);
      // The coordinates are signed: under capture the mouse may be left of or above the client
      // area.
      POINT At{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
      // The far edges are exclusive: in a button 75 wide, x = 74 clicks and x = 75 cancels.
      if (Pushed && At.x >= 0 && At.y >= 0 && At.x < Client.right && At.y < Client.bottom)
        ClickButton(Wnd);
      return 0;
    }
    case WM_KEYUP:
      // Acting on the key's release gives one click however long the key repeats.
      if (WParam == WPARAM(VK_SPACE)) ClickButton(Wnd);
      return 0;
  }
  return ControlWndProc(Wnd, Msg, WParam, LParam);
}

}  // namespace

// Source of the class table, which window_classes.cpp fills from it on first use. The last column
// is the number of extra window bytes; dialogs need DLGWINDOWEXTRA for their own data.
std::vector<TPredefinedClass> PredefinedClasses() {
  const UINT Control = CS_DBLCLKS | CS_PARENTDC;
  return {
      {"Button", ButtonWndProc, Control | CS_HREDRAW | CS_VREDRAW, 0},
      {"Static", StaticWndProc, Control, 0},
      {"Edit", EditWndProc, Control, 0},
      {"ListBox", ControlWndProc, Control, 0},
      {"ComboBox", ControlWndProc, Control | CS_HREDRAW | CS_VREDRAW, 0},
      {"ScrollBar", ControlWndProc, Control | CS_HREDRAW | CS_VREDRAW, 0},
      {"#32770", DefDlgProc, CS_SAVEBITS | CS_DBLCLKS, DLGWINDOWEXTRA},
      {"MDIClient", MdiClientWndProc, 0, 0},
      {"#32768", DefWindowProc, CS_SAVEBITS | CS_DBLCLKS, 0},
      {"#32769", DefWindowProc, 0, 0},
  };
}
