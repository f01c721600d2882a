#pragma once
// Writing what was drawn to PNG files, for people to look at (whole windows,
// test canvases). Each raises EFCreateError or EWriteError when the file
// cannot be written, leaving an old file in place.

#include <cairo.h>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

void SaveSurfaceToPng(cairo_surface_t* Surface, const String& FileName);
// The surface a device context draws on (its selected bitmap, for a memory
// device context).
void SaveDCToPng(HDC DC, const String& FileName);
