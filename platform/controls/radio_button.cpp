/*
 * Keeps the check state of a radio button itself and uses the window's state as a copy of it.
 * Clicks and code both end in SetChecked, which moves the tab stop, unchecks the siblings and then
 * fires Click. Arrow keys reach it through MoveToSibling, which sends the next button a click.
 * BM_SETCHECK from outside changes this one button and nothing else.
 */
#include "platform/controls/radio_button.h"

#include <algorithm>

#include "platform/controls/check_box.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/windows/win_api.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TRadioButton)

void TRadioButton::Publish(TClassBuilder<TRadioButton>& c) {
  c.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment, taRightJustify);
  c.Publish("Caption");
  c.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false);
  c.Publish({"Color", "Enabled", "Font"});
  c.Publish("ParentColor", true);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
             "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
             "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- Behaviour ---------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 113, 17);
  // A new button is unchecked, and SetChecked ties the tab stop to the check.
  SetTabStop(false);
}

TRadioButton::~TRadioButton() = default;

void TRadioButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  // Not the automatic kind: checking, and unchecking the siblings, is the control's.
  Params.Style |= BS_RADIOBUTTON;
}

void TRadioButton::CreateWnd() {
  TButtonControl::CreateWnd();
  // A check set before the window existed is held in FChecked alone, so it is passed on here. The
  // message runs through WndProc, which stores the same value again.
  Perform(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The tab order list may reach into nested containers, so the loop keeps just the buttons whose
// direct parent is this one's. Without a parent the list is empty.
std::vector<TRadioButton*> TRadioButton::Siblings() {
  std::vector<TRadioButton*> siblings;
  if (!Parent()) return siblings;
  std::vector<TWinControl*> controls;
  Parent()->GetTabOrderList(controls);
  for (TWinControl* control : controls)
    if (auto* radio = dynamic_cast<TRadioButton*>(control); radio && radio->Parent() == Parent())
      siblings.push_back(radio);
  return siblings;
}

void TRadioButton::SetChecked(bool Value) {
  // Checking a checked button stops here, so it fires no second Click.
  if (FChecked == Value) return;
  FChecked = Value;
  SetTabStop(Value);
  if (HandleAllocated()) Perform(BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
  Invalidate();
  // Unchecking ends here, without a Click and without touching the siblings. That keeps the calls
  // made below from recursing further.
  if (!Value) return;
  for (TRadioButton* sibling : Siblings())
    if (sibling != this) sibling->SetChecked(false);
  // Comes after the siblings are unchecked, so a handler finds them already cleared.
  if (!Loading()) Click();
}

void TRadioButton::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

bool TRadioButton::MoveToSibling(bool Forward) {
  std::vector<TRadioButton*> siblings = Siblings();
  int count = static_cast<int>(siblings.size());
  int self = static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  // Also covers an empty list, where both numbers are 0.
  if (self == count) return false;
  for (int step = 1; step < count; ++step) {
    // Going back adds count - step instead of subtracting, which keeps the index from turning
    // negative. With 3 buttons, from button 0 the first step back gives (0 + 2) % 3 = 2, the last
    // one.
    TRadioButton* next =
        siblings[static_cast<size_t>((self + (Forward ? step : count - step)) % count)];
    // Siblings that cannot take the focus are skipped; after count - 1 steps each other button has
    // been tried.
    if (!next->CanFocus()) continue;
    next->SetFocus();
    // A click as the user's: the parent hears BN_CLICKED and the button checks itself.
    next->Perform(BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

void TRadioButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BM_SETCHECK:
      // Code that only knows the window sets the check too; the siblings stay as they are.
      FChecked = Message.WParam == BST_CHECKED;
      break;
    case BM_GETCHECK:
      // Answered from the field without asking the window.
      Message.Result = FChecked ? BST_CHECKED : BST_UNCHECKED;
      return;
    case CM_DIALOGCHAR:
      Message.Result = FocusAndClickForAccel(static_cast<unsigned>(Message.WParam)) ? 1 : 0;
      return;
    case WM_KEYDOWN: {
      int key = static_cast<int>(Message.WParam);
      bool forward = key == VK_DOWN || key == VK_RIGHT;
      bool backward = key == VK_UP || key == VK_LEFT;
      // An arrow key that moved the check goes no further; if no sibling could take it, the base
      // class handles it as an ordinary key.
      if ((forward || backward) && AcceptsInput() && MoveToSibling(forward)) return;
      break;
    }
    default:
      break;
  }
  TButtonControl::WndProc(Message);
}

// ---- Painting ------------------------------------------------------------------------------

void TRadioButton::Paint() {
  UINT state = DFCS_BUTTONRADIO;
  if (FChecked) state |= DFCS_CHECKED;
  if (Pressed()) state |= DFCS_PUSHED;
  PaintCheckButton(Canvas(), ClientRect(), state, FAlignment, Caption(), Enabled(), Focused(),
                   Color());
}
