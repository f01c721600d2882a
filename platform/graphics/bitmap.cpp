/*
 * Holds an image as a GDI bitmap backed by a cairo surface and converts it to and from raster
 * images and streams. Changes of size or content build the new bitmap completely, then hand it to
 * ReplaceHandle, which swaps it in, updates the size and notifies. The canvas is made on first
 * request; its memory device context has the current bitmap selected, so drawing lands directly in
 * the pixels. An empty bitmap has no handle and size 0 x 0.
 */
#include "platform/graphics/bitmap.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/icon.h"

REGISTER_CLASS(TBitmap)

// A canvas over a memory device context with the bitmap selected.
class TBitmap::TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
  ~TBitmapCanvas() override {
    if (FDC) DeleteDC(FDC);
  }
  // Does nothing before the device context exists; CreateHandle calls it again once there is one.
  void SelectBitmap() {
    if (FDC && FBitmap->FHandle) SelectObject(FDC, FBitmap->FHandle);
  }

 protected:
  void CreateHandle() override {
    if (!FDC) FDC = CreateCompatibleDC(nullptr);
    SelectBitmap();
    SetHandle(FDC);
  }

 private:
  TBitmap* FBitmap;
  HDC FDC = nullptr;
};

namespace {

cairo_surface_t* SurfaceOf(HBITMAP Bitmap) {
  gdi_internal::TGdiObject* object = gdi_internal::FindObject(Bitmap);
  return object ? object->Surface : nullptr;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas goes first because its device context may still have the bitmap selected.
  delete FCanvas;
  if (FHandle) DeleteObject(FHandle);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = new TBitmapCanvas(this);
    // Drawing through the canvas counts as a change of the bitmap. Code that installs its own
    // OnChange on this canvas cuts that link.
    FCanvas->OnChange = TNotifyEvent([this](TObject*) { Changed(); });
  }
  return FCanvas;
}

void TBitmap::ReplaceHandle(HBITMAP Value, int AWidth, int AHeight) {
  HBITMAP old = FHandle;
  FHandle = Value;
  FWidth = Value ? AWidth : 0;
  FHeight = Value ? AHeight : 0;
  // The new bitmap is selected before the old one is deleted, so the canvas moves over to it
  // first.
  if (FCanvas) FCanvas->SelectBitmap();
  if (old) DeleteObject(old);
  Changed();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == FWidth && AHeight == FHeight) return;
  // Zero on either side drops the image: a request for 10 x 0 is stored as 0 x 0.
  if (AWidth == 0 || AHeight == 0) {
    ReplaceHandle(nullptr, 0, 0);
    return;
  }
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, AWidth, AHeight);
  if (FHandle) {
    cairo_t* cr = cairo_create(SurfaceOf(bitmap));
    cairo_set_source_surface(cr, SurfaceOf(FHandle), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Only the overlap is copied: going from 100 x 50 to 60 x 80 keeps 60 x 50 pixels.
    cairo_rectangle(cr, 0, 0, std::min(AWidth, FWidth), std::min(AHeight, FHeight));
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  ReplaceHandle(bitmap, AWidth, AHeight);
}

TRasterImage TBitmap::Image() const {
  return FHandle ? SurfaceToRaster(SurfaceOf(FHandle)) : TRasterImage();
}

void TBitmap::SetImage(const TRasterImage& Image) {
  if (Image.Empty()) {
    ReplaceHandle(nullptr, 0, 0);
    return;
  }
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, Image.Width, Image.Height);
  cairo_surface_t* source = RasterToSurface(Image);
  cairo_t* cr = cairo_create(SurfaceOf(bitmap));
  cairo_set_source_surface(cr, source, 0, 0);
  // SOURCE replaces the pixels, transparency included, instead of blending them over the new
  // bitmap.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  ReplaceHandle(bitmap, Image.Width, Image.Height);
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    // Pixels travel through a raster copy, so two bitmaps never share a handle.
    if (bitmap != this) SetImage(bitmap->Image());
    return;
  }
  if (auto* icon = dynamic_cast<TIcon*>(Source)) {
    SetImage(icon->Image());
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  String bytes;
  char buffer[8192];
  for (Longint n; (n = Stream->Read(buffer, sizeof(buffer))) > 0;) bytes.append(buffer, n);
  TRasterImage image;
  // Decoding goes into a local image, so data in neither format raises the exception with the old
  // picture still in place.
  if (!DecodeBmpFile(bytes, image) && !DecodePng(bytes, image))
    throw EInvalidGraphic(SInvalidBitmap);
  SetImage(image);
}

void TBitmap::SaveToStream(TStream* Stream) {
  String bytes = EncodeBmpFile(Image());
  Stream->WriteBuffer(bytes.data(), static_cast<Longint>(bytes.size()));
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  StretchBlt(ACanvas->Handle(), Rect.left, Rect.top, Rect.Width(), Rect.Height(),
             Canvas()->Handle(), 0, 0, FWidth, FHeight, SRCCOPY);
}
