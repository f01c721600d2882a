/*
 * Carries the combo box's traffic with its parent and with dialog code. Notify sends a WM_COMMAND
 * to the parent, and its reflection, CN_COMMAND, ends in HandleCommand, which fires the events;
 * without a parent window Notify calls HandleCommand directly. WndProc drops input for a disabled
 * control, then offers the message to HandleComboMessage for the CB_ set, and handles the rest
 * itself or passes it to TWinControl. The CB_ messages work on the same items, selection and edit
 * field as the properties do.
 */
#include "platform/controls/combo_box.h"

// The combo box's messages: the notifications it sends, what its window
// procedure does with WM_ messages, and the CB_ messages.

#include "platform/windows/win_api.h"

namespace {

bool IsInputMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST);
}

}  // namespace

// ---- Messages -------------------------------------------------------------------------------

void TCustomComboBox::Notify(WORD Code) {
  HWND wnd = HandleAllocated() ? Handle() : nullptr;
  // WS_CHILD is tested because GetParent returns the owner for a popup window, and an owner should
  // not get the notification. SendMessage is synchronous, so the event handlers have run by the
  // time Notify returns.
  HWND parent = wnd && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) ? GetParent(wnd) : nullptr;
  if (parent)
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), Code),
                reinterpret_cast<LPARAM>(wnd));
  else
    HandleCommand(Code);
}

void TCustomComboBox::HandleCommand(WORD Code) {
  switch (Code) {
    case CBN_SELCHANGE: {
      // The OnClick handler may free the control, in which case Change must not run.
      std::shared_ptr<const bool> life = AliveToken();
      Click();
      if (*life) Change();
      return;
    }
    case CBN_EDITCHANGE:
      Change();
      return;
    case CBN_DROPDOWN:
      DropDown();
      return;
    case CBN_DBLCLK:
      DblClick();
      return;
    // Other codes, such as CBN_CLOSEUP and CBN_SELENDOK, reach the parent but raise no event here.
    default:
      return;
  }
}

void TCustomComboBox::WndProc(TMessage& Message) {
  // The mouse range includes the wheel, so a disabled box does not scroll or change its selection
  // either.
  if (IsInputMessage(Message.Msg) && !Enabled()) return;
  if (HandleComboMessage(Message)) return;
  switch (Message.Msg) {
    case WM_SETTEXT:
      ApplyText(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
      Message.Result = TRUE;
      return;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(Message.LParam);
      int room = static_cast<int>(Message.WParam);
      String text = GetText();
      if (!buffer || room <= 0) {
        Message.Result = 0;
        return;
      }
      // One byte is kept for the terminator: with room for 4, "Hello" is copied as "Hel" plus the
      // zero, and the result is 3.
      int count = std::min(room - 1, static_cast<int>(text.size()));
      std::copy_n(text.data(), count, buffer);
      buffer[count] = 0;
      Message.Result = count;
      return;
    }
    case WM_GETTEXTLENGTH:
      Message.Result = static_cast<LRESULT>(GetText().size());
      return;
    case CN_COMMAND:
      HandleCommand(HIWORD(Message.WParam));
      return;
    case CN_DRAWITEM:
      DispatchDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam));
      Message.Result = TRUE;
      return;
    case CN_MEASUREITEM:
      AnswerMeasureItem(Message, FItemHeight, FStyle == csOwnerDrawVariable,
                        [this](int Index, int& Height) { MeasureItem(Index, Height); });
      return;
    case WM_DESTROY:
      // Closes the list without a notification, then breaks so that the base class sees WM_DESTROY
      // too.
      DestroyList();
      break;
    case WM_MOUSEWHEEL: {
      // Whole notches only: a delta of 240 gives 2, one below 120 gives 0. Turning up is positive,
      // so it lowers the top row by three a notch or, with the list closed, moves the selection
      // towards item 0. The clamp keeps it on a real item even when nothing was selected.
      int notches = static_cast<SHORT>(HIWORD(Message.WParam)) / WHEEL_DELTA;
      if (DroppedDown() || FStyle == csSimple)
        SetListTop(ListView().Top() - notches * 3);
      else if (notches != 0 && ItemCount() > 0)
        SelectByUser(std::clamp(FItemIndex - notches, 0, ItemCount() - 1));
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

// The CB_ messages; false for any other.
bool TCustomComboBox::HandleComboMessage(TMessage& Message) {
  static constexpr TItemMessages ItemMessages{CB_ADDSTRING,    CB_INSERTSTRING,   CB_DELETESTRING,
                                              CB_RESETCONTENT, CB_GETCOUNT,       CB_GETLBTEXT,
                                              CB_GETLBTEXTLEN, CB_GETITEMDATA,    CB_SETITEMDATA,
                                              CB_FINDSTRING,   CB_FINDSTRINGEXACT};
  if (AnswerItemMessage(*this, ItemMessages, Message)) return true;
  // The signed casts keep a WParam of -1 as -1, which several of these messages use for "none" or
  // "the field".
  auto index = static_cast<int>(static_cast<intptr_t>(Message.WParam));
  // A lambda, so that LParam is read as a string only for a message that carries one.
  auto text = [&] {
    return String(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
  };
  bool valid = index >= 0 && index < ItemCount();
  LRESULT& result = Message.Result;
  switch (Message.Msg) {
    case CB_GETCURSEL:
      result = FItemIndex;
      return true;
    case CB_SETCURSEL:
      // An index out of range clears the selection and returns CB_ERR. SelectItem is used rather
      // than SelectByUser, so no CBN_SELCHANGE goes out.
      SelectItem(valid ? index : -1);
      result = valid ? index : CB_ERR;
      return true;
    case CB_SHOWDROPDOWN:
      SetDroppedDown(Message.WParam != 0);
      result = TRUE;
      return true;
    case CB_GETDROPPEDSTATE:
      result = DroppedDown();
      return true;
    case CB_SETITEMHEIGHT: {
      int height = static_cast<int>(Message.LParam);
      if (height <= 0) {
        result = CB_ERR;
        return true;
      }
      // Only csOwnerDrawVariable keeps a height per item, and the open list is resized to match;
      // otherwise the height applies to all items.
      if (FStyle == csOwnerDrawVariable && valid) {
        FItems[index].Height = height;
        UpdateListWindow();
      } else {
        SetItemHeight(height);
      }
      result = CB_OKAY;
      return true;
    }
    case CB_GETITEMHEIGHT:
      // Index -1 asks for the field, whose height includes 6 pixels that are not part of the item.
      if (index == -1)
        result = FieldHeight() - 6;
      else
        result = FStyle == csOwnerDrawVariable ? (valid ? HeightOf(index) : CB_ERR) : ItemHeight();
      return true;
    case CB_SELECTSTRING: {
      // A failed search leaves the selection alone and returns the negative index.
      int found = FItems.Find(text(), index, false);
      if (found >= 0) SelectItem(found);
      result = found;
      return true;
    }
    case CB_LIMITTEXT:
      SetMaxLength(index);
      result = TRUE;
      return true;
    case CB_GETEDITSEL: {
      int start = FEdit.SelStart(), end = FEdit.SelEnd();
      // Both pointers are optional; the packed result carries the positions as 16-bit values in
      // any case.
      if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(start);
      if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(end);
      result = MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end));
      return true;
    }
    case CB_SETEDITSEL: {
      if (!HasEdit()) {
        result = CB_ERR;
        return true;
      }
      // The SHORT casts turn 0xFFFF into -1. A start of -1 collapses the selection at the caret;
      // an end of -1 extends it to the end of the text, so (0, -1) selects everything.
      auto start = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(Message.LParam)));
      auto end = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(Message.LParam)));
      int size = static_cast<int>(FEdit.Text.size());
      if (start < 0)
        FEdit.Select(FEdit.Caret, FEdit.Caret);
      else
        FEdit.Select(start, end < 0 ? size : end);
      FEdit.ScrollCaret();
      Invalidate();
      result = TRUE;
      return true;
    }
    case CB_GETDROPPEDCONTROLRECT: {
      // Computed from the control's place and DropHeight, so the answer is the same kind of
      // rectangle whether the list is open or closed.
      TPoint origin = ClientToScreen(Point(0, Height()));
      *reinterpret_cast<RECT*>(Message.LParam) = Bounds(origin.x, origin.y, Width(), DropHeight());
      result = TRUE;
      return true;
    }
    case CB_GETTOPINDEX:
      result = ListView().Top();
      return true;
    case CB_SETTOPINDEX:
      SetListTop(index);
      result = CB_OKAY;
      return true;
    default:
      return false;
  }
}
