/*
 * Draws a captioned frame around the controls inside it and lets the caption's accelerator move
 * the focus to them. The font height from CaptionHeight decides both where the top edge runs and
 * how tall the caption strip is. Painting goes in layers, background, frame, gap and text, and
 * each covers part of the one before.
 */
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
  c.Publish({"Align", "Caption", "Color", "Enabled", "Font"});
  c.Publish("ParentColor", true);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
             "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
             "OnMouseUp"});
}

// ---- Behaviour ---------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() = default;

void TCustomGroupBox::WndProc(TMessage& Message) {
  // A disabled group drops mouse messages before the base class can act on them.
  if (IsMouseMessage(Message.Msg) && !Enabled()) return;
  // The group's accelerator moves the focus to the first control in it.
  if (Message.Msg == CM_DIALOGCHAR && IsAccel(static_cast<unsigned>(Message.WParam), Caption()) &&
      CanFocus()) {
    // If nothing inside can take the focus, the key goes on to the base class unhandled.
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
  // Measures a fixed digit, so the frame stays in place even when the caption is empty.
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
  // Puts the edge at mid-text: a height of 16 gives a top of 7.
  TRect frame = Rect(0, height / 2 - 1, client.right, client.bottom);
  DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
  String caption = Caption();
  if (caption.empty()) return;
  // The caption interrupts the top edge: its background covers the frame.
  TRect text = Rect(8, 0, 0, height);
  MeasureCaptionText(Font(), caption, text, DT_SINGLELINE);
  // Keeps 8 pixels free at the right, so a width of 185 ends the text at 177 at most.
  text.right = std::min<LONG>(text.right, client.right - 8);
  // A little of the frame is left out on each side, so the line does not touch the text.
  TRect gap = text;
  // Widens the copy only: text from 8 to 60 clears 6 to 62. The fill must come before the text, or
  // it would erase it.
  InflateRect(&gap, 2, 0);
  canvas->FillRect(gap);
  DrawCaptionText(canvas, caption, text, DT_SINGLELINE, Enabled());
}
