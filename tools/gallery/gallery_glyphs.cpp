/*
 * Paints small pictures with cairo and returns them as raster images. Both public functions pass a
 * painting lambda to Draw, which makes the surface, runs the lambda at once and copies the result
 * out before freeing everything. The painters work from back to front with filled boxes, thin
 * lines and letters, so the order of calls decides what covers what. Whole coordinates lie on the
 * edges between pixels and halves on pixel centres, which is why fills use whole numbers and
 * upright or level lines use halves.
 */
#include "tools/gallery/gallery_glyphs.h"

#include <cairo.h>

#include <functional>

namespace {

void SetColour(cairo_t* Cairo, unsigned Rgb) {
  // Cairo wants each channel from 0 to 1: 0xFFE060 gives 255/255, 224/255 and 96/255.
  cairo_set_source_rgb(Cairo, ((Rgb >> 16) & 0xFF) / 255.0, ((Rgb >> 8) & 0xFF) / 255.0,
                       (Rgb & 0xFF) / 255.0);
}

// A rectangle whose edges fall on whole pixels: X, Y, W, H in pixels.
void FillBox(cairo_t* Cairo, int X, int Y, int W, int H, unsigned Rgb) {
  SetColour(Cairo, Rgb);
  cairo_rectangle(Cairo, X, Y, W, H);
  cairo_fill(Cairo);
}

// A one-pixel outline inside the box X, Y, W, H.
void FrameBox(cairo_t* Cairo, int X, int Y, int W, int H, unsigned Rgb) {
  SetColour(Cairo, Rgb);
  cairo_set_line_width(Cairo, 1);
  // Cairo centres a stroke on its path, so the path runs half a pixel inside the box. With X 1 and
  // W 13 it goes from 1.5 to 13.5 and inks columns 1 and 13, the outermost ones of the box.
  cairo_rectangle(Cairo, X + 0.5, Y + 0.5, W - 1, H - 1);
  cairo_stroke(Cairo);
}

void Line(cairo_t* Cairo, double X1, double Y1, double X2, double Y2, unsigned Rgb) {
  SetColour(Cairo, Rgb);
  cairo_set_line_width(Cairo, 1);
  cairo_move_to(Cairo, X1, Y1);
  cairo_line_to(Cairo, X2, Y2);
  cairo_stroke(Cairo);
}

// A new ARGB32 surface starts fully transparent, so whatever Paint leaves alone stays transparent
// in the image.
TRasterImage Draw(int Size, const std::function<void(cairo_t*)>& Paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Size, Size);
  cairo_t* cairo = cairo_create(surface);
  Paint(cairo);
  cairo_destroy(cairo);
  // Completes any pending drawing, so that the pixels are up to date when they are read.
  cairo_surface_flush(surface);
  TRasterImage image = SurfaceToRaster(surface);
  cairo_surface_destroy(surface);
  return image;
}

void Letter(cairo_t* Cairo, const char* Text, cairo_font_slant_t Slant) {
  cairo_select_font_face(Cairo, "Liberation Serif", Slant, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(Cairo, 14);
  cairo_text_extents_t extents;
  cairo_text_extents(Cairo, Text, &extents);
  SetColour(Cairo, 0x000000);
  // Centres the ink rather than the advance width: x_bearing is the gap from the pen position to
  // the ink. A letter 9 wide with a bearing of 0.5 starts at (16 - 9) / 2 - 0.5 = 3.
  cairo_move_to(Cairo, (16 - extents.width) / 2 - extents.x_bearing, 12.5);
  cairo_show_text(Cairo, Text);
}

// Four lines of text, ragged as the alignment makes them.
void TextLines(cairo_t* Cairo, int Alignment) {
  const int widths[] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    int width = widths[i];
    // The lines lie within columns 2 to 13. The one 8 wide starts at 2, 4 or 6 for alignment 0, 1
    // or 2.
    int left = Alignment == 0 ? 2 : Alignment == 1 ? 2 + (12 - width) / 2 : 14 - width;
    FillBox(Cairo, left, 3 + i * 3, width, 1, 0x000000);
  }
}

}  // namespace

TRasterImage GalleryGlyph(TGalleryGlyph Glyph) {
  return Draw(16, [Glyph](cairo_t* c) {
    // Without antialiasing a pixel is either painted in full or left alone, which keeps slanted
    // edges crisp at this size.
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    switch (Glyph) {
      case TGalleryGlyph::NewFile:
        // A sheet with its corner folded down.
        SetColour(c, 0xFFFFFF);
        // The white covers columns 3 to 12 and rows 1 to 14; the outline then falls just outside
        // it, on columns 2 and 13 and rows 0 and 15.
        cairo_move_to(c, 3, 1);
        cairo_line_to(c, 10, 1);
        cairo_line_to(c, 13, 4);
        cairo_line_to(c, 13, 15);
        cairo_line_to(c, 3, 15);
        cairo_close_path(c);
        cairo_fill(c);
        Line(c, 2.5, 0.5, 10.5, 0.5, 0x000000);
        Line(c, 2.5, 0.5, 2.5, 15.5, 0x000000);
        Line(c, 2.5, 15.5, 13.5, 15.5, 0x000000);
        Line(c, 13.5, 4.5, 13.5, 15.5, 0x000000);
        Line(c, 10.5, 0.5, 13.5, 3.5, 0x000000);
        Line(c, 10.5, 0.5, 10.5, 4.5, 0x000000);
        Line(c, 10.5, 4.5, 13.5, 4.5, 0x000000);
        break;
      case TGalleryGlyph::OpenFolder:
        FillBox(c, 1, 4, 6, 2, 0xC0A000);
        FillBox(c, 1, 5, 13, 9, 0xFFE060);
        FrameBox(c, 1, 5, 13, 10, 0x806000);
        Line(c, 1.5, 3.5, 6.5, 3.5, 0x806000);
        Line(c, 6.5, 3.5, 7.5, 5, 0x806000);
        // The open flap.
        SetColour(c, 0xFFF0A0);
        // The flap leans three pixels to the right at the top and is painted after the frame, so
        // it covers the front of the folder.
        cairo_move_to(c, 4, 8);
        cairo_line_to(c, 16, 8);
        cairo_line_to(c, 13, 15);
        cairo_line_to(c, 1, 15);
        cairo_close_path(c);
        cairo_fill(c);
        Line(c, 3.5, 7.5, 15.5, 7.5, 0x806000);
        Line(c, 15.5, 7.5, 13, 14.5, 0x806000);
        break;
      case TGalleryGlyph::SaveDisk:
        FillBox(c, 1, 1, 14, 14, 0x2050A0);
        FillBox(c, 4, 1, 8, 6, 0xFFFFFF);
        FillBox(c, 4, 9, 8, 6, 0xC0C0C0);
        FillBox(c, 9, 10, 2, 4, 0x2050A0);
        // The frame comes last because the white and grey boxes reach into its top and bottom
        // rows.
        FrameBox(c, 1, 1, 14, 14, 0x000000);
        break;
      case TGalleryGlyph::Bold:
        cairo_set_antialias(c, CAIRO_ANTIALIAS_DEFAULT);
        Letter(c, "B", CAIRO_FONT_SLANT_NORMAL);
        break;
      case TGalleryGlyph::Italic:
        cairo_set_antialias(c, CAIRO_ANTIALIAS_DEFAULT);
        Letter(c, "I", CAIRO_FONT_SLANT_ITALIC);
        break;
      case TGalleryGlyph::Underline:
        cairo_set_antialias(c, CAIRO_ANTIALIAS_DEFAULT);
        Letter(c, "U", CAIRO_FONT_SLANT_NORMAL);
        cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
        FillBox(c, 3, 14, 10, 1, 0x000000);
        break;
      case TGalleryGlyph::AlignLeft:
        TextLines(c, 0);
        break;
      case TGalleryGlyph::AlignCentre:
        TextLines(c, 1);
        break;
      case TGalleryGlyph::AlignRight:
        TextLines(c, 2);
        break;
    }
  });
}

TRasterImage GalleryIcon() {
  return Draw(32, [](cairo_t* c) {
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    // A window: frame, blue caption, grey face.
    FillBox(c, 2, 4, 28, 24, 0xC0C0C0);
    FillBox(c, 3, 5, 26, 5, 0x000080);
    FillBox(c, 24, 6, 4, 3, 0xC0C0C0);
    FrameBox(c, 2, 4, 28, 24, 0x000000);
    // A check box with its mark.
    FillBox(c, 6, 13, 7, 7, 0xFFFFFF);
    FrameBox(c, 6, 13, 7, 7, 0x404040);
    Line(c, 7.5, 16.5, 9.5, 18.5, 0x000000);
    Line(c, 9.5, 18.5, 12, 14, 0x000000);
    FillBox(c, 15, 15, 11, 2, 0x000000);
    // A push button.
    FillBox(c, 14, 21, 13, 5, 0xC0C0C0);
    // Light edges at the top and left with dark ones at the bottom and right make the button look
    // raised.
    Line(c, 14.5, 21.5, 26.5, 21.5, 0xFFFFFF);
    Line(c, 14.5, 21.5, 14.5, 25.5, 0xFFFFFF);
    Line(c, 14.5, 25.5, 26.5, 25.5, 0x404040);
    Line(c, 26.5, 21.5, 26.5, 25.5, 0x404040);
    // A drop shadow under the window.
    FillBox(c, 4, 28, 27, 2, 0x808080);
    // The window fills columns 2 to 29 and rows 4 to 27, so both shadow strips lie outside it and
    // can be painted last without covering it.
    FillBox(c, 30, 6, 2, 24, 0x808080);
  });
}
