#pragma once
// Private to platform/graphics: the objects behind GDI handles and device
// contexts, shared by the files that implement the GDI calls.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <vector>

#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_image.h"
#include "platform/graphics/recording_dc.h"
#include "platform/rtl/win_types.h"

namespace gdi_internal {

enum class TObjectKind { Font, Brush, Pen, Bitmap };

struct TGdiObject {
  TObjectKind Kind;
  bool Stock = false;
  LOGFONT Font;
  LOGBRUSH Brush;
  LOGPEN Pen;
  cairo_surface_t* Surface = nullptr;  // bitmaps: an ARGB32 image surface

  explicit TGdiObject(TObjectKind kind) : Kind(kind) {}
  ~TGdiObject() {
    if (Surface) cairo_surface_destroy(Surface);
  }
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
};

// Icon pixels are shared by the handles copied from one another.
struct TIconImage {
  TRasterImage Image;
  String FileBytes;  // the icon file the image was read from; empty when none
  cairo_surface_t* Surface = nullptr;
  explicit TIconImage(TRasterImage image, String fileBytes = {});
  ~TIconImage();
  TIconImage(const TIconImage&) = delete;
  TIconImage& operator=(const TIconImage&) = delete;
};

HGDIOBJ AddObject(std::unique_ptr<TGdiObject> Object);
TGdiObject* FindObject(HGDIOBJ Handle);

HICON AddIcon(std::shared_ptr<const TIconImage> Image);
std::shared_ptr<const TIconImage> FindIcon(HICON Icon);
HICON CreateIconFromRaster(const TRasterImage& Image, const String& FileBytes = {});

// The state SaveDC saves.
struct TDCState {
  HGDIOBJ FontHandle = nullptr;
  LOGFONT Font;
  HGDIOBJ BrushHandle = nullptr;
  LOGBRUSH Brush;
  HGDIOBJ PenHandle = nullptr;
  LOGPEN Pen;
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  int BkMode = 2;  // OPAQUE
  UINT TextAlign = 0;
  POINT ViewportOrg;
  POINT WindowOrg;
  POINT PenPos;
  std::vector<RECT> Clips;  // device coordinates; drawing stays inside all of them
};

struct TDeviceContext {
  cairo_t* Cairo = nullptr;
  bool Memory = false;
  HGDIOBJ Bitmap = nullptr;  // memory device contexts: the selected bitmap
  TDCState State;
  std::vector<TDCState> Saved;
  TDrawLog* Recorder = nullptr;

  ~TDeviceContext() {
    if (Cairo) cairo_destroy(Cairo);
  }
  POINT Offset() const {
    return {State.ViewportOrg.x - State.WindowOrg.x, State.ViewportOrg.y - State.WindowOrg.y};
  }
};

TDeviceContext* FindDC(HDC DC);

// For the length of one drawing call: saves the cairo state, clips, moves
// the origin to the device context's offset and turns anti-aliasing off.
class TDrawScope {
 public:
  explicit TDrawScope(TDeviceContext& DC);
  ~TDrawScope() {
    cairo_new_path(Cairo);
    cairo_restore(Cairo);
  }
  TDrawScope(const TDrawScope&) = delete;
  TDrawScope& operator=(const TDrawScope&) = delete;
  cairo_t* const Cairo;
};
TDrawLog* DefaultRecorder();

// A colour with the high bit set is a system colour.
COLORREF ResolveColor(COLORREF Color);
// The brush that a FillRect handle stands for; false when there is none.
bool ResolveBrush(HBRUSH Brush, LOGBRUSH& Result);

// Appends a record of Call to the device context's log, if it has one.
void Record(TDeviceContext& DC, const String& Call);
// Colour and rectangle texts as records write them.
String RecordColor(COLORREF Color);
String RecordBrush(const LOGBRUSH& Brush);
String RecordPen(const LOGPEN& Pen);
String RecordRect(const RECT& Rect);
String RecordText(const String& Text);
String RecordNumber(LONG Value);
// "x0,y0,x1,y1," for the points.
String RecordPoints(const POINT* Points, int Count);

// Fills a rectangle in logical coordinates with the brush (solid or hatched).
void PaintBrush(TDeviceContext& DC, const LOGBRUSH& Brush, const RECT& Rect);
void SetSourceColor(cairo_t* Cairo, COLORREF Color);

// Pango: one context for every layout, so that text measures the same
// whichever surface it is drawn on.
PangoContext* SharedPangoContext();
PangoFontDescription* CreateFontDescription(const LOGFONT& Font);
// A layout of UTF-8 text in the font, with its underline and strike-out.
PangoLayout* CreateTextLayout(const LOGFONT& Font, const String& Utf8);

// Writes Bytes to a new file beside FileName and renames it over FileName,
// so a failed write leaves the old file. Raises EFCreateError or EWriteError.
void WriteFileReplacing(const String& FileName, const String& Bytes);

}  // namespace gdi_internal
