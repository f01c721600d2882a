#pragma once
// TBitBtn: a push button with a glyph beside its caption. A Kind other than
// bkCustom gives the button its standard caption, glyph (drawn in code) and
// modal result, makes bkOK and bkYes the default button and bkCancel and bkNo
// the cancel button; changing any of those afterwards (the caption aside)
// makes the button bkCustom again.
//
// Also here, shared with TSpeedButton: the glyph layouts and button states,
// the glyph bitmap form files store, and the painting of glyph and caption.

#include "platform/controls/button.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/raster_image.h"

DECLARE_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
DECLARE_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)
DECLARE_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
             bkIgnore, bkAll)

// A button's glyph: form files store it as "Glyph.Data" (see WriteGraphicData).
class TGlyphBitmap : public TBitmap {
 public:
  void DefineProperties(TFiler* Filer) override;
};

class TBitBtn : public TButton {
  DECLARE_CLASS(TBitBtn, TButton)

 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  static void Publish(TClassBuilder<TBitBtn>& c);

  // One image, or NumGlyphs images side by side: up, disabled, down. Owned by
  // the button; setting copies. An opaque glyph's background is the colour of
  // its bottom-left pixel.
  TBitmap* Glyph() const { return FGlyph; }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  // bkCustom as soon as Default, Cancel, ModalResult or Glyph no longer match the kind.
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Pixels from the edge to the glyph; -1 centres glyph and caption together.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // Pixels between glyph and caption; -1 spreads them evenly.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);

  // bkClose closes the form and bkHelp shows the form's help topic (when it
  // has one) instead of OnClick; every other kind clicks as TButton does.
  void Click() override;

 protected:
  void Paint() override;

 private:
  void GlyphChanged(TObject* Sender);

  TGlyphBitmap* FGlyph;
  int FNumGlyphs = 1;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FModifiedGlyph = false;
  bool FSettingGlyph = false;
};

// The standard caption and modal result of a kind ("" and mrNone for bkCustom).
String BitBtnCaption(TBitBtnKind Kind);
TModalResult BitBtnModalResult(TBitBtnKind Kind);
// The standard glyph of a kind, drawn in code on a transparent background;
// empty for bkCustom.
TRasterImage BitBtnGlyph(TBitBtnKind Kind);

// Paints a button's glyph (the image of Glyph for State, or the first one
// embossed when disabled and the glyph has no disabled image) and Caption
// inside Client, placed as Layout, Margin and Spacing say, shifted by Offset.
void DrawButtonGlyphAndCaption(TCanvas* Canvas, const TRect& Client, TPoint Offset,
                               const String& Caption, TBitmap* Glyph, int NumGlyphs,
                               TButtonLayout Layout, int Margin, int Spacing, TButtonState State);
