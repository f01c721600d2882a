#pragma once
// TImage: shows a picture (an icon or a bitmap) at its own size, centred or
// stretched to the control, and repaints whenever the picture changes. The
// picture is stored in form files as "Picture.Data".

#include "platform/controls/control.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/raster_image.h"

class TImage : public TGraphicControl {
  DECLARE_CLASS(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  static void Publish(TClassBuilder<TImage>& c);

  // Owned by the image; setting copies the picture's graphic.
  TPicture* Picture() const { return FPicture; }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  // The control takes the picture's size whenever the picture changes.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  // An opaque bitmap is drawn without its background colour (that of its
  // bottom-left pixel); icons and bitmaps with transparent pixels always are.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

 protected:
  void Paint() override;
  // Where the picture goes in the control.
  TRect DestRect() const;

 private:
  void PictureChanged(TObject* Sender);

  TPicture* FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FTransparent = false;
};

// The image with every pixel of its bottom-left pixel's colour made
// transparent, when it has no transparent pixel of its own; else unchanged.
TRasterImage TransparentByCorner(const TRasterImage& Image);

// The bytes form files store for a graphic: a bitmap as its length (4 bytes,
// little-endian) and its .bmp file, an icon as its .ico file. Reading
// replaces Graphic's image with the one in Stream (from its position to its end).
void WriteGraphicData(TStream* Stream, TGraphic* Graphic);
void ReadGraphicData(TStream* Stream, TGraphic* Graphic);
