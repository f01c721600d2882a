/*
 * Keeps a three-state box on top of a button window that does not advance its own check. FState
 * holds the state for painting and for BM_GETCHECK. A click arrives as ButtonClicked and goes
 * through Toggle to SetState, the same path the program uses, and that path ends in OnClick. A
 * BM_SETCHECK sent to the window changes FState too, but without the event. Painting is split off
 * into PaintCheckButton, which works purely from its arguments.
 */
#include "platform/controls/check_box.h"

#include <algorithm>

#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TCheckBox)

void TCheckBox::Publish(TClassBuilder<TCheckBox>& c) {
  c.Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, taRightJustify);
  c.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false);
  c.Publish("Caption");
  c.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false);
  c.Publish({"Color", "Enabled", "Font"});
  c.Publish("ParentColor", true);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  c.Property("State", &TCheckBox::State, &TCheckBox::SetState, cbUnchecked);
  c.Publish("TabOrder");
  c.Publish("TabStop", true);
  c.Publish({"Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
             "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- Behaviour ---------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  // Not an automatic kind: the control decides the next state itself.
  Params.Style |= BS_3STATE;
}

// FState can be set before there is a window, when SetState has nothing to send to, so a new
// window is given the state here. The cast relies on the enum order matching BST_UNCHECKED 0,
// BST_CHECKED 1 and BST_INDETERMINATE 2.
void TCheckBox::CreateWnd() {
  TButtonControl::CreateWnd();
  Perform(BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

// FState changes before the message goes out, so WndProc just writes the same value again, and
// before Click, so an OnClick handler reads the new state. Setting the current state does nothing
// and fires nothing. While loading, the stored state is taken over without OnClick.
void TCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  if (HandleAllocated()) Perform(BM_SETCHECK, static_cast<WPARAM>(Value), 0);
  Invalidate();
  if (!Loading()) Click();
}

void TCheckBox::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

// With FAllowGrayed the cycle is unchecked, grayed, checked; without it, unchecked and checked. A
// box the program has grayed still moves on to checked when FAllowGrayed is false.
void TCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked:
      SetState(FAllowGrayed ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
  }
}

void TCheckBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BM_SETCHECK:
      // Code that only knows the window sets the state too; it fires no OnClick.
      if (Message.WParam == BST_CHECKED)
        FState = cbChecked;
      else if (Message.WParam == BST_INDETERMINATE)
        FState = cbGrayed;
      else
        FState = cbUnchecked;
      // Goes on to the inherited WndProc, so the button window gets the message as well.
      break;
    case BM_GETCHECK:
      Message.Result = static_cast<LRESULT>(FState);
      return;
    case CM_DIALOGCHAR:
      Message.Result = FocusAndClickForAccel(static_cast<unsigned>(Message.WParam)) ? 1 : 0;
      return;
    default:
      break;
  }
  TButtonControl::WndProc(Message);
}

// ---- Painting ------------------------------------------------------------------------------

void PaintCheckButton(TCanvas* Canvas, const TRect& Client, UINT MarkState, TAlignment Alignment,
                      const String& Caption, bool Enabled, bool Focused, TColor Color) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Client);
  const int markSize = 13, gap = 4;
  // Centres the mark by height: a client 17 high gives (0 + 17 - 13) / 2 = 2, so the mark covers 2
  // to 15. With the default width of 97 and the caption on the right, the caption starts at 13 + 4
  // = 17.
  int markTop = (Client.top + Client.bottom - markSize) / 2;
  TRect mark, text;
  if (Alignment == taLeftJustify) {
    mark = Rect(Client.right - markSize, markTop, Client.right, markTop + markSize);
    text = Rect(Client.left + 1, Client.top, mark.left - gap, Client.bottom);
  } else {
    mark = Rect(Client.left, markTop, Client.left + markSize, markTop + markSize);
    text = Rect(mark.right + gap, Client.top, Client.right, Client.bottom);
  }
  if (!Enabled) MarkState |= DFCS_INACTIVE;
  DrawFrameControl(Canvas->Handle(), &mark, DFC_BUTTON, MarkState);
  DrawCaptionText(Canvas, Caption, text, DT_SINGLELINE | DT_VCENTER, Enabled);
  if (Focused && !Caption.empty()) {
    // The rectangle starts at text.left so that the measured right edge is already a client
    // coordinate. The height is centred separately, as the caption is, and a long caption's frame
    // is cut at the client's right edge.
    TRect extent = Rect(text.left, 0, 0, 0);
    MeasureCaptionText(Canvas->Font(), Caption, extent, DT_SINGLELINE);
    int top = (Client.top + Client.bottom - extent.Height()) / 2;
    TRect focus = Rect(text.left - 1, top - 1, std::min(extent.right + 1, Client.right),
                       top + extent.Height() + 1);
    Canvas->DrawFocusRect(focus);
  }
}

void TCheckBox::Paint() {
  UINT state = DFCS_BUTTONCHECK;
  if (FState == cbChecked) state |= DFCS_CHECKED;
  // Grayed: the check drawn in the inactive colour on the face colour.
  if (FState == cbGrayed) state |= DFCS_CHECKED | DFCS_INACTIVE;
  if (Pressed()) state |= DFCS_PUSHED;
  PaintCheckButton(Canvas(), ClientRect(), state, FAlignment, Caption(), Enabled(), Focused(),
                   Color());
}
