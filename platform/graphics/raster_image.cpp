/*
 * Moves pixels between TRasterImage, cairo surfaces and PNG bytes. The raster holds straight alpha
 * while cairo's ARGB32 holds premultiplied alpha, so RasterToSurface and SurfaceToRaster convert
 * each pixel on the way. Scaling and PNG encoding and decoding are left to cairo and use these two
 * functions at their ends. Each function destroys the surfaces it makes, except RasterToSurface,
 * which hands its surface to the caller.
 */
#include "platform/graphics/raster_image.h"

#include <algorithm>
#include <cstring>

namespace {

// Multiplies each channel by alpha / 255, rounded to nearest: 200 at alpha 128 becomes (25600 +
// 127) / 255 = 100.
uint32_t Premultiply(uint32_t Pixel) {
  uint32_t a = Pixel >> 24;
  if (a == 255) return Pixel;
  if (a == 0) return 0;
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((Pixel >> 16) & 0xFF) << 16) | (scale((Pixel >> 8) & 0xFF) << 8) |
         scale(Pixel & 0xFF);
}

// Reverses Premultiply, but not exactly: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not 200.
// Alpha 0 returns early to avoid dividing by zero, and the limit of 255 catches a channel larger
// than its alpha.
uint32_t Unpremultiply(uint32_t Pixel) {
  uint32_t a = Pixel >> 24;
  if (a == 255) return Pixel;
  if (a == 0) return 0;
  auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale((Pixel >> 16) & 0xFF) << 16) | (scale((Pixel >> 8) & 0xFF) << 8) |
         scale(Pixel & 0xFF);
}

struct TPngReader {
  const String* Bytes;
  size_t Position = 0;
};

cairo_status_t ReadPngChunk(void* Closure, unsigned char* Data, unsigned int Length) {
  auto* reader = static_cast<TPngReader*>(Closure);
  // Cairo needs exactly Length bytes, so a request past the end fails as a whole and copies
  // nothing.
  if (reader->Position + Length > reader->Bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(Data, reader->Bytes->data() + reader->Position, Length);
  reader->Position += Length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WritePngChunk(void* Closure, const unsigned char* Data, unsigned int Length) {
  static_cast<String*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_surface_t* RasterToSurface(const TRasterImage& Image) {
  // An empty image still gives a valid 1 by 1 transparent surface, because the loops below copy no
  // pixels into it.
  int width = std::max(Image.Width, 1), height = std::max(Image.Height, 1);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < Image.Height; ++y) {
    // The stride is in bytes and may exceed Width * 4, so each row is located by it. The flush
    // before and mark_dirty after are what cairo requires around direct pixel access.
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < Image.Width; ++x) row[x] = Premultiply(Image.At(x, y));
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

TRasterImage SurfaceToRaster(cairo_surface_t* Surface) {
  if (!Surface || cairo_surface_get_type(Surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
  cairo_surface_flush(Surface);
  cairo_format_t format = cairo_image_surface_get_format(Surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    // Any other format is first painted onto an ARGB32 surface.
    int w = cairo_image_surface_get_width(Surface), h = cairo_image_surface_get_height(Surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, Surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Recurses only once, as the copy is ARGB32.
    TRasterImage result = SurfaceToRaster(copy);
    cairo_surface_destroy(copy);
    return result;
  }
  TRasterImage image(cairo_image_surface_get_width(Surface),
                     cairo_image_surface_get_height(Surface));
  const unsigned char* data = cairo_image_surface_get_data(Surface);
  int stride = cairo_image_surface_get_stride(Surface);
  for (int y = 0; y < image.Height; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    // The top byte of an RGB24 pixel is undefined, so it is forced to opaque instead of being read
    // as alpha.
    for (int x = 0; x < image.Width; ++x)
      image.At(x, y) =
          format == CAIRO_FORMAT_RGB24 ? (row[x] | 0xFF000000u) : Unpremultiply(row[x]);
  }
  return image;
}

TRasterImage ScaleRaster(const TRasterImage& Image, int Width, int Height) {
  if (Image.Width == Width && Image.Height == Height) return Image;
  if (Image.Empty() || Width <= 0 || Height <= 0) return TRasterImage(Width, Height);
  cairo_surface_t* source = RasterToSurface(Image);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  cairo_t* cr = cairo_create(target);
  // The scale must be set before the source, because cairo fixes the pattern to the transformation
  // in force at that moment. Going from 16 to 32 pixels gives a factor of 2.
  cairo_scale(cr, double(Width) / Image.Width, double(Height) / Image.Height);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Repeats the edge pixels outward, so the filter does not blend the borders with transparency.
  // Both pattern settings belong to the current source and must follow cairo_set_source_surface.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  TRasterImage result = SurfaceToRaster(target);
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
  return result;
}

bool IsPngData(const String& Bytes) {
  return Bytes.size() >= 8 && Bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

bool DecodePng(const String& Bytes, TRasterImage& Image) {
  if (!IsPngData(Bytes)) return false;
  TPngReader reader{&Bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(&ReadPngChunk, &reader);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  // Image is written only on success; on failure it keeps its old pixels. The surface is destroyed
  // in both cases.
  if (ok) Image = SurfaceToRaster(surface);
  cairo_surface_destroy(surface);
  return ok && !Image.Empty();
}

String EncodePng(const TRasterImage& Image) {
  cairo_surface_t* surface = RasterToSurface(Image);
  String bytes;
  cairo_surface_write_to_png_stream(surface, &WritePngChunk, &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}
