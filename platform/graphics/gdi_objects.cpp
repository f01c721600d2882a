/*
 * Keeps two process-wide tables, one from handle numbers to GDI objects and one to icon images,
 * and implements the calls that create, find, describe and free what they hold. A create call
 * fills a TGdiObject and gives it to AddObject; from then on the table owns it and FindObject
 * lends out a plain pointer. Stock objects and system colour brushes are made on first request and
 * flagged so that DeleteObject keeps them. Icons are held by shared pointers instead, so several
 * handles can stand for one image.
 */
#include "platform/graphics/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/graphics/charset.h"
#include "platform/graphics/color.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/rtl/handle_numbers.h"

using namespace gdi_internal;

namespace {

// The map is allocated once and never destroyed, so handles still resolve while other static
// objects are torn down at exit. It owns its objects: erasing an entry also releases a bitmap's
// cairo surface.
std::map<uintptr_t, std::unique_ptr<TGdiObject>>& Objects() {
  static auto* objects = new std::map<uintptr_t, std::unique_ptr<TGdiObject>>;
  return *objects;
}

// Each entry holds one reference to its image, so the pixels go only when the last handle and the
// last pointer handed out by FindIcon are gone.
std::map<uintptr_t, std::shared_ptr<const TIconImage>>& Icons() {
  static auto* icons = new std::map<uintptr_t, std::shared_ptr<const TIconImage>>;
  return *icons;
}

uintptr_t Key(const void* Handle) {
  return reinterpret_cast<uintptr_t>(Handle);
}

LOGFONT StockFont(const char* Face, LONG Height, LONG Weight, BYTE Charset, BYTE Pitch) {
  LOGFONT font;
  font.lfHeight = Height;
  font.lfWeight = Weight;
  font.lfCharSet = Charset;
  font.lfPitchAndFamily = Pitch;
  SetLogFontFaceName(font, Face);
  return font;
}

// Builds a new object on every call; GetStockObject keeps the handle so that this runs once for
// each known index. An index without a case, such as 9 or 15, gives null and adds nothing to the
// table.
HGDIOBJ MakeStockObject(int Index) {
  auto brush = [](UINT style, COLORREF color) {
    auto object = std::make_unique<TGdiObject>(TObjectKind::Brush);
    object->Brush.lbStyle = style;
    object->Brush.lbColor = color;
    return object;
  };
  auto pen = [](int style, COLORREF color) {
    auto object = std::make_unique<TGdiObject>(TObjectKind::Pen);
    object->Pen.lopnStyle = style;
    object->Pen.lopnWidth.x = 1;
    object->Pen.lopnColor = color;
    return object;
  };
  auto font = [](const LOGFONT& logFont) {
    auto object = std::make_unique<TGdiObject>(TObjectKind::Font);
    object->Font = logFont;
    return object;
  };
  std::unique_ptr<TGdiObject> object;
  switch (Index) {
    case WHITE_BRUSH:
      object = brush(BS_SOLID, 0xFFFFFF);
      break;
    case LTGRAY_BRUSH:
      object = brush(BS_SOLID, 0xC0C0C0);
      break;
    case GRAY_BRUSH:
      object = brush(BS_SOLID, 0x808080);
      break;
    case DKGRAY_BRUSH:
      object = brush(BS_SOLID, 0x404040);
      break;
    case BLACK_BRUSH:
      object = brush(BS_SOLID, 0x000000);
      break;
    case NULL_BRUSH:
      object = brush(BS_NULL, 0);
      break;
    case WHITE_PEN:
      object = pen(PS_SOLID, 0xFFFFFF);
      break;
    case BLACK_PEN:
      object = pen(PS_SOLID, 0x000000);
      break;
    case NULL_PEN:
      object = pen(PS_NULL, 0);
      break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      object = font(StockFont("System", 16, FW_BOLD, DEFAULT_CHARSET, VARIABLE_PITCH));
      break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
      object = font(StockFont("MS Sans Serif", -11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH));
      break;
    case OEM_FIXED_FONT:
      object = font(StockFont("Courier New", -13, FW_NORMAL, OEM_CHARSET, FIXED_PITCH));
      break;
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      object = font(StockFont("Courier New", -13, FW_NORMAL, DEFAULT_CHARSET, FIXED_PITCH));
      break;
    default:
      return nullptr;
  }
  // Must be set before the object is moved into the table. Without the flag DeleteObject would
  // erase it while GetStockObject still hands out the remembered handle.
  object->Stock = true;
  return AddObject(std::move(object));
}

cairo_surface_t* NewBitmapSurface(int Width, int Height) {
  // Each side is raised to at least 1 on its own, so 0 by 5 becomes 1 by 5.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(Width, 1), std::max(Height, 1));
  cairo_t* cr = cairo_create(surface);
  // A new ARGB32 surface starts fully transparent; painting with an opaque source sets alpha as
  // well, which makes the bitmap opaque black.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

}  // namespace

// ---- Internal access -------------------------------------------------------------

namespace gdi_internal {

HGDIOBJ AddObject(std::unique_ptr<TGdiObject> Object) {
  // Objects, icons, device contexts and windows share one counter, so a
  // handle never names an object of another kind.
  uintptr_t handle = NewHandleNumber();
  Objects()[handle] = std::move(Object);
  return reinterpret_cast<HGDIOBJ>(handle);
}

// The pointer stays good until DeleteObject frees that object; adding or erasing other entries
// does not move it, because map nodes keep their place.
TGdiObject* FindObject(HGDIOBJ Handle) {
  auto it = Objects().find(Key(Handle));
  return it == Objects().end() ? nullptr : it->second.get();
}

TIconImage::TIconImage(TRasterImage image, String fileBytes)
    : Image(std::move(image)), FileBytes(std::move(fileBytes)) {
  // Reads the member Image, not the parameter, which has already been moved from.
  Surface = RasterToSurface(Image);
}

TIconImage::~TIconImage() {
  cairo_surface_destroy(Surface);
}

HICON AddIcon(std::shared_ptr<const TIconImage> Image) {
  uintptr_t handle = NewHandleNumber();
  Icons()[handle] = std::move(Image);
  return reinterpret_cast<HICON>(handle);
}

// Returns a shared pointer rather than a plain one, so a caller can go on using the image even if
// the handle is destroyed meanwhile.
std::shared_ptr<const TIconImage> FindIcon(HICON Icon) {
  auto it = Icons().find(Key(Icon));
  return it == Icons().end() ? nullptr : it->second;
}

HICON CreateIconFromRaster(const TRasterImage& Image, const String& FileBytes) {
  if (Image.Empty()) return nullptr;
  return AddIcon(std::make_shared<TIconImage>(Image, FileBytes));
}

COLORREF ResolveColor(COLORREF Color) {
  // Only a top byte of exactly 0x80 selects a system colour: 0x8000000F asks for index 15, while
  // 0x020000FF just loses its top byte and becomes 0x0000FF.
  if ((Color & 0xFF000000u) == 0x80000000u) return GetSysColor(Color & 0xFF);
  return Color & 0xFFFFFF;
}

bool ResolveBrush(HBRUSH Brush, LOGBRUSH& Result) {
  uintptr_t value = Key(Brush);
  // Small values are not table handles but a system colour index plus one, so a brush of 6 means
  // index 5. The range is tested before the table, so a real brush must have a number above it to
  // be found.
  if (value >= 1 && value <= COLOR_INFOBK + 1) {
    Result.lbStyle = BS_SOLID;
    Result.lbColor = GetSysColor(static_cast<int>(value - 1));
    return true;
  }
  TGdiObject* object = FindObject(Brush);
  // Result is left untouched when the handle is unknown or names another kind of object.
  if (!object || object->Kind != TObjectKind::Brush) return false;
  Result = object->Brush;
  return true;
}

}  // namespace gdi_internal

// ---- Creating objects -------------------------------------------------------------

void SetLogFontFaceName(LOGFONT& LogFont, const String& FaceName) {
  // Clearing the whole field first and copying at most 31 bytes keeps the last byte zero, so the
  // name is always terminated; a 40-byte name keeps its first 31 bytes.
  std::memset(LogFont.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(LogFont.lfFaceName, FaceName.data(),
              std::min<size_t>(FaceName.size(), LF_FACESIZE - 1));
}

HFONT CreateFontIndirect(const LOGFONT* LogFont) {
  if (!LogFont) return nullptr;
  auto object = std::make_unique<TGdiObject>(TObjectKind::Font);
  object->Font = *LogFont;
  // The caller's structure may hold a name that fills all 32 bytes, so the terminator is forced in
  // the stored copy.
  object->Font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(AddObject(std::move(object)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* LogBrush) {
  if (!LogBrush) return nullptr;
  auto object = std::make_unique<TGdiObject>(TObjectKind::Brush);
  object->Brush = *LogBrush;
  // The system colour is looked up once, here, so the brush stores a plain colour and keeps it for
  // its lifetime.
  object->Brush.lbColor = ResolveColor(LogBrush->lbColor);
  return static_cast<HBRUSH>(AddObject(std::move(object)));
}

HBRUSH CreateSolidBrush(COLORREF Color) {
  LOGBRUSH brush;
  brush.lbStyle = BS_SOLID;
  brush.lbColor = Color;
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
  LOGBRUSH brush;
  brush.lbStyle = BS_HATCHED;
  brush.lbColor = Color;
  brush.lbHatch = static_cast<uintptr_t>(Hatch);
  return CreateBrushIndirect(&brush);
}

HBRUSH GetSysColorBrush(int Index) {
  if (Index < 0 || Index > COLOR_INFOBK) return nullptr;
  static std::map<int, HGDIOBJ> brushes;
  // The first request inserts a null handle, and the reference lets the code below fill that same
  // entry; later requests return it unchanged.
  HGDIOBJ& handle = brushes[Index];
  if (!handle) {
    auto object = std::make_unique<TGdiObject>(TObjectKind::Brush);
    // The style is left at its default of 0, which is BS_SOLID.
    object->Brush.lbColor = GetSysColor(Index);
    object->Stock = true;
    handle = AddObject(std::move(object));
  }
  return static_cast<HBRUSH>(handle);
}

HPEN CreatePenIndirect(const LOGPEN* LogPen) {
  if (!LogPen) return nullptr;
  auto object = std::make_unique<TGdiObject>(TObjectKind::Pen);
  object->Pen = *LogPen;
  object->Pen.lopnColor = ResolveColor(LogPen->lopnColor);
  return static_cast<HPEN>(AddObject(std::move(object)));
}

HPEN CreatePen(int Style, int Width, COLORREF Color) {
  LOGPEN pen;
  pen.lopnStyle = static_cast<UINT>(Style);
  pen.lopnWidth.x = Width;
  pen.lopnColor = Color;
  return CreatePenIndirect(&pen);
}

// The device context is ignored, since the surface format is the same for every bitmap. A negative
// size gives null.
HBITMAP CreateCompatibleBitmap(HDC, int Width, int Height) {
  if (Width < 0 || Height < 0) return nullptr;
  auto object = std::make_unique<TGdiObject>(TObjectKind::Bitmap);
  object->Surface = NewBitmapSurface(Width, Height);
  return static_cast<HBITMAP>(AddObject(std::move(object)));
}

HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits) {
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, Width, Height);
  // Pixels are taken only from one plane of 32 bits; with null Bits or another format the result
  // stays opaque black.
  if (!bitmap || !Bits || BitsPerPixel != 32 || Planes != 1) return bitmap;
  // 32-bit rows of BGRA, top-down, as the surface holds them once premultiplied.
  TRasterImage image(Width, Height);
  // Copies the whole image in one block, so Bits must hold every row with no padding between them.
  std::memcpy(image.Pixels.data(), Bits, image.Pixels.size() * 4);
  // Bits without any alpha predate alpha: they are opaque.
  if (std::none_of(image.Pixels.begin(), image.Pixels.end(), [](uint32_t p) { return p >> 24; }))
    for (uint32_t& p : image.Pixels) p |= 0xFF000000u;
  cairo_surface_t* source = RasterToSurface(image);
  cairo_t* cr = cairo_create(FindObject(bitmap)->Surface);
  cairo_set_source_surface(cr, source, 0, 0);
  // SOURCE replaces the black pixels together with their alpha; the default operator would blend
  // translucent pixels into the black.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  return bitmap;
}

// ---- Stock objects and common calls ---------------------------------------------

HGDIOBJ GetStockObject(int Index) {
  static std::map<int, HGDIOBJ> stock;
  auto it = stock.find(Index);
  if (it != stock.end()) return it->second;
  HGDIOBJ handle = MakeStockObject(Index);
  // Only successful results are remembered, so an unknown index is not stored.
  if (handle) stock[Index] = handle;
  return handle;
}

BOOL DeleteObject(HGDIOBJ Object) {
  auto it = Objects().find(Key(Object));
  if (it == Objects().end()) return FALSE;
  if (!it->second->Stock) Objects().erase(it);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ Object) {
  // Device contexts live outside the object table, so they are asked for first.
  if (FindDC(static_cast<HDC>(Object)))
    return FindDC(static_cast<HDC>(Object))->Memory ? OBJ_MEMDC : OBJ_DC;
  TGdiObject* object = FindObject(Object);
  if (!object) return 0;
  switch (object->Kind) {
    case TObjectKind::Font:
      return OBJ_FONT;
    case TObjectKind::Brush:
      return OBJ_BRUSH;
    case TObjectKind::Pen:
      return OBJ_PEN;
    case TObjectKind::Bitmap:
      return OBJ_BITMAP;
  }
  return 0;
}

int GetObject(HGDIOBJ Object, int Size, void* Buffer) {
  TGdiObject* object = FindObject(Object);
  if (!object) return 0;
  // Declared outside the switch because source may point to it until the copy at the end. Fields
  // not set below keep the defaults of BITMAP: 1 plane, 32 bits, null bmBits.
  BITMAP bitmap;
  const void* source = nullptr;
  int sourceSize = 0;
  switch (object->Kind) {
    case TObjectKind::Font:
      source = &object->Font;
      sourceSize = sizeof(LOGFONT);
      break;
    case TObjectKind::Brush:
      source = &object->Brush;
      sourceSize = sizeof(LOGBRUSH);
      break;
    case TObjectKind::Pen:
      source = &object->Pen;
      sourceSize = sizeof(LOGPEN);
      break;
    case TObjectKind::Bitmap:
      bitmap.bmWidth = cairo_image_surface_get_width(object->Surface);
      bitmap.bmHeight = cairo_image_surface_get_height(object->Surface);
      bitmap.bmWidthBytes = cairo_image_surface_get_stride(object->Surface);
      source = &bitmap;
      sourceSize = sizeof(BITMAP);
      break;
  }
  if (!Buffer) return sourceSize;
  // A short buffer gets the leading part of the structure: Size 4 copies 4 bytes and returns 4. A
  // zero or negative Size copies nothing.
  int copied = std::min(Size, sourceSize);
  if (copied <= 0) return 0;
  std::memcpy(Buffer, source, static_cast<size_t>(copied));
  return copied;
}

// ---- Icons -------------------------------------------------------------------------

BOOL DestroyIcon(HICON Icon) {
  return Icons().erase(Key(Icon)) ? TRUE : FALSE;
}

HICON CopyIcon(HICON Icon) {
  std::shared_ptr<const TIconImage> image = FindIcon(Icon);
  // The new handle refers to the same TIconImage, so no pixels are copied.
  return image ? AddIcon(image) : nullptr;
}

bool GetIconSize(HICON Icon, int& Width, int& Height) {
  std::shared_ptr<const TIconImage> image = FindIcon(Icon);
  if (!image) return false;
  Width = image->Image.Width;
  Height = image->Image.Height;
  return true;
}
