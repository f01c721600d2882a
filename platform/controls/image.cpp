/*
 * Draws a picture in a control and stores it in form files. The control holds its picture as a
 * TStoredPicture, which writes the graphic's class name before its data so that reading can create
 * the right kind of graphic first. Changes to the picture arrive through its OnChange at
 * PictureChanged, which adjusts the size and repaints. Paint takes the target from DestRect and,
 * for a transparent bitmap, draws a masked copy.
 */
#include "platform/controls/image.h"

#include <cstdint>
#include <memory>

#include "platform/controls/menus.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/memory_stream.h"

namespace {

// The image's picture as form files store it: the graphic's class name (a
// length byte and the name), then the graphic's data.
class TStoredPicture : public TPicture {
 public:
  // The last argument tells whether there is anything to store, so WriteData can count on a
  // graphic being there.
  void DefineProperties(TFiler* Filer) override {
    Filer->DefineBinaryProperty(
        "Data", [this](TStream* Stream) { ReadData(Stream); },
        [this](TStream* Stream) { WriteData(Stream); }, Graphic() && !Graphic()->Empty());
  }

 private:
  void ReadData(TStream* Stream) {
    unsigned char length = 0;
    Stream->ReadBuffer(&length, 1);
    String name(length, '\0');
    if (length) Stream->ReadBuffer(name.data(), length);
    TClass graphicClass = FindClass(name);
    // The class name comes from the stream, so it is checked before the cast below: the cast is
    // valid only for a class derived from TGraphic that can be created.
    if (!graphicClass->InheritsFrom(TGraphic::StaticClass()) || !graphicClass->CanCreate())
      throw EReadError("Invalid graphic class " + name);
    // The temporary graphic stays owned here and is freed on return, also when reading its data
    // throws.
    std::unique_ptr<TGraphic> graphic(
        static_cast<TGraphic*>(graphicClass->CreateInstance(nullptr)));
    ReadGraphicData(Stream, graphic.get());
    SetGraphic(graphic.get());
  }

  void WriteData(TStream* Stream) {
    String name = Graphic()->ClassName();
    auto length = static_cast<unsigned char>(name.size());
    Stream->WriteBuffer(&length, 1);
    Stream->WriteBuffer(name.data(), length);
    WriteGraphicData(Stream, Graphic());
  }
};

}  // namespace

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TImage)

void TImage::Publish(TClassBuilder<TImage>& c) {
  c.Publish("Align");
  c.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false);
  c.Property("Center", &TImage::Center, &TImage::SetCenter, false);
  c.Publish({"Enabled", "ParentShowHint"});
  c.Property("Picture", &TImage::Picture, &TImage::SetPicture);
  c.Publish({"PopupMenu", "ShowHint"});
  c.Property("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
  c.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
  c.Publish({"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- Graphic data in form files --------------------------------------------------------

void WriteGraphicData(TStream* Stream, TGraphic* Graphic) {
  // The graphic is saved to memory first because a bitmap's length goes in front of its data and
  // is known only after saving. A length of 1000 (0x3E8) is written as the bytes E8 03 00 00.
  TMemoryStream bytes;
  Graphic->SaveToStream(&bytes);
  if (dynamic_cast<TBitmap*>(Graphic)) {
    auto size = static_cast<uint32_t>(bytes.Size());
    unsigned char prefix[4] = {
        static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
        static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    Stream->WriteBuffer(prefix, 4);
  }
  if (bytes.Size() > 0) Stream->CopyFrom(&bytes, 0);
}

void ReadGraphicData(TStream* Stream, TGraphic* Graphic) {
  // Without a length prefix the graphic takes the rest of the stream, so nothing may follow it
  // there. For a bitmap the prefix replaces this count.
  Int64 count = Stream->Size() - Stream->Position();
  if (dynamic_cast<TBitmap*>(Graphic)) {
    unsigned char prefix[4];
    Stream->ReadBuffer(prefix, 4);
    count =
        Int64(prefix[0]) | Int64(prefix[1]) << 8 | Int64(prefix[2]) << 16 | Int64(prefix[3]) << 24;
  }
  TMemoryStream bytes;
  if (count > 0 && bytes.CopyFrom(Stream, count) != count) throw EReadError("Stream read error");
  // Copying left the position at the end, and loading has to start at the first byte.
  bytes.SetPosition(0);
  Graphic->LoadFromStream(&bytes);
}

TRasterImage TransparentByCorner(const TRasterImage& Image) {
  if (Image.Empty()) return Image;
  // One pixel that is not fully opaque is enough to leave the image as it is: it carries its own
  // transparency.
  for (uint32_t pixel : Image.Pixels)
    if ((pixel >> 24) != 0xFF) return Image;
  TRasterImage result = Image;
  uint32_t background = Image.At(0, Image.Height - 1);
  // All pixels are opaque by now, so comparing whole values compares colours. Every match goes,
  // also inside the picture and not just around its edge.
  for (uint32_t& pixel : result.Pixels)
    if (pixel == background) pixel = 0;
  return result;
}

// ---- Behaviour ---------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TStoredPicture) {
  FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
  delete FPicture;
}

void TImage::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Switching on takes the picture's size at once; switching off keeps the current size and only
  // repaints.
  PictureChanged(this);
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TImage::PictureChanged(TObject*) {
  // A picture without a size leaves the control's bounds alone, so an empty image does not shrink
  // to nothing.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

// Stretch goes before Center. A 32 by 32 picture centred in a 105 by 105 control starts at (105 -
// 32) / 2 = 36. One 205 wide starts at -50 and sticks out equally on both sides.
TRect TImage::DestRect() const {
  if (FStretch) return Rect(0, 0, Width(), Height());
  int w = FPicture->Width(), h = FPicture->Height();
  if (FCenter) return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
  return Rect(0, 0, w, h);
}

// ---- Painting ------------------------------------------------------------------------------

void TImage::Paint() {
  TCanvas* canvas = Canvas();
  if (Designing()) {
    // An empty image is still to be found in the designer.
    canvas->Pen()->SetStyle(psDash);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(ClientRect());
  }
  TGraphic* graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) return;
  auto* bitmap = dynamic_cast<TBitmap*>(graphic);
  if (bitmap && FTransparent) {
    // The masking is done on a temporary bitmap, so the picture keeps its background and
    // Transparent can be switched off again.
    TBitmap masked;
    masked.SetImage(TransparentByCorner(bitmap->Image()));
    canvas->StretchDraw(DestRect(), &masked);
    return;
  }
  canvas->StretchDraw(DestRect(), graphic);
}
