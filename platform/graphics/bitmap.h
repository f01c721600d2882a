#pragma once
// TBitmap: a 32-bit off-screen image with a canvas to draw on it. Reads .bmp
// files (1 to 32 bits per pixel) and PNG files; writes .bmp files.

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/raster_image.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/win_types.h"

class TBitmap : public TGraphic {
  DECLARE_CLASS(TBitmap, TGraphic)

 public:
  TBitmap();
  ~TBitmap() override;

  // Copies another bitmap's pixels, or draws an icon onto a bitmap of the
  // icon's size (transparent where the icon is).
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  // The pixels that stay inside the new size are kept; new ones are black.
  void SetWidth(int Value) override { SetSize(Value, FHeight); }
  void SetHeight(int Value) override { SetSize(FWidth, Value); }
  void SetSize(int AWidth, int AHeight);

  // Drawing on the bitmap; owned by the bitmap.
  TCanvas* Canvas();
  // Owned by the bitmap; null while it is empty.
  HBITMAP Handle() const { return FHandle; }

  // A .bmp or PNG image, told apart by its first bytes; reads to the end of
  // the stream.
  void LoadFromStream(TStream* Stream) override;
  // A .bmp file.
  void SaveToStream(TStream* Stream) override;

  TRasterImage Image() const;
  void SetImage(const TRasterImage& Image);

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  class TBitmapCanvas;
  void ReplaceHandle(HBITMAP Value, int AWidth, int AHeight);

  HBITMAP FHandle = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  TBitmapCanvas* FCanvas = nullptr;
};
