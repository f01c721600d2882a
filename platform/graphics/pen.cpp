/*
 * Holds the pen's properties and a GDI pen made from them on demand. Each setter ignores an equal
 * value and otherwise stores the new one and calls Changed, which discards the GDI pen so that the
 * next Handle call builds one from the current values. Assign copies all four fields first and so
 * reports a single change.
 */
#include "platform/graphics/pen.h"

// ---- Registration --------------------------------------------------------------

REGISTER_CLASS(TPen)

void TPen::Publish(TClassBuilder<TPen>& c) {
  c.Property("Color", &TPen::Color, &TPen::SetColor, clBlack);
  c.Property("Mode", &TPen::Mode, &TPen::SetMode, pmCopy);
  c.Property("Style", &TPen::Style, &TPen::SetStyle, psSolid);
  c.Property("Width", &TPen::Width, &TPen::SetWidth, 1);
}

// ---- Behaviour ----------------------------------------------------------------

TPen::~TPen() {
  if (FHandle) DeleteObject(FHandle);
}

void TPen::Changed() {
  // The old pen goes before the base class is told, so code that reacts to the change gets a new
  // one from Handle.
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  TGraphicsObject::Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* pen = dynamic_cast<TPen*>(Source)) {
    FColor = pen->FColor;
    FMode = pen->FMode;
    FStyle = pen->FStyle;
    FWidth = pen->FWidth;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HPEN TPen::Handle() const {
  if (!FHandle) {
    // Indexed by TPenStyle, so the order must match that enum: psClear, at 5, gives PS_NULL.
    static constexpr int styles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                     PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    FHandle = CreatePen(styles[FStyle], FWidth, static_cast<COLORREF>(ColorToRGB(FColor)));
  }
  return FHandle;
}

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TPen::SetWidth(Integer Value) {
  if (FWidth == Value || Value < 0) return;
  FWidth = Value;
  Changed();
}
