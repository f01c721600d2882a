/*
 * Turns a colour and a style into a GDI brush, created when Handle is first asked for. Assign and
 * the setters that alter something end in Changed, which deletes that brush and notifies, so the
 * next Handle call builds one from the current values.
 */
#include "platform/graphics/brush.h"

// ---- Registration --------------------------------------------------------------

REGISTER_CLASS(TBrush)

void TBrush::Publish(TClassBuilder<TBrush>& c) {
  c.Property("Color", &TBrush::Color, &TBrush::SetColor, clWhite);
  c.Property("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid);
}

// ---- Behaviour ----------------------------------------------------------------

TBrush::~TBrush() {
  if (FHandle) DeleteObject(FHandle);
}

void TBrush::Changed() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  TGraphicsObject::Changed();
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* brush = dynamic_cast<TBrush*>(Source)) {
    // Fields are copied directly: SetColor would turn a clear style solid, and two setters could
    // notify twice.
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HBRUSH TBrush::Handle() const {
  if (!FHandle) {
    LOGBRUSH lb;
    lb.lbColor = static_cast<COLORREF>(ColorToRGB(FColor));
    switch (FStyle) {
      case bsSolid:
        lb.lbStyle = BS_SOLID;
        break;
      case bsClear:
        lb.lbStyle = BS_NULL;
        break;
      default:
        lb.lbStyle = BS_HATCHED;
        // Relies on the order of TBrushStyle matching the GDI hatch numbers: bsHorizontal gives 0,
        // bsCross gives 4.
        lb.lbHatch = static_cast<uintptr_t>(FStyle - bsHorizontal);
        break;
    }
    FHandle = CreateBrushIndirect(&lb);
  }
  return FHandle;
}

void TBrush::SetColor(TColor Value) {
  // With a clear style even the same colour goes on, since the style must still become solid.
  if (FColor == Value && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;  // choosing a colour means filling with it
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}
