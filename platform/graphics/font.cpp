/*
 * Keeps the properties of a font and the handle made from them in step. A setter for something the
 * handle depends on stores a new value and calls Changed, which frees the cached handle and passes
 * the notice to the base class; the next call of Handle builds a fresh one through GetLogFont.
 * Size has no field and is worked out from Height and PixelsPerInch. SetHandle goes the other way
 * and fills the properties from an existing handle.
 */
#include "platform/graphics/font.h"

#include <cstring>

// ---- Registration --------------------------------------------------------------

REGISTER_CLASS(TFont)

void TFont::Publish(TClassBuilder<TFont>& c) {
  c.Property("Charset", &TFont::Charset, &TFont::SetCharset).PropType = FontCharsetTypeInfo();
  c.Property("Color", &TFont::Color, &TFont::SetColor);
  c.Property("Height", &TFont::Height, &TFont::SetHeight);
  c.Property("Name", &TFont::Name, &TFont::SetName);
  c.Property("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault);
  // Form files keep Height; Size follows from it.
  c.Property("Size", &TFont::Size, &TFont::SetSize).IsStored = [](TObject*) { return false; };
  c.Property("Style", &TFont::Style, &TFont::SetStyle);
}

// ---- Behaviour ----------------------------------------------------------------

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
  if (Denominator == 0) return -1;
  Int64 product = Int64(Number) * Numerator;
  bool negative = (product < 0) != (Denominator < 0);
  // Absolute values let the added half round away from zero for both signs: -11 * 72 / 96 gives
  // (792 + 48) / 96 = 8, then -8.
  Int64 a = product < 0 ? -product : product,
        d = Denominator < 0 ? -Int64(Denominator) : Denominator;
  Int64 result = (a + d / 2) / d;
  return static_cast<Integer>(negative ? -result : result);
}

TFont::TFont() = default;

TFont::~TFont() {
  FreeHandle();
}

void TFont::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TFont::Changed() {
  FreeHandle();
  TGraphicsObject::Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TFont*>(Source)) {
    FCharset = font->FCharset;
    FColor = font->FColor;
    FHeight = font->FHeight;
    FName = font->FName;
    FPitch = font->FPitch;
    FStyle = font->FStyle;
    PixelsPerInch = font->PixelsPerInch;
    // Comes after all the copies, so whoever is notified sees the complete new state.
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

LOGFONT TFont::GetLogFont() const {
  LOGFONT lf;
  lf.lfHeight = FHeight;
  lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = FStyle.Contains(fsItalic);
  lf.lfUnderline = FStyle.Contains(fsUnderline);
  lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  lf.lfCharSet = FCharset;
  lf.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                        : FPitch == fpVariable ? VARIABLE_PITCH
                                               : DEFAULT_PITCH;
  SetLogFontFaceName(lf, FName);
  return lf;
}

HFONT TFont::Handle() const {
  // A failed creation leaves FHandle null, so the next call tries again.
  if (!FHandle) {
    LOGFONT lf = GetLogFont();
    FHandle = CreateFontIndirect(&lf);
  }
  return FHandle;
}

void TFont::SetHandle(HFONT Value) {
  LOGFONT lf;
  // A null handle, or one that doesn't yield a full LOGFONT, leaves the font as it was.
  if (!Value || GetObject(Value, sizeof(lf), &lf) != sizeof(lf)) return;
  FHeight = lf.lfHeight;
  FName = String(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  FCharset = lf.lfCharSet;
  // The low four bits hold the pitch; the family in the high bits is not kept.
  BYTE pitch = lf.lfPitchAndFamily & 0x0F;
  FPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  FStyle = TFontStyles();
  // Weight is reduced to bold or not, so a heavier face comes back as FW_BOLD when the handle is
  // made anew.
  if (lf.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
  if (lf.lfItalic) FStyle.Include(fsItalic);
  if (lf.lfUnderline) FStyle.Include(fsUnderline);
  if (lf.lfStrikeOut) FStyle.Include(fsStrikeOut);
  FreeHandle();
  TGraphicsObject::Changed();
  FHandle = Value;
}

void TFont::SetCharset(TFontCharset Value) {
  if (FCharset == Value) return;
  FCharset = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // The colour is not part of the handle; drawing takes it from the font.
  TGraphicsObject::Changed();
}

void TFont::SetHeight(Integer Value) {
  if (FHeight == Value) return;
  FHeight = Value;
  Changed();
}

void TFont::SetName(const TFontName& Value) {
  // An empty name is ignored and the font keeps its face.
  if (FName == Value || Value.empty()) return;
  FName = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (FPitch == Value) return;
  FPitch = Value;
  Changed();
}

Integer TFont::Size() const {
  return -MulDiv(FHeight, 72, PixelsPerInch);
}

void TFont::SetSize(Integer Value) {
  // Size 8 at 96 pixels per inch gives (768 + 36) / 72 = 11, stored as -11.
  SetHeight(-MulDiv(Value, PixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}
