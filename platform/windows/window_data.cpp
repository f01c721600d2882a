/*
 * Gives access to a window's stored values, text and enabled state, and reaches dialog items
 * through their control ID. The indexed getters and setters, in both LONG and LONG_PTR width, end
 * in GetValue and SetValue, where a GWL_ index picks a field of the record and other indexes are
 * byte offsets into Extra. Text is not read from the record here: it travels by message to the
 * window's procedure. A message handler may destroy the window, so code that needs the record
 * after a SendMessage looks it up again.
 */
#include "platform/windows/window_data.h"

#include <cstdlib>
#include <cstring>

#include "platform/windows/activation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_procs.h"
#include "platform/windows/window_store.h"

namespace {

// The whole value must fit, not just its first byte: with 8 extra bytes, a 4-byte value fits at
// offset 4 but an 8-byte value only at 0. The sign is tested first because a negative Index cast
// to size_t would become huge and could wrap in the sum.
bool ExtraRange(const TWindowRecord& Window, int Index, size_t Size) {
  return Index >= 0 && size_t(Index) + Size <= Window.Extra.size();
}

// The caller must have passed ExtraRange. Copying with memcpy allows offsets that are not aligned,
// and a LONG is sign-extended into the result.
LONG_PTR ReadExtra(const TWindowRecord& Window, int Index, size_t Size) {
  if (Size == sizeof(LONG)) {
    LONG Value;
    std::memcpy(&Value, Window.Extra.data() + Index, Size);
    return Value;
  }
  LONG_PTR Value;
  std::memcpy(&Value, Window.Extra.data() + Index, Size);
  return Value;
}

void WriteExtra(TWindowRecord& Window, int Index, size_t Size, LONG_PTR Value) {
  if (Size == sizeof(LONG)) {
    // Narrowing first stores the low half of the value whatever the byte order, and leaves the
    // neighbouring extra bytes alone.
    LONG Narrow = LONG(Value);
    std::memcpy(Window.Extra.data() + Index, &Narrow, Size);
  } else {
    std::memcpy(Window.Extra.data() + Index, &Value, Size);
  }
}

LONG_PTR GetValue(HWND Wnd, int Index, size_t Size) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return 0;
  switch (Index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(Window->Proc);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(Window->Instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(IsTopLevel(*Window) ? Window->Owner : Window->Parent);
    case GWL_ID:
      return Window->Id;
    case GWL_STYLE:
      // Going through LONG sign-extends the bits, so a style of 0x80000000 comes back as
      // -2147483648 in both widths.
      return LONG(Window->Style);
    case GWL_EXSTYLE:
      return LONG(Window->ExStyle);
    case GWL_USERDATA:
      return Window->UserData;
  }
  // Size matters only from here on; the fields above are returned whole and GetWindowLong cuts
  // them to a LONG.
  if (!ExtraRange(*Window, Index, Size)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return ReadExtra(*Window, Index, Size);
}

// SetValue has already checked Wnd, so the first lookup is used without a test.
LONG_PTR ChangeStyle(HWND Wnd, int Index, DWORD NewStyle) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  STYLESTRUCT Change{Index == GWL_STYLE ? Window->Style : Window->ExStyle, NewStyle};
  // Kept apart because the handlers get a pointer to Change and could overwrite styleOld as well
  // as styleNew.
  DWORD Old = Change.styleOld;
  SendMessage(Wnd, WM_STYLECHANGING, WPARAM(Index), reinterpret_cast<LPARAM>(&Change));
  // If the WM_STYLECHANGING handler destroyed the window, nothing is stored. Otherwise the style
  // saved is the one the handler left in styleNew, which may differ from NewStyle.
  if (!(Window = CheckWindow(Wnd))) return 0;
  (Index == GWL_STYLE ? Window->Style : Window->ExStyle) = Change.styleNew;
  SendMessage(Wnd, WM_STYLECHANGED, WPARAM(Index), reinterpret_cast<LPARAM>(&Change));
  return LONG(Old);
}

LONG_PTR SetValue(HWND Wnd, int Index, LONG_PTR NewValue, size_t Size) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return 0;
  LONG_PTR Old = 0;
  switch (Index) {
    case GWL_WNDPROC: {
      WNDPROC Procedure = reinterpret_cast<WNDPROC>(NewValue);
      if (Window->Foreign) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
      }
      if (!IsWindowProc(Procedure)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      Old = reinterpret_cast<LONG_PTR>(Window->Proc);
      Window->Proc = Procedure;
      return Old;
    }
    case GWL_HINSTANCE:
      Old = reinterpret_cast<LONG_PTR>(Window->Instance);
      Window->Instance = reinterpret_cast<HINSTANCE>(NewValue);
      return Old;
    case GWL_HWNDPARENT: {
      HWND Value = reinterpret_cast<HWND>(NewValue);
      if (!IsTopLevel(*Window)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      // A window inside Wnd's own tree has Wnd as its root, and accepting it would make the window
      // its own owner.
      if (Value && (!CheckWindow(Value) || RootOf(Value) == Wnd)) return 0;
      Old = reinterpret_cast<LONG_PTR>(Window->Owner);
      // Owners are kept as top-level windows: passing a button stores the window that contains the
      // button.
      Window->Owner = Value ? RootOf(Value) : nullptr;
      return Old;
    }
    case GWL_ID:
      Old = Window->Id;
      Window->Id = NewValue;
      return Old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return ChangeStyle(Wnd, Index, DWORD(NewValue));
    case GWL_USERDATA:
      Old = Window->UserData;
      Window->UserData = NewValue;
      return Old;
  }
  if (!ExtraRange(*Window, Index, Size)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  Old = ReadExtra(*Window, Index, Size);
  WriteExtra(*Window, Index, Size, NewValue);
  return Old;
}

}  // namespace

int GetWindowText(HWND Wnd, LPSTR Text, int MaxCount) {
  if (!CheckWindow(Wnd)) return 0;
  if (!Text || MaxCount <= 0) return 0;
  // Leaves a valid empty string in the buffer even if the procedure does not answer WM_GETTEXT.
  Text[0] = 0;
  return int(SendMessage(Wnd, WM_GETTEXT, WPARAM(MaxCount), reinterpret_cast<LPARAM>(Text)));
}

String GetWindowText(HWND Wnd) {
  int Length = GetWindowTextLength(Wnd);
  if (Length <= 0) return String();
  // One byte more than the text for the terminator: a length of 5 gives a 6-byte buffer and a
  // MaxCount of 6. The resize below drops the terminator, and also the tail if fewer bytes were
  // copied than announced.
  String Text(size_t(Length) + 1, '\0');
  int Copied = GetWindowText(Wnd, Text.data(), Length + 1);
  Text.resize(size_t(Copied));
  return Text;
}

BOOL SetWindowText(HWND Wnd, LPCSTR Text) {
  if (!CheckWindow(Wnd)) return FALSE;
  return BOOL(SendMessage(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text ? Text : "")));
}

int GetWindowTextLength(HWND Wnd) {
  if (!CheckWindow(Wnd)) return 0;
  return int(SendMessage(Wnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLong(HWND Wnd, int Index) {
  return LONG(GetValue(Wnd, Index, sizeof(LONG)));
}

LONG SetWindowLong(HWND Wnd, int Index, LONG NewValue) {
  // A procedure handle travels as a LONG: handle numbers stay below 2^31.
  LONG_PTR Value = Index == GWL_WNDPROC ? LONG_PTR(uint32_t(NewValue)) : LONG_PTR(NewValue);
  return LONG(SetValue(Wnd, Index, Value, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtr(HWND Wnd, int Index) {
  return GetValue(Wnd, Index, sizeof(LONG_PTR));
}

LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR NewValue) {
  return SetValue(Wnd, Index, NewValue, sizeof(LONG_PTR));
}

BOOL EnableWindow(HWND Wnd, BOOL Enable) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return FALSE;
  bool WasDisabled = Window->Style & WS_DISABLED;
  if (Enable && WasDisabled) {
    Window->Style &= ~WS_DISABLED;
    RequestRepaint(Wnd);
    SendMessage(Wnd, WM_ENABLE, TRUE, 0);
  } else if (!Enable && !WasDisabled) {
    // Sent while the window still counts as enabled, so that it can end a menu or drag in
    // progress. The handler may destroy the window, hence the new lookup.
    SendMessage(Wnd, WM_CANCELMODE, 0, 0);
    if (!(Window = FindWindowRecord(Wnd))) return FALSE;
    // Set before the focus and capture are taken away, so handlers that run because of that
    // already see the window as disabled.
    Window->Style |= WS_DISABLED;
    HWND Focus = GetFocus();
    // A focused descendant loses the focus too, since it can no longer be reached through a
    // disabled parent.
    if (Focus && IsSelfOrDescendant(Focus, Wnd)) SetFocus(nullptr);
    if (GetCapture() == Wnd) ReleaseCapture();
    RequestRepaint(Wnd);
    // Moving the focus or the capture can run handlers that destroy the window.
    if (FindWindowRecord(Wnd)) SendMessage(Wnd, WM_ENABLE, FALSE, 0);
  }
  // Reports the state found on entry; when it already matched Enable, no message was sent.
  return WasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  return Window && !(Window->Style & WS_DISABLED) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND Dialog, int Id) {
  TWindowRecord* Window = CheckWindow(Dialog);
  if (!Window) return nullptr;
  // Follows the order of Children, so of two children with the same ID the first one wins. Each
  // handle in Children has a live record, because Unlink takes a window out of this list before
  // erasing it. An Id of 0x10005 matches a child with ID 5.
  for (HWND Child : Window->Children)
    if (LOWORD(uintptr_t(FindWindowRecord(Child)->Id)) == LOWORD(uintptr_t(Id))) return Child;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  return Window && !IsTopLevel(*Window) ? int(Window->Id) : 0;
}

BOOL SetDlgItemText(HWND Dialog, int Id, LPCSTR Text) {
  HWND Item = GetDlgItem(Dialog, Id);
  return Item ? SetWindowText(Item, Text) : FALSE;
}

UINT GetDlgItemText(HWND Dialog, int Id, LPSTR Text, int MaxCount) {
  HWND Item = GetDlgItem(Dialog, Id);
  if (!Item) {
    if (Text && MaxCount > 0) Text[0] = 0;
    return 0;
  }
  return UINT(GetWindowText(Item, Text, MaxCount));
}

BOOL SetDlgItemInt(HWND Dialog, int Id, UINT Value, BOOL Signed) {
  // The same 32 bits are read two ways: 0xFFFFFFFF becomes "-1" when Signed and "4294967295"
  // otherwise.
  String Text = Signed ? std::to_string(int(Value)) : std::to_string(Value);
  return SetDlgItemText(Dialog, Id, Text.c_str());
}

// Accepts one decimal number with spaces around it: "  42 " gives 42, while "42a" and an empty
// text give 0. Translated is set to TRUE only at the very end, so it tells a real 0 from these
// failures.
UINT GetDlgItemInt(HWND Dialog, int Id, BOOL* Translated, BOOL Signed) {
  if (Translated) *Translated = FALSE;
  HWND Item = GetDlgItem(Dialog, Id);
  if (!Item) return 0;
  String Text = GetWindowText(Item);
  size_t Start = Text.find_first_not_of(' ');
  if (Start == String::npos) return 0;
  const char* Begin = Text.c_str() + Start;
  char* End = nullptr;
  // Parsed as long long so that the upper unsigned values, up to 4294967295, are not clipped where
  // long has 32 bits.
  long long Value = std::strtoll(Begin, &End, 10);
  if (End == Begin || (!Signed && Value < 0)) return 0;
  while (*End == ' ') ++End;
  if (*End) return 0;
  if (Translated) *Translated = TRUE;
  return UINT(Value);
}

LRESULT SendDlgItemMessage(HWND Dialog, int Id, UINT Msg, WPARAM WParam, LPARAM LParam) {
  HWND Item = GetDlgItem(Dialog, Id);
  return Item ? SendMessage(Item, Msg, WParam, LParam) : 0;
}

BOOL CheckDlgButton(HWND Dialog, int Id, UINT Check) {
  HWND Item = GetDlgItem(Dialog, Id);
  if (!Item) return FALSE;
  SendMessage(Item, BM_SETCHECK, Check, 0);
  // Success means that the item was found; the button's own answer is not looked at.
  return TRUE;
}

UINT IsDlgButtonChecked(HWND Dialog, int Id) {
  HWND Item = GetDlgItem(Dialog, Id);
  return Item ? UINT(SendMessage(Item, BM_GETCHECK, 0, 0)) : 0;
}
