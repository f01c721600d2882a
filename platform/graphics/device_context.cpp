// Device contexts: the handle table, creating and freeing, and state.
// Drawing lives in gdi_drawing.cpp, text output in text_output.cpp.

#include "platform/graphics/device_context.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/graphics/gdi_internal.h"
#include "platform/rtl/handle_numbers.h"

using namespace gdi_internal;

// ---- Handle table ------------------------------------------------------------

namespace {

// Owns every device context by handle number. The map is allocated once and never deleted, so
// handles can still be looked up while static objects are being destroyed at exit.
std::map<uintptr_t, std::unique_ptr<TDeviceContext>>& Contexts() {
  static auto* contexts = new std::map<uintptr_t, std::unique_ptr<TDeviceContext>>;
  return *contexts;
}

// Returns a reference to the pointer, so that SetDefaultDCRecorder can assign through it.
TDrawLog*& DefaultLog() {
  static TDrawLog* log = nullptr;
  return log;
}

// The 1 by 1 bitmap a new memory device context starts with.
HGDIOBJ DefaultBitmap() {
  // Created on first use and then shared by the memory contexts that have no other bitmap selected
  // yet.
  static HGDIOBJ bitmap = [] {
    HGDIOBJ handle = CreateCompatibleBitmap(nullptr, 1, 1);
    FindObject(handle)->Stock = true;
    return handle;
  }();
  return bitmap;
}

// Updates a handle together with the attributes drawing works from, so the two cannot disagree.
// The bitmap case does nothing because the selected bitmap is kept in TDeviceContext, outside
// TDCState; SelectObject deals with it before getting here.
void SelectInto(TDCState& State, HGDIOBJ Handle, const TGdiObject& Object) {
  switch (Object.Kind) {
    case TObjectKind::Font:
      State.FontHandle = Handle;
      State.Font = Object.Font;
      break;
    case TObjectKind::Brush:
      State.BrushHandle = Handle;
      State.Brush = Object.Brush;
      break;
    case TObjectKind::Pen:
      State.PenHandle = Handle;
      State.Pen = Object.Pen;
      break;
    case TObjectKind::Bitmap:
      break;
  }
}

// Gives a new context its starting font, brush and pen before a handle exists for it, so no caller
// can reach one without them. The default recorder is read at this moment; changing it later does
// not affect contexts already created.
HDC AddContext(std::unique_ptr<TDeviceContext> DC) {
  for (int stock : {SYSTEM_FONT, WHITE_BRUSH, BLACK_PEN}) {
    HGDIOBJ handle = GetStockObject(stock);
    SelectInto(DC->State, handle, *FindObject(handle));
  }
  DC->Recorder = DefaultLog();
  uintptr_t handle = NewHandleNumber();
  Contexts()[handle] = std::move(DC);
  return reinterpret_cast<HDC>(handle);
}

}  // namespace

namespace gdi_internal {

// The table keeps ownership: the pointer is valid only until DeleteDC is called for that handle.
TDeviceContext* FindDC(HDC DC) {
  auto it = Contexts().find(reinterpret_cast<uintptr_t>(DC));
  return it == Contexts().end() ? nullptr : it->second.get();
}

TDrawLog* DefaultRecorder() {
  return DefaultLog();
}

// Prepares cairo for one drawing operation from the stored state. The path is cleared explicitly
// because cairo_save does not cover it, and a leftover path would otherwise join the first clip
// rectangle.
TDrawScope::TDrawScope(TDeviceContext& DC) : Cairo(DC.Cairo) {
  cairo_save(Cairo);
  cairo_new_path(Cairo);
  // Each cairo_clip intersects with the clip so far and consumes the path, so the result is the
  // area common to all rectangles. They are in device coordinates and must therefore be applied
  // before the translation below.
  for (const RECT& clip : DC.State.Clips) {
    cairo_rectangle(Cairo, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(Cairo);
  }
  POINT offset = DC.Offset();
  cairo_translate(Cairo, offset.x, offset.y);
  cairo_set_antialias(Cairo, CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(Cairo, CAIRO_OPERATOR_OVER);
}

void SetSourceColor(cairo_t* Cairo, COLORREF Color) {
  Color = ResolveColor(Color);
  cairo_set_source_rgb(Cairo, GetRValue(Color) / 255.0, GetGValue(Color) / 255.0,
                       GetBValue(Color) / 255.0);
}

void PaintBrush(TDeviceContext& DC, const LOGBRUSH& Brush, const RECT& Rect) {
  // Empty and inverted rectangles paint nothing, nor does a null brush.
  if (Brush.lbStyle == BS_NULL || Rect.right <= Rect.left || Rect.bottom <= Rect.top) return;
  TDrawScope scope(DC);
  cairo_t* cr = scope.Cairo;
  cairo_rectangle(cr, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
  // Any style other than BS_HATCHED is painted as a solid colour.
  if (Brush.lbStyle != BS_HATCHED) {
    SetSourceColor(cr, Brush.lbColor);
    cairo_fill(cr);
    return;
  }
  // An 8 by 8 tile of hatch lines, on the background colour when opaque.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* t = cairo_create(tile);
  // A new ARGB32 surface starts fully transparent, so in TRANSPARENT mode the pixels between the
  // hatch lines let the existing drawing show through.
  if (DC.State.BkMode == OPAQUE) {
    SetSourceColor(t, DC.State.BkColor);
    cairo_paint(t);
  }
  SetSourceColor(t, Brush.lbColor);
  // Each pass adds one pixel per line to a single path, which is filled once after the loop.
  // HS_FDIAGONAL, for instance, adds (0,0), (1,1) up to (7,7), which continues unbroken into the
  // next tile.
  for (int i = 0; i < 8; ++i) {
    auto dot = [&](int x, int y) { cairo_rectangle(t, x, y, 1, 1); };
    switch (Brush.lbHatch) {
      case HS_HORIZONTAL:
        dot(i, 7);
        break;
      case HS_VERTICAL:
        dot(7, i);
        break;
      case HS_FDIAGONAL:
        dot(i, i);
        break;
      case HS_BDIAGONAL:
        dot(7 - i, i);
        break;
      case HS_CROSS:
        // At i = 7 both calls add pixel (7,7); cairo's default winding rule still fills it.
        dot(i, 7), dot(7, i);
        break;
      // Every hatch value not listed above gets both diagonals.
      default:
        dot(i, i), dot(7 - i, i);
        break;
    }
  }
  cairo_fill(t);
  cairo_destroy(t);
  // The pattern holds its own reference to the tile, and the context holds one to the pattern, so
  // both can be released below. The pattern is fixed to the logical origin, not to Rect, so
  // neighbouring rectangles painted under the same origin show one continuous hatch.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

}  // namespace gdi_internal

void SetDCRecorder(HDC DC, TDrawLog* Log) {
  if (TDeviceContext* dc = FindDC(DC)) dc->Recorder = Log;
}

void SetDefaultDCRecorder(TDrawLog* Log) {
  DefaultLog() = Log;
}

// ---- Creating and freeing ------------------------------------------------------

HDC CreateCairoDC(cairo_t* Cairo) {
  if (!Cairo) return nullptr;
  auto dc = std::make_unique<TDeviceContext>();
  // The context takes its own reference, so the caller may release its cairo_t while the handle
  // lives on.
  dc->Cairo = cairo_reference(Cairo);
  return AddContext(std::move(dc));
}

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<TDeviceContext>();
  dc->Memory = true;
  dc->Bitmap = DefaultBitmap();
  dc->Cairo = cairo_create(FindObject(dc->Bitmap)->Surface);
  return AddContext(std::move(dc));
}

BOOL DeleteDC(HDC DC) {
  // Erasing the entry destroys the TDeviceContext. A second call with the same handle finds
  // nothing and returns FALSE.
  return Contexts().erase(reinterpret_cast<uintptr_t>(DC)) ? TRUE : FALSE;
}

cairo_t* GetDCCairo(HDC DC) {
  TDeviceContext* dc = FindDC(DC);
  return dc ? dc->Cairo : nullptr;
}

// ---- State ---------------------------------------------------------------------

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
  TDeviceContext* dc = FindDC(DC);
  TGdiObject* object = FindObject(Object);
  if (!dc || !object) return nullptr;
  TDCState& state = dc->State;
  HGDIOBJ previous = nullptr;
  switch (object->Kind) {
    case TObjectKind::Font:
      previous = state.FontHandle;
      break;
    case TObjectKind::Brush:
      previous = state.BrushHandle;
      break;
    case TObjectKind::Pen:
      previous = state.PenHandle;
      break;
    case TObjectKind::Bitmap:
      // Bitmaps take a separate path, since a new target surface needs a new cairo context. A
      // cairo_t obtained from GetDCCairo earlier no longer belongs to this DC afterwards. Font,
      // colours, origins and clips survive the switch because they are in State, which TDrawScope
      // applies again for each operation.
      if (!dc->Memory) return nullptr;
      previous = dc->Bitmap;
      dc->Bitmap = Object;
      cairo_destroy(dc->Cairo);
      dc->Cairo = cairo_create(object->Surface);
      return previous;
  }
  SelectInto(state, Object, *object);
  return previous;
}

HGDIOBJ GetCurrentObject(HDC DC, UINT ObjectType) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return nullptr;
  switch (ObjectType) {
    case OBJ_FONT:
      return dc->State.FontHandle;
    case OBJ_BRUSH:
      return dc->State.BrushHandle;
    case OBJ_PEN:
      return dc->State.PenHandle;
    case OBJ_BITMAP:
      return dc->Bitmap;
    default:
      return nullptr;
  }
}

COLORREF SetTextColor(HDC DC, COLORREF Color) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return CLR_INVALID;
  // The colour is resolved when it is set, so GetTextColor returns the resolved value, which may
  // differ from the argument.
  return std::exchange(dc->State.TextColor, ResolveColor(Color));
}

COLORREF GetTextColor(HDC DC) {
  TDeviceContext* dc = FindDC(DC);
  return dc ? dc->State.TextColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC DC, COLORREF Color) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->State.BkColor, ResolveColor(Color));
}

COLORREF GetBkColor(HDC DC) {
  TDeviceContext* dc = FindDC(DC);
  return dc ? dc->State.BkColor : CLR_INVALID;
}

int SetBkMode(HDC DC, int Mode) {
  TDeviceContext* dc = FindDC(DC);
  // An invalid mode is refused with 0 and the current mode stays.
  if (!dc || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
  return std::exchange(dc->State.BkMode, Mode);
}

int GetBkMode(HDC DC) {
  TDeviceContext* dc = FindDC(DC);
  return dc ? dc->State.BkMode : 0;
}

UINT SetTextAlign(HDC DC, UINT Align) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return GDI_ERROR;
  return std::exchange(dc->State.TextAlign, Align);
}

UINT GetTextAlign(HDC DC) {
  TDeviceContext* dc = FindDC(DC);
  return dc ? dc->State.TextAlign : GDI_ERROR;
}

namespace {

// Serves both origins through a pointer to member. Old receives the value from before the change:
// moving (10,5) by (3,-2) relatively stores (13,3) and reports (10,5).
BOOL SetOrigin(HDC DC, POINT TDCState::*Member, int X, int Y, POINT* Old, bool Relative) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  POINT& origin = dc->State.*Member;
  if (Old) *Old = origin;
  origin = Relative ? POINT{origin.x + X, origin.y + Y} : POINT{X, Y};
  return TRUE;
}

BOOL GetOrigin(HDC DC, POINT TDCState::*Member, POINT* Origin) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Origin) return FALSE;
  *Origin = dc->State.*Member;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC DC, int X, int Y, POINT* Old) {
  return SetOrigin(DC, &TDCState::ViewportOrg, X, Y, Old, false);
}
BOOL GetViewportOrgEx(HDC DC, POINT* Origin) {
  return GetOrigin(DC, &TDCState::ViewportOrg, Origin);
}
BOOL OffsetViewportOrgEx(HDC DC, int DX, int DY, POINT* Old) {
  return SetOrigin(DC, &TDCState::ViewportOrg, DX, DY, Old, true);
}
BOOL SetWindowOrgEx(HDC DC, int X, int Y, POINT* Old) {
  return SetOrigin(DC, &TDCState::WindowOrg, X, Y, Old, false);
}
BOOL GetWindowOrgEx(HDC DC, POINT* Origin) {
  return GetOrigin(DC, &TDCState::WindowOrg, Origin);
}

int SaveDC(HDC DC) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return 0;
  // Copies everything in TDCState, including the clip list. The selected bitmap and the recorder
  // are outside it, so RestoreDC does not bring them back.
  dc->Saved.push_back(dc->State);
  return static_cast<int>(dc->Saved.size());
}

BOOL RestoreDC(HDC DC, int SavedDC) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->Saved.size());
  // Negative levels count back from the newest. With three saved states, -1 gives level 3 and -3
  // gives level 1, while -4 gives 0 and is rejected below.
  int level = SavedDC < 0 ? depth + 1 + SavedDC : SavedDC;
  if (level < 1 || level > depth) return FALSE;
  // The state has to be copied out before the resize destroys it. Restoring level 1 of 3 also
  // drops levels 2 and 3, so each saved state can be restored once.
  dc->State = dc->Saved[level - 1];
  dc->Saved.resize(level - 1);
  return TRUE;
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return ERROR_REGION;
  // Stored in device coordinates, so later origin changes do not move the clip. With an offset of
  // (10,20), a rectangle from (0,0) to (5,5) is kept as (10,20) to (15,25).
  POINT offset = dc->Offset();
  dc->State.Clips.push_back({Left + offset.x, Top + offset.y, Right + offset.x, Bottom + offset.y});
  return SIMPLEREGION;
}

int GetDeviceCaps(HDC DC, int Index) {
  TDeviceContext* dc = FindDC(DC);
  // An unknown DC is not an error here: it gets the same fixed answers, and the 1024 by 768 size
  // also used for surfaces that are not images.
  cairo_surface_t* surface = dc ? cairo_get_target(dc->Cairo) : nullptr;
  bool image = surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  switch (Index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case HORZRES:
      return image ? cairo_image_surface_get_width(surface) : 1024;
    case VERTRES:
      return image ? cairo_image_surface_get_height(surface) : 768;
    default:
      return 0;
  }
}
