/*
 * Encodes a cairo surface as PNG into memory and passes the finished bytes to WriteFileReplacing,
 * so a failed encoding raises EWriteError before the file is touched.
 */
#include "platform/graphics/surface_png.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/rtl/exceptions.h"

namespace {

cairo_status_t AppendChunk(void* Closure, const unsigned char* Data, unsigned int Length) {
  static_cast<String*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void SaveSurfaceToPng(cairo_surface_t* Surface, const String& FileName) {
  String bytes;
  if (!Surface ||
      cairo_surface_write_to_png_stream(Surface, &AppendChunk, &bytes) != CAIRO_STATUS_SUCCESS)
    throw EWriteError(SWriteError);
  gdi_internal::WriteFileReplacing(FileName, bytes);
}

// Without a cairo context the surface is passed as null, which SaveSurfaceToPng answers with
// EWriteError.
void SaveDCToPng(HDC DC, const String& FileName) {
  cairo_t* cairo = GetDCCairo(DC);
  SaveSurfaceToPng(cairo ? cairo_get_target(cairo) : nullptr, FileName);
}
