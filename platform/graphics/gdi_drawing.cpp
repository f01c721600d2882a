// Drawing on device contexts: shapes, pixels, copies of pixels and icons.

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_internal.h"

using namespace gdi_internal;

namespace {

cairo_surface_t* TargetOf(TDeviceContext& DC) {
  return cairo_get_target(DC.Cairo);
}

// A width of 0 or less counts as one pixel, so the thinnest pen still draws.
int PenWidth(const LOGPEN& Pen) {
  return std::max<LONG>(Pen.lopnWidth.x, 1);
}

bool PenVisible(const LOGPEN& Pen) {
  return Pen.lopnStyle != PS_NULL;
}

// Puts the corners in order, so that a rectangle given from right to left or bottom to top draws
// the same.
RECT Normalized(int Left, int Top, int Right, int Bottom) {
  return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
          std::max(Top, Bottom)};
}

// Sets width, caps and dashes; the colour is left to the callers. Butt caps end a stroke exactly
// at its end points, which StrokeSegment relies on to cover whole pixels. Solid and wide pens
// leave the dash setting alone, so they expect a context without one.
void SetPenStyle(cairo_t* Cairo, const LOGPEN& Pen) {
  cairo_set_line_width(Cairo, PenWidth(Pen));
  cairo_set_line_cap(Cairo, CAIRO_LINE_CAP_BUTT);
  static const double dash[] = {6, 2};
  static const double dot[] = {1, 1};
  static const double dashDot[] = {6, 2, 1, 2};
  static const double dashDotDot[] = {6, 2, 1, 2, 1, 2};
  if (PenWidth(Pen) > 1) return;  // wide pens are always solid
  switch (Pen.lopnStyle) {
    case PS_DASH:
      cairo_set_dash(Cairo, dash, 2, 0);
      break;
    case PS_DOT:
      cairo_set_dash(Cairo, dot, 2, 0);
      break;
    case PS_DASHDOT:
      cairo_set_dash(Cairo, dashDot, 4, 0);
      break;
    case PS_DASHDOTDOT:
      cairo_set_dash(Cairo, dashDotDot, 6, 0);
      break;
    default:
      break;
  }
}

// Strokes the segment from (X0,Y0) to (X1,Y1) without its end point. Lines
// along an axis run along pixel edges so that they cover whole pixels.
void StrokeSegment(cairo_t* Cairo, const LOGPEN& Pen, int X0, int Y0, int X1, int Y1) {
  if (X0 == X1 && Y0 == Y1) return;
  // An odd width is centred on the middle of a pixel, an even one on the border between two. At Y
  // = 5, width 1 runs along 5.5 and fills 5 to 6, while width 2 runs along 5 and fills 4 to 6.
  double centre = (PenWidth(Pen) % 2) ? 0.5 : 0.0;
  SetPenStyle(Cairo, Pen);
  SetSourceColor(Cairo, Pen.lopnColor);
  if (Y0 == Y1) {
    // A line to the left must still include its start and leave out its end: from 5 to 2 it runs
    // from 6 to 3 and covers pixels 5, 4 and 3. Vertical lines do the same below.
    double from = X1 > X0 ? X0 : X0 + 1, to = X1 > X0 ? X1 : X1 + 1;
    cairo_move_to(Cairo, from, Y0 + centre);
    cairo_line_to(Cairo, to, Y0 + centre);
  } else if (X0 == X1) {
    double from = Y1 > Y0 ? Y0 : Y0 + 1, to = Y1 > Y0 ? Y1 : Y1 + 1;
    cairo_move_to(Cairo, X0 + centre, from);
    cairo_line_to(Cairo, X0 + centre, to);
  } else {
    cairo_move_to(Cairo, X0 + 0.5, Y0 + 0.5);
    cairo_line_to(Cairo, X1 + 0.5, Y1 + 0.5);
  }
  cairo_stroke(Cairo);
}

// The pen's outline inside the rectangle, as the system draws frames.
void StrokeInsideFrame(cairo_t* Cairo, const LOGPEN& Pen, const RECT& R) {
  int w = PenWidth(Pen);
  if (R.right - R.left <= 0 || R.bottom - R.top <= 0) return;
  // Solid and wide frames are filled as a ring instead of stroked, so nothing falls outside R. A
  // 10 by 10 rectangle with width 2 leaves a hole of 6 by 6.
  if (Pen.lopnStyle == PS_SOLID || Pen.lopnStyle == PS_INSIDEFRAME || w > 1) {
    SetSourceColor(Cairo, Pen.lopnColor);
    cairo_rectangle(Cairo, R.left, R.top, R.right - R.left, R.bottom - R.top);
    int innerW = R.right - R.left - 2 * w, innerH = R.bottom - R.top - 2 * w;
    // A pen too wide to leave a hole fills the whole rectangle. The even-odd rule makes the inner
    // rectangle a hole, as both rectangles run in the same direction.
    if (innerW > 0 && innerH > 0) {
      cairo_set_fill_rule(Cairo, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_rectangle(Cairo, R.left + w, R.top + w, innerW, innerH);
    }
    cairo_fill(Cairo);
    return;
  }
  SetPenStyle(Cairo, Pen);
  SetSourceColor(Cairo, Pen.lopnColor);
  // Patterned pens of width 1 are stroked. Half a pixel inwards puts the line on the centres of
  // the edge pixels.
  cairo_rectangle(Cairo, R.left + 0.5, R.top + 0.5, R.right - R.left - 1, R.bottom - R.top - 1);
  cairo_stroke(Cairo);
}

// The pixel of an image surface under a logical point, or null.
uint32_t* PixelAt(TDeviceContext& DC, int X, int Y) {
  cairo_surface_t* surface = TargetOf(DC);
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return nullptr;
  POINT offset = DC.Offset();
  // Aims at the middle of the pixel, so that a small rounding error in the transform can't tip the
  // point into a neighbour.
  double dx = X + offset.x + 0.5, dy = Y + offset.y + 0.5;
  cairo_user_to_device(DC.Cairo, &dx, &dy);
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(surface, &ox, &oy);
  int px = static_cast<int>(std::floor(dx + ox)), py = static_cast<int>(std::floor(dy + oy));
  if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(surface) ||
      py >= cairo_image_surface_get_height(surface))
    return nullptr;
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // The stride counts bytes and px counts pixels, so the row offset is added before the cast and
  // px after it.
  return reinterpret_cast<uint32_t*>(data + size_t(py) * stride) + px;
}

}  // namespace

// ---- Shapes --------------------------------------------------------------------

BOOL MoveToEx(HDC DC, int X, int Y, POINT* Old) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  // Saved before the position is overwritten; Old may be null.
  if (Old) *Old = dc->State.PenPos;
  dc->State.PenPos = {X, Y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC DC, POINT* Position) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Position) return FALSE;
  *Position = dc->State.PenPos;
  return TRUE;
}

BOOL LineTo(HDC DC, int X, int Y) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  POINT from = dc->State.PenPos;
  Record(*dc, "LineTo(" + RecordNumber(from.x) + "," + RecordNumber(from.y) + "," +
                  RecordNumber(X) + "," + RecordNumber(Y) + "," + RecordPen(dc->State.Pen) + ")");
  // With a null pen nothing is drawn, but the call is still recorded and the position still moves,
  // so the next LineTo starts in the right place.
  if (PenVisible(dc->State.Pen)) {
    TDrawScope scope(*dc);
    StrokeSegment(scope.Cairo, dc->State.Pen, from.x, from.y, X, Y);
  }
  dc->State.PenPos = {X, Y};
  return TRUE;
}

// Strokes each segment on its own, so a dash pattern starts afresh at each point. The pen position
// is neither used nor changed.
BOOL Polyline(HDC DC, const POINT* Points, int Count) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Points || Count < 2) return FALSE;
  Record(*dc, "Polyline(" + RecordPoints(Points, Count) + RecordPen(dc->State.Pen) + ")");
  if (PenVisible(dc->State.Pen)) {
    TDrawScope scope(*dc);
    for (int i = 1; i < Count; ++i)
      StrokeSegment(scope.Cairo, dc->State.Pen, Points[i - 1].x, Points[i - 1].y, Points[i].x,
                    Points[i].y);
  }
  return TRUE;
}

BOOL Polygon(HDC DC, const POINT* Points, int Count) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Points || Count < 2) return FALSE;
  Record(*dc, "Polygon(" + RecordPoints(Points, Count) + RecordPen(dc->State.Pen) + "," +
                  RecordBrush(dc->State.Brush) + ")");
  TDrawScope scope(*dc);
  cairo_t* cr = scope.Cairo;
  if (dc->State.Brush.lbStyle != BS_NULL) {
    cairo_move_to(cr, Points[0].x + 0.5, Points[0].y + 0.5);
    for (int i = 1; i < Count; ++i) cairo_line_to(cr, Points[i].x + 0.5, Points[i].y + 0.5);
    cairo_close_path(cr);
    SetSourceColor(cr, dc->State.Brush.lbColor);
    cairo_fill(cr);
  }
  if (PenVisible(dc->State.Pen)) {
    for (int i = 0; i < Count; ++i) {
      const POINT& a = Points[i];
      // The modulo joins the last point to the first, so callers needn't repeat it.
      const POINT& b = Points[(i + 1) % Count];
      StrokeSegment(cr, dc->State.Pen, a.x, a.y, b.x, b.y);
    }
  }
  return TRUE;
}

BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  RECT r = Normalized(Left, Top, Right, Bottom);
  Record(*dc, "Rectangle(" + RecordRect(r) + "," + RecordPen(dc->State.Pen) + "," +
                  RecordBrush(dc->State.Brush) + ")");
  if (!PenVisible(dc->State.Pen)) {
    // Without an outline the system leaves the right and bottom edge out.
    PaintBrush(*dc, dc->State.Brush, {r.left, r.top, r.right - 1, r.bottom - 1});
    return TRUE;
  }
  // The brush covers the full rectangle and the outline is laid over its edge; in the other order
  // the brush would hide the outline.
  PaintBrush(*dc, dc->State.Brush, r);
  TDrawScope scope(*dc);
  StrokeInsideFrame(scope.Cairo, dc->State.Pen, r);
  return TRUE;
}

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  RECT r = Normalized(Left, Top, Right, Bottom);
  Record(*dc, "Ellipse(" + RecordRect(r) + "," + RecordPen(dc->State.Pen) + "," +
                  RecordBrush(dc->State.Brush) + ")");
  // Too small for an ellipse: the call is recorded and succeeds without drawing.
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return TRUE;
  TDrawScope scope(*dc);
  cairo_t* cr = scope.Cairo;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  double w = PenVisible(dc->State.Pen) ? PenWidth(dc->State.Pen) : 0;
  // Makes a unit circle under a scaled transform. The restore keeps the path but drops the scale,
  // so the stroke later has the same width all the way round.
  auto path = [&](double inset) {
    cairo_save(cr);
    cairo_translate(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    cairo_scale(cr, (r.right - r.left) / 2.0 - inset, (r.bottom - r.top) / 2.0 - inset);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  };
  if (dc->State.Brush.lbStyle != BS_NULL) {
    // Half the pen width comes off the radius so that the stroke stays inside the rectangle: 20
    // pixels wide with a pen of 2 gives radius 9, and the stroke covers 8 to 10. Without a pen the
    // inset is 0.
    path(w / 2);
    SetSourceColor(cr, dc->State.Brush.lbColor);
    cairo_fill(cr);
  }
  if (w > 0) {
    path(w / 2);
    SetPenStyle(cr, dc->State.Pen);
    SetSourceColor(cr, dc->State.Pen.lopnColor);
    cairo_stroke(cr);
  }
  return TRUE;
}

int FillRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
  TDeviceContext* dc = FindDC(DC);
  LOGBRUSH brush;
  // A brush that can't be resolved ends the call before anything is recorded or painted.
  if (!dc || !Rect || !ResolveBrush(Brush, brush)) return 0;
  Record(*dc, "FillRect(" + RecordRect(*Rect) + "," + RecordBrush(brush) + ")");
  PaintBrush(*dc, brush, *Rect);
  return 1;
}

int FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
  TDeviceContext* dc = FindDC(DC);
  LOGBRUSH brush;
  if (!dc || !Rect || !ResolveBrush(Brush, brush)) return 0;
  Record(*dc, "FrameRect(" + RecordRect(*Rect) + "," + RecordBrush(brush) + ")");
  const RECT& r = *Rect;
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  PaintBrush(*dc, brush, {r.left, r.top, r.right, r.top + 1});
  PaintBrush(*dc, brush, {r.left, r.bottom - 1, r.right, r.bottom});
  // The sides leave out the top and bottom rows, which already include the corners.
  PaintBrush(*dc, brush, {r.left, r.top + 1, r.left + 1, r.bottom - 1});
  PaintBrush(*dc, brush, {r.right - 1, r.top + 1, r.right, r.bottom - 1});
  return 1;
}

BOOL DrawFocusRect(HDC DC, const RECT* Rect) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Rect) return FALSE;
  Record(*dc, "DrawFocusRect(" + RecordRect(*Rect) + ")");
  const RECT& r = *Rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // Every other pixel of the edge, in a checkerboard so corners are not hit twice.
  std::set<std::pair<int, int>> pixels;
  for (int x = r.left; x < r.right; ++x)
    pixels.insert({x, r.top}), pixels.insert({x, r.bottom - 1});
  for (int y = r.top; y < r.bottom; ++y)
    pixels.insert({r.left, y}), pixels.insert({r.right - 1, y});
  TDrawScope scope(*dc);
  cairo_t* cr = scope.Cairo;
  // The pattern depends on the coordinates, not on the corner of the rectangle: for 0,0 to 4,3 it
  // picks (0,0), (2,0), (3,1), (0,2) and (2,2).
  for (const auto& [x, y] : pixels)
    if (((x + y) & 1) == 0) cairo_rectangle(cr, x, y, 1, 1);
  // White with this operator inverts what is there, so a second call with the same rectangle takes
  // the mark away again. A single fill for all the pixels inverts each of them once.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  return TRUE;
}

BOOL InvertRect(HDC DC, const RECT* Rect) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Rect) return FALSE;
  TDrawScope scope(*dc);
  cairo_rectangle(scope.Cairo, Rect->left, Rect->top, Rect->right - Rect->left,
                  Rect->bottom - Rect->top);
  // Each colour value is subtracted from white, so 0x20 becomes 0xDF and inverting twice restores
  // it.
  cairo_set_operator(scope.Cairo, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(scope.Cairo, 1, 1, 1);
  cairo_fill(scope.Cairo);
  return TRUE;
}

// ---- Pixels --------------------------------------------------------------------

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return CLR_INVALID;
  // Resolved first, so that the record and the returned value show the colour that is drawn.
  Color = ResolveColor(Color);
  Record(*dc,
         "SetPixel(" + RecordNumber(X) + "," + RecordNumber(Y) + "," + RecordColor(Color) + ")");
  TDrawScope scope(*dc);
  cairo_rectangle(scope.Cairo, X, Y, 1, 1);
  SetSourceColor(scope.Cairo, Color);
  cairo_fill(scope.Cairo);
  return Color;
}

COLORREF GetPixel(HDC DC, int X, int Y) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return CLR_INVALID;
  // Cairo may hold drawing back; the flush brings the pixel memory up to date before it is read
  // directly.
  cairo_surface_flush(TargetOf(*dc));
  uint32_t* pixel = PixelAt(*dc, X, Y);
  if (!pixel) return CLR_INVALID;
  // Premultiplied ARGB; the surfaces drawn on are opaque where painted.
  uint32_t p = *pixel;
  // The surface keeps red in the higher bits and a COLORREF in the lowest: 0xFF102030 becomes
  // 0x00302010.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// ---- Copying pixels ------------------------------------------------------------

BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY,
                int SWidth, int SHeight, DWORD Rop) {
  TDeviceContext* dest = FindDC(Dest);
  if (!dest) return FALSE;
  // Decides both the name in the record and the filter used for painting.
  bool stretched = Width != SWidth || Height != SHeight;
  Record(*dest, stretched ? "StretchBlt(" + RecordNumber(X) + "," + RecordNumber(Y) + "," +
                                RecordNumber(Width) + "," + RecordNumber(Height) + "," +
                                RecordNumber(SX) + "," + RecordNumber(SY) + "," +
                                RecordNumber(SWidth) + "," + RecordNumber(SHeight) + ")"
                          : "BitBlt(" + RecordNumber(X) + "," + RecordNumber(Y) + "," +
                                RecordNumber(Width) + "," + RecordNumber(Height) + "," +
                                RecordNumber(SX) + "," + RecordNumber(SY) + ")");
  if (Width == 0 || Height == 0) return TRUE;
  TDrawScope scope(*dest);
  cairo_t* cr = scope.Cairo;
  cairo_rectangle(cr, X, Y, Width, Height);
  // Plain fills need no source, so they come before its lookup and work with a null Source.
  if (Rop == BLACKNESS || Rop == WHITENESS) {
    double v = Rop == WHITENESS ? 1 : 0;
    cairo_set_source_rgb(cr, v, v, v);
    cairo_fill(cr);
    return TRUE;
  }
  TDeviceContext* source = FindDC(Source);
  if (!source || SWidth == 0 || SHeight == 0) return FALSE;
  cairo_surface_t* surface = TargetOf(*source);
  cairo_surface_flush(surface);
  // Copying a surface onto itself goes through a snapshot.
  bool same =
      surface == TargetOf(*dest) && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  // Painting from a surface into itself could read pixels already overwritten. Comparing surfaces
  // instead of handles also catches two contexts that share one.
  if (same) {
    cairo_surface_t* copy = cairo_surface_create_similar_image(
        surface, CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface));
    cairo_t* c = cairo_create(copy);
    cairo_set_source_surface(c, surface, 0, 0);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    surface = copy;
  }
  POINT sourceOffset = source->Offset();
  // The clip is set while the path is still in destination units. cairo_paint covers everything
  // inside the clip, so without it more than the wanted part of the source would show.
  cairo_clip(cr);
  cairo_translate(cr, X, Y);
  cairo_scale(cr, double(Width) / SWidth, double(Height) / SHeight);
  // One user unit is now one source pixel, with the origin at X, Y. Moving the surface back by SX
  // and the source's own offset brings the wanted pixel there; with SWidth 20 and Width 40 each
  // source pixel then covers two.
  cairo_set_source_surface(cr, surface, -(SX + sourceOffset.x), -(SY + sourceOffset.y));
  cairo_pattern_set_filter(cairo_get_source(cr),
                           stretched ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  // Gives up this function's reference to the snapshot only; the context's source pattern still
  // holds its own.
  if (same) cairo_surface_destroy(surface);
  return TRUE;
}

// Passing the size twice makes StretchBlt see an unscaled copy, which it records as BitBlt and
// paints with the nearest filter.
BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, DWORD Rop) {
  return StretchBlt(Dest, X, Y, Width, Height, Source, SX, SY, Width, Height, Rop);
}

// ---- Icons ---------------------------------------------------------------------

BOOL DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height, UINT StepIfAniCur,
                HBRUSH FlickerFreeDraw, UINT Flags) {
  TDeviceContext* dc = FindDC(DC);
  // The shared pointer keeps the image and its surface alive until the drawing is done.
  std::shared_ptr<const TIconImage> icon = FindIcon(Icon);
  if (!dc || !icon) return FALSE;
  const TRasterImage& image = icon->Image;
  // Width and height are decided separately, so one may be given and the other left at 0 to take
  // its default.
  if (Width == 0) Width = (Flags & DI_DEFAULTSIZE) ? 32 : image.Width;
  if (Height == 0) Height = (Flags & DI_DEFAULTSIZE) ? 32 : image.Height;
  Record(*dc, "DrawIcon(" + RecordNumber(X) + "," + RecordNumber(Y) + "," + RecordNumber(Width) +
                  "," + RecordNumber(Height) + ")");
  LOGBRUSH background;
  // The background goes down first so that it shows through the transparent parts; without a brush
  // they show what was there before.
  if (FlickerFreeDraw && ResolveBrush(FlickerFreeDraw, background))
    PaintBrush(*dc, background, {X, Y, X + Width, Y + Height});
  TDrawScope scope(*dc);
  cairo_t* cr = scope.Cairo;
  cairo_rectangle(cr, X, Y, Width, Height);
  // Clipped before the scaling, so that the rectangle stays in destination units.
  cairo_clip(cr);
  cairo_translate(cr, X, Y);
  cairo_scale(cr, double(Width) / image.Width, double(Height) / image.Height);
  cairo_set_source_surface(cr, icon->Surface, 0, 0);
  // At its own size the icon needs no smoothing, and the nearest filter keeps its pixels sharp.
  bool natural = Width == image.Width && Height == image.Height;
  cairo_pattern_set_filter(cairo_get_source(cr),
                           natural ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  return TRUE;
}

BOOL DrawIcon(HDC DC, int X, int Y, HICON Icon) {
  // Zero sizes without DI_DEFAULTSIZE draw the icon at the size of its image.
  return DrawIconEx(DC, X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL);
}
