#pragma once
// TFont: a font as the class library describes it. Size (points) and Height
// (pixels; negative means character height without the internal leading) are
// one value seen two ways: Height = -MulDiv(Size, PixelsPerInch, 72). The
// default font is "MS Sans Serif" 8 points, drawn in the window text colour.

#include "platform/graphics/charset.h"
#include "platform/graphics/color.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphics_object.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
DECLARE_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
DECLARE_SET(TFontStyles, TFontStyle)
using TFontName = String;

// Number * Numerator / Denominator, rounded half away from zero; -1 when
// Denominator is 0.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);

class TFont : public TGraphicsObject {
  DECLARE_CLASS(TFont, TGraphicsObject)

 public:
  TFont();
  ~TFont() override;

  // Copies every property (and PixelsPerInch) of another font; fires OnChange once.
  void Assign(TPersistent* Source) override;

  // Made on first use from the properties; owned by the font and freed when
  // a property changes.
  HFONT Handle() const;
  // Takes the properties of Value's description (all but Color) and adopts
  // Value: the font frees it when it changes or goes.
  void SetHandle(HFONT Value);
  // The description Handle is made from.
  LOGFONT GetLogFont() const;

  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  Integer Size() const;
  void SetSize(Integer Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);

  // The resolution Size is converted at; changing it keeps Height.
  Integer PixelsPerInch = 96;

  static void Publish(TClassBuilder<TFont>& c);

 protected:
  void Changed() override;

 private:
  void FreeHandle();

  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  Integer FHeight = -11;
  TFontName FName = "MS Sans Serif";
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
  mutable HFONT FHandle = nullptr;
};
