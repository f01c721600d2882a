#include "platform/controls/bevel.h"

#include "platform/controls/look.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TBevel)

void TBevel::Publish(TClassBuilder<TBevel>& c) {
  c.Publish({"Align", "ParentShowHint"});
  c.Property("Shape", &TBevel::Shape, &TBevel::SetShape, bsBox);
  c.Publish("ShowHint");
  c.Property("Style", &TBevel::Style, &TBevel::SetStyle, bsLowered);
  c.Publish("Visible");
}

// ---- Behaviour ---------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(0, 0, 50, 50);
}

TBevel::~TBevel() = default;

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

// ---- Painting ------------------------------------------------------------------------------

void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  // Lowered: shadow above and left of the highlight; raised: the other way round.
  TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = Width(), h = Height();
  // A line is a two-pixel frame that shows one colour on each of its pixel rows or columns.
  TRect r;
  switch (FShape) {
    case bsBox:
      r = ClientRect();
      Frame3D(canvas, r, first, second, 1);
      break;
    case bsFrame:
      // Two boxes, one pixel apart, of opposite colours: an etched frame.
      r = Rect(1, 1, w, h);
      Frame3D(canvas, r, second, second, 1);
      r = Rect(0, 0, w - 1, h - 1);
      Frame3D(canvas, r, first, first, 1);
      break;
    case bsTopLine:
      r = Rect(0, 0, w, 2);
      Frame3D(canvas, r, first, second, 1);
      break;
    case bsBottomLine:
      r = Rect(0, h - 2, w, h);
      Frame3D(canvas, r, first, second, 1);
      break;
    case bsLeftLine:
      r = Rect(0, 0, 2, h);
      Frame3D(canvas, r, first, second, 1);
      break;
    case bsRightLine:
      r = Rect(w - 2, 0, w, h);
      Frame3D(canvas, r, first, second, 1);
      break;
  }
}
