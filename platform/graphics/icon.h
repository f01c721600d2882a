#pragma once
// TIcon: an icon read from and written to the .ico file format. The icon
// keeps the file bytes it was read from and writes them back unchanged; it
// draws the image of the file that suits 32 by 32 best. ExtractIcon makes
// icon handles from .ico files and from plain images.

#include "platform/graphics/graphic.h"
#include "platform/graphics/raster_image.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/win_types.h"

class TIcon : public TGraphic {
  DECLARE_CLASS(TIcon, TGraphic)

 public:
  TIcon() = default;
  ~TIcon() override;

  // Copies another icon (file bytes and image); the copy has its own handle.
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FImage.Empty(); }
  int Width() const override { return FImage.Width; }
  int Height() const override { return FImage.Height; }
  // An icon's size follows from its image: raise EInvalidGraphicOperation.
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;

  // Made on first use, owned by the icon; null while the icon is empty.
  HICON Handle() const;
  // Adopts Value (the icon frees it); the file bytes become those the
  // handle was read from, or a 32-bit icon file of its image. Null empties.
  void SetHandle(HICON Value);
  // Hands the handle to the caller, who frees it; the icon keeps its image.
  HICON ReleaseHandle();

  // Reads one icon file from the stream's position and leaves the stream
  // after the file's last image.
  void LoadFromStream(TStream* Stream) override;
  // Writes the file bytes; an empty icon writes nothing.
  void SaveToStream(TStream* Stream) override;

  // The icon file SaveToStream writes.
  const String& Data() const { return FData; }
  // The pixels drawn.
  const TRasterImage& Image() const { return FImage; }
  // Replaces the icon by the image, kept as a 32-bit icon file.
  void SetImage(const TRasterImage& Image);

  // Whether the file is one 32 by 32 16-colour image of 766 bytes.
  bool IsStandardIcon() const;
  // Makes the icon such a file: the file's own 32 by 32 16-colour image when
  // it has one, else the image re-encoded (see EncodeStandardIcon). An empty
  // icon stays empty.
  void ConvertToStandardIcon();

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  void SetContent(String Data, TRasterImage Image);
  void FreeHandle();

  String FData;
  TRasterImage FImage;
  mutable HICON FHandle = nullptr;
};

// The icon at IconIndex of FileName as a new handle the caller frees with
// DestroyIcon. An .ico file holds one icon (its best image for 32 by 32); a
// PNG or BMP file becomes an icon of its picture scaled to 32 by 32. Null
// when the file cannot be read or has no such icon; IconIndex 0xFFFFFFFF
// asks for the number of icons, returned as the handle's value.
HICON ExtractIcon(HINSTANCE Instance, const String& FileName, UINT IconIndex);
