#pragma once
// The pictures of the control gallery, drawn in code so the gallery needs no
// files: the tool-bar glyphs of its speed buttons and the program's icon.

#include "platform/graphics/raster_image.h"

enum class TGalleryGlyph {
  NewFile,
  OpenFolder,
  SaveDisk,
  Bold,
  Italic,
  Underline,
  AlignLeft,
  AlignCentre,
  AlignRight,
};

// A 16 by 16 glyph on a transparent background.
TRasterImage GalleryGlyph(TGalleryGlyph Glyph);
// A 32 by 32 icon: a small window holding a check box and a button.
TRasterImage GalleryIcon();
