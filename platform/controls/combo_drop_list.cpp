/*
 * Runs the popup window of a dropped-down combo box. It decides what the mouse does there, and
 * asks the combo box for its geometry, row heights and painting. Moving over an item only changes
 * the list's own highlight; releasing on it hands the index to SelectFromList, which destroys this
 * object.
 */
#include "platform/controls/combo_drop_list.h"

#include "platform/controls/combo_box.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TComboDropList)

TComboDropList::TComboDropList(TCustomComboBox* Combo, TItemList* Items)
    : TCustomListBox(nullptr, Items), FCombo(Combo) {
  // Copied when the list is built, which happens at each drop-down, so a reopened list shows the
  // combo box's current font and colour.
  Font()->Assign(Combo->Font());
  SetColor(Combo->Color());
}

void TComboDropList::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  Params.WinClassName = "ComboLBox";
  Params.ClassStyle = CS_DBLCLKS | CS_SAVEBITS;
  // Shown without being activated once it is placed.
  Params.Style = WS_POPUP;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  // For a WS_POPUP window this handle names the owner, not a parent, so the list isn't clipped to
  // the form.
  Params.WndParent = FCombo->Handle();
}

TRect TComboDropList::InnerRect() {
  return FCombo->ListInner();
}

int TComboDropList::HeightOf(int Index) const {
  return FCombo->HeightOf(Index);
}

void TComboDropList::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      Message.Result = 1;  // the painting fills every pixel
      return;
    case WM_MOUSEACTIVATE:
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (FCombo->Enabled())
        HandleMouse(Message.Msg, Point(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
      return;
    case WM_MOUSEWHEEL:
      // Multiplies before dividing, so a fine-grained wheel still scrolls: a delta of 40 gives 40
      // * 3 / 120 = 1 row, a full 120 gives 3.
      SetTopIndex(TopIndex() - static_cast<SHORT>(HIWORD(Message.WParam)) * 3 / WHEEL_DELTA);
      return;
    default:
      break;
  }
  TCustomListBox::WndProc(Message);
}

int TComboDropList::ItemUnder(TPoint Point) {
  TRect area = Viewport().ItemsArea();
  return PtInRect(&area, Point) ? Viewport().ItemAt(Point, true) : -1;
}

// Picking the item may free this list, and the combo box with it: nothing
// here touches either after that.
void TComboDropList::HandleMouse(UINT Msg, TPoint Point) {
  // The press on the drop-down button was made in the combo box, but the capture has moved here
  // since, so this is where its release arrives.
  if (Msg == WM_LBUTTONUP && FCombo->FButtonHeld) {
    FCombo->FButtonHeld = false;
    FCombo->Invalidate();
  }
  if (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK) {
    RECT client;
    GetClientRect(Handle(), &client);
    if (!PtInRect(&client, Point)) {
      // CloseUp frees this list, so the method must return at once.
      FCombo->CloseUp();
      return;
    }
  }
  if (Viewport().BarMouse(Msg, Point, FCombo->Enabled(), nullptr)) {
    Invalidate();
    return;
  }
  int item = ItemUnder(Point);
  if (item < 0) return;
  if (Msg == WM_LBUTTONUP)
    FCombo->SelectFromList(item);
  else if (item != ItemIndex())
    SetItemIndex(item);
}

void TComboDropList::PaintWindow(HDC DC) {
  FCombo->PaintList(DC);
}
