#pragma once
// TRasterImage: decoded pixels as the image codecs (icons, bitmaps, PNG)
// hand them to each other, and the conversions to and from cairo surfaces.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/rtl/types.h"

struct TRasterImage {
  int Width = 0;
  int Height = 0;
  // Rows from the top, each pixel 0xAARRGGBB with straight (not premultiplied) alpha.
  std::vector<uint32_t> Pixels;

  TRasterImage() = default;
  TRasterImage(int AWidth, int AHeight, uint32_t Fill = 0)
      : Width(AWidth), Height(AHeight), Pixels(size_t(AWidth) * size_t(AHeight), Fill) {}
  bool Empty() const { return Width <= 0 || Height <= 0; }
  uint32_t& At(int X, int Y) { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
  uint32_t At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};

// A new ARGB32 image surface holding the image; the caller destroys it.
cairo_surface_t* RasterToSurface(const TRasterImage& Image);
// The pixels of an image surface of any format (others give an empty image).
TRasterImage SurfaceToRaster(cairo_surface_t* Surface);
// The image scaled to Width by Height with cairo's good filter.
TRasterImage ScaleRaster(const TRasterImage& Image, int Width, int Height);

bool IsPngData(const String& Bytes);
// False when Bytes are not a PNG image cairo can read.
bool DecodePng(const String& Bytes, TRasterImage& Image);
String EncodePng(const TRasterImage& Image);
