#include "platform/controls/group_box.h"

#include <algorithm>

#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/graphics/text_output.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TCustomGroupBox)
REGISTER_CLASS(TGroupBox)

void TGroupBox::Publish(TClassBuilder<TGroupBox>& c) {
  c.Property("Align", &TControl::Align, &TControl::SetAlign, alNone);
  c.Property("Caption", &TControl::Caption, &TControl::SetCaption);
  c.Property("Color", &TControl::Color, &TControl::SetColor).IsStored = [](TObject* o) {
    return !static_cast<TControl*>(o)->ParentColor();
  };
  c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true);
  c.Property("Font", &TControl::Font, &TControl::SetFont).IsStored = [](TObject* o) {
    return !static_cast<TControl*>(o)->ParentFont();
  };
  c.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true);
  c.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
  c.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
  c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).IsStored = [](TObject* o) {
    return !static_cast<TControl*>(o)->ParentShowHint();
  };
  c.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  c.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
  c.Property("Visible", &TControl::Visible, &TControl::SetVisible, true);
  c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
  c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
  c.Property("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
  c.Property("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
  c.Property("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
  c.Property("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
  c.Property("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
}

// ---- Behaviour ---------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() = default;

void TCustomGroupBox::WndProc(TMessage& Message) {
  if (IsMouseMessage(Message.Msg) && !Enabled()) return;
  // The group's accelerator moves the focus to the first control in it.
  if (Message.Msg == CM_DIALOGCHAR && IsAccel(static_cast<unsigned>(Message.WParam), Caption()) &&
      CanFocus()) {
    if (TWinControl* first = FindNextControl(nullptr, true, true)) {
      first->SetFocus();
      Message.Result = 1;
      return;
    }
  }
  TCustomControl::WndProc(Message);
}

int TCustomGroupBox::CaptionHeight() {
  TRect extent = Rect(0, 0, 0, 0);
  MeasureCaptionText(Font(), "0", extent, DT_SINGLELINE);
  return extent.bottom;
}

// ---- Painting ------------------------------------------------------------------------------

void TCustomGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  int height = CaptionHeight();
  TRect frame = Rect(0, height / 2 - 1, client.right, client.bottom);
  DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
  String caption = Caption();
  if (caption.empty()) return;
  // The caption interrupts the top edge: its background covers the frame.
  TRect text = Rect(8, 0, 0, height);
  MeasureCaptionText(Font(), caption, text, DT_SINGLELINE);
  text.right = std::min<LONG>(text.right, client.right - 8);
  // A little of the frame is left out on each side, so the line does not touch the text.
  TRect gap = text;
  InflateRect(&gap, 2, 0);
  canvas->FillRect(gap);
  DrawCaptionText(canvas, caption, text, DT_SINGLELINE, Enabled());
}
