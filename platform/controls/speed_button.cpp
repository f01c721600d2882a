/*
 * Runs a tool bar button that draws itself on its parent and keeps two kinds of state. FDown is
 * the lasting state of a group button, while FState is the look Paint shows, which follows the
 * mouse between press and release. WndProc filters messages and handles accelerators. MouseDown,
 * MouseMove and MouseUp then track a press through FDragging, and a release inside toggles a group
 * button through SetDown. Groups have no object of their own: GroupMates finds the members by
 * walking the parent's controls, so every group rule works on the siblings present at that moment.
 */
#include "platform/controls/speed_button.h"

#include <algorithm>

#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/controls/win_control.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TSpeedButton)

void TSpeedButton::Publish(TClassBuilder<TSpeedButton>& c) {
  c.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false);
  // Before Down: a form file's Down needs the group to be known.
  c.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0);
  c.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false);
  c.Publish({"Caption", "Enabled"});
  c.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false);
  c.Publish("Font");
  c.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  c.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, blGlyphLeft);
  c.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1);
  c.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1);
  c.Publish({"ParentFont", "ParentShowHint", "ShowHint"});
  c.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4);
  c.Publish({"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- Behaviour ---------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(new TGlyphBitmap) {
  // Changes to the glyph come back through this event and repaint the button, which is why
  // SetGlyph does not call Invalidate itself.
  FGlyph->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() {
  delete FGlyph;
}

// Without a parent or with GroupIndex 0 the list is empty, so callers can loop over it without
// checking first. The button itself is left out.
std::vector<TSpeedButton*> TSpeedButton::GroupMates() {
  std::vector<TSpeedButton*> mates;
  if (!Parent() || FGroupIndex == 0) return mates;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* button = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        button && button != this && button->FGroupIndex == FGroupIndex)
      mates.push_back(button);
  return mates;
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  // Writes the field rather than calling the setter: each mate's setter would go round the group
  // again and the calls would not end.
  for (TSpeedButton* mate : GroupMates()) mate->FAllowAllUp = Value;
}

void TSpeedButton::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // A button outside any group cannot stay down, so leaving the group raises it here.
  // SetDown(false) would refuse when AllowAllUp is false.
  if (Value == 0 && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  // Joining a group while down raises the button that was down there, so the group keeps a single
  // one down.
  if (FDown) RaiseGroupMates();
}

// Sets the fields directly because SetDown(false) on a mate returns early unless AllowAllUp is
// set.
void TSpeedButton::RaiseGroupMates() {
  for (TSpeedButton* mate : GroupMates()) {
    if (!mate->FDown) continue;
    mate->FDown = false;
    mate->FState = bsUp;
    mate->Invalidate();
  }
}

// With buttons A (down) and B in group 1, SetDown(true) on B sets B's state and then raises A
// through RaiseGroupMates. SetDown(false) on B would then do nothing unless AllowAllUp is set.
void TSpeedButton::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // The down button of a group comes up only when another goes down, unless AllowAllUp.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  FState = RestingState();
  Invalidate();
  if (Value) RaiseGroupMates();
}

void TSpeedButton::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}

// Replaces the image inside FGlyph and keeps the object, so its OnChange link survives. Null
// empties the image.
void TSpeedButton::SetGlyph(TBitmap* Value) {
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph->SetImage(TRasterImage());
}

void TSpeedButton::SetNumGlyphs(int Value) {
  Value = std::clamp(Value, 1, 4);
  if (FNumGlyphs == Value) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  if (Value < -1) Value = -1;
  if (FMargin == Value) return;
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  if (Value < -1) Value = -1;
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Tracked for raised buttons too, so the flag is right if Flat is switched on while the
      // mouse is over the button.
      FMouseInControl = Message.Msg == CM_MOUSEENTER;
      if (FFlat) Invalidate();
      break;
    case CM_DIALOGCHAR:
      // The accelerator does what a click does: a group button toggles, then OnClick.
      if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && Enabled() && Visible() &&
          Parent() && Parent()->Showing()) {
        Message.Result = 1;
        // Toggles before Click, so an OnClick handler reads the new Down.
        if (FGroupIndex != 0) SetDown(!FDown);
        Click();
      }
      return;
    default:
      if (IsMouseMessage(Message.Msg) && !Enabled()) return;
      break;
  }
  TGraphicControl::WndProc(Message);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FDragging = true;
  // A button that is down in its group keeps that look while pressed.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  // Right and bottom edges are outside: at the default width of 23, X runs from 0 to 22. Dragging
  // out gives back the resting look, and dragging in again presses the button once more.
  bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  TButtonState state = inside && !FDown ? bsDown : RestingState();
  if (state == FState) return;
  FState = state;
  Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FDragging) return;
  FDragging = false;
  bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  // A released button in a group toggles; OnClick follows (from TControl) when it was inside.
  if (inside && FGroupIndex != 0) SetDown(!FDown);
  // Needed even after SetDown, which returns before touching FState when nothing changes or the
  // change is refused. A button with GroupIndex 0 goes from bsDown back to bsUp here.
  FState = RestingState();
  Invalidate();
}

// ---- Painting ------------------------------------------------------------------------------

void TSpeedButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  HDC dc = canvas->Handle();
  bool pressed = FState == bsDown || FState == bsExclusive;
  if (FFlat) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (pressed)
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (FMouseInControl && Enabled())
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    InflateRect(&r, -1, -1);
  } else {
    // A button that stays down in its group shows it with a dithered face.
    UINT look = FState == bsExclusive ? DFCS_CHECKED : pressed ? DFCS_PUSHED : 0;
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | look);
    InflateRect(&r, -2, -2);
  }
  // Being disabled changes the glyph and caption only; the frame above still follows FState.
  TButtonState state = Enabled() ? FState : bsDisabled;
  DrawButtonGlyphAndCaption(canvas, r, pressed ? Point(1, 1) : Point(0, 0), Caption(), FGlyph,
                            FNumGlyphs, FLayout, FMargin, FSpacing, state);
}
