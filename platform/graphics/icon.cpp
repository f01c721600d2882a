/*
 * Keeps an icon as two matching parts, the file bytes and the one image decoded from them, plus a
 * handle made from that image when it is first needed. New content goes through SetContent, which
 * drops the old handle, stores both parts and reports the change. Loading and conversion decode
 * before they call it, so bytes that cannot be read raise an error and leave the icon as it was.
 * ExtractIcon takes a similar path from a file to a bare handle, without a TIcon.
 */
#include "platform/graphics/icon.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/icon_file.h"
#include "platform/rtl/memory_stream.h"

REGISTER_CLASS(TIcon)

namespace {

// The image of the entry that suits 32 by 32 best; raises for a file whose
// images cannot be read.
TRasterImage DecodeBestImage(const String& Data) {
  std::vector<TIconEntry> entries;
  String error;
  TRasterImage image;
  if (!ParseIconFile(Data, entries, error)) throw EInvalidGraphic(SInvalidIcon);
  int best = BestIconEntry(entries);
  if (best < 0 || !DecodeIconEntry(entries[best], image)) throw EInvalidGraphic(SInvalidIcon);
  return image;
}

// The file's own 32 by 32 16-colour image as a file of its own, or empty.
String StandardEntryOf(const String& Data) {
  std::vector<TIconEntry> entries;
  String error;
  if (!ParseIconFile(Data, entries, error)) return {};
  for (const TIconEntry& entry : entries) {
    // Wrapping the entry in a one-image file lets IsStandardIconFile judge it by the same test as
    // a whole file, so an entry with extra bytes does not pass.
    String single = BuildIconFile({entry});
    if (IsStandardIconFile(single)) return single;
  }
  return {};
}

}  // namespace

TIcon::~TIcon() {
  FreeHandle();
}

void TIcon::FreeHandle() {
  if (FHandle) DestroyIcon(FHandle);
  FHandle = nullptr;
}

void TIcon::SetContent(String Data, TRasterImage Image) {
  FreeHandle();
  FData = std::move(Data);
  FImage = std::move(Image);
  Changed();
}

void TIcon::Assign(TPersistent* Source) {
  if (auto* icon = dynamic_cast<TIcon*>(Source)) {
    // Assigning an icon to itself is skipped, which keeps its handle and reports no change.
    if (icon != this) SetContent(icon->FData, icon->FImage);
    return;
  }
  TGraphic::Assign(Source);
}

void TIcon::SetWidth(int) {
  throw EInvalidGraphicOperation(SChangeIconSize);
}

void TIcon::SetHeight(int) {
  throw EInvalidGraphicOperation(SChangeIconSize);
}

HICON TIcon::Handle() const {
  if (!FHandle && !FImage.Empty()) FHandle = gdi_internal::CreateIconFromRaster(FImage, FData);
  return FHandle;
}

void TIcon::SetHandle(HICON Value) {
  // Without this test SetContent would destroy the very handle being adopted.
  if (Value == FHandle) return;
  std::shared_ptr<const gdi_internal::TIconImage> image = gdi_internal::FindIcon(Value);
  if (!image) {
    // A handle that FindIcon does not know empties the icon and is not adopted.
    SetContent({}, {});
    return;
  }
  String data = image->FileBytes.empty() ? EncodeTrueColorIcon(image->Image) : image->FileBytes;
  SetContent(std::move(data), image->Image);
  // Must come after SetContent, which destroys the old handle and sets FHandle to null.
  FHandle = Value;
}

HICON TIcon::ReleaseHandle() {
  HICON handle = Handle();
  // Ends the icon's ownership, so FreeHandle will not destroy the handle; the next Handle call
  // makes a new one from FImage.
  FHandle = nullptr;
  return handle;
}

void TIcon::LoadFromStream(TStream* Stream) {
  // Sizes come from the bytes: never make room for more than the stream still holds.
  auto needAtMost = [Stream](size_t Count) {
    if (Count > static_cast<uint64_t>(std::max<Int64>(0, Stream->Size() - Stream->Position())))
      throw EReadError(SReadError);
  };
  String data(IconHeaderSize, '\0');
  Stream->ReadBuffer(data.data(), IconHeaderSize);
  size_t directory = IconDirectorySize(data);
  // An image count of zero gives just the 6 header bytes and is refused; two images give 6 + 2 *
  // 16 = 38.
  if (directory <= IconHeaderSize) throw EInvalidGraphic(SInvalidIcon);
  needAtMost(directory - IconHeaderSize);
  data.resize(directory);
  Stream->ReadBuffer(data.data() + IconHeaderSize,
                     static_cast<Longint>(directory - IconHeaderSize));
  size_t length = IconFileLength(data);
  if (length == 0) throw EInvalidGraphic(SInvalidIcon);
  // A nonzero length is at least the directory size, so this subtraction cannot wrap.
  needAtMost(length - directory);
  data.resize(length);
  Stream->ReadBuffer(data.data() + directory, static_cast<Longint>(length - directory));
  TRasterImage image = DecodeBestImage(data);
  SetContent(std::move(data), std::move(image));
}

void TIcon::SaveToStream(TStream* Stream) {
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<Longint>(FData.size()));
}

void TIcon::SetImage(const TRasterImage& Image) {
  if (Image.Empty()) {
    SetContent({}, {});
    return;
  }
  SetContent(EncodeTrueColorIcon(Image), Image);
}

bool TIcon::IsStandardIcon() const {
  return IsStandardIconFile(FData);
}

void TIcon::ConvertToStandardIcon() {
  if (Empty() || IsStandardIcon()) return;
  String data = StandardEntryOf(FData);
  if (data.empty()) data = EncodeStandardIcon(FImage);
  // Decoded again from the new bytes, so the image drawn has the same reduced colours as the file.
  TRasterImage image = DecodeBestImage(data);
  SetContent(std::move(data), std::move(image));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (HICON handle = Handle())
    DrawIconEx(ACanvas->Handle(), Rect.left, Rect.top, handle, Rect.Width(), Rect.Height(), 0,
               nullptr, DI_NORMAL);
}

HICON ExtractIcon(HINSTANCE, const String& FileName, UINT IconIndex) {
  String bytes;
  try {
    TMemoryStream stream;
    stream.LoadFromFile(FileName);
    bytes.assign(static_cast<const char*>(stream.Memory() ? stream.Memory() : ""),
                 static_cast<size_t>(stream.Size()));
  } catch (const Exception&) {
    return nullptr;
  }
  TRasterImage image;
  String fileBytes;
  std::vector<TIconEntry> entries;
  String error;
  if (ParseIconFile(bytes, entries, error)) {
    int best = BestIconEntry(entries);
    if (best < 0 || !DecodeIconEntry(entries[best], image)) return nullptr;
    fileBytes = BuildIconFile({entries[best]});
  } else if (DecodePng(bytes, image) || DecodeBmpFile(bytes, image)) {
    image = ScaleRaster(image, StandardIconSize, StandardIconSize);
  } else {
    return nullptr;
  }
  // The count is 1 however many images the file holds, and the value must not go to DestroyIcon.
  // Asking after decoding makes an unreadable file give null instead.
  if (IconIndex == 0xFFFFFFFFu) return reinterpret_cast<HICON>(uintptr_t(1));
  if (IconIndex != 0) return nullptr;
  return gdi_internal::CreateIconFromRaster(image, fileBytes);
}
