/*
 * Converts between the bytes of a bitmap and a TRasterImage that holds one 0xAARRGGBB value per
 * pixel. DecodeBmpFile checks the signature, takes the offset of the bits from the file header and
 * hands over to DecodeDib. DecodeDib reads the header, the masks and the palette in that order,
 * moving one position past each, so these steps can't be swapped. It fills a local image and moves
 * it out at the very end, so a false result leaves the caller's image untouched. EncodeBmpFile
 * goes the other way, building the headers with the Append helpers.
 */
#include "platform/graphics/dib.h"

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

// Rounds a row up to whole 32-bit units: width 5 at 24 bits is 120 bits, (120 + 31) / 32 = 4
// units, 16 bytes. Widening Width first keeps the product out of int range trouble.
size_t RowBytes(int Width, int BitCount) {
  return ((size_t(Width) * BitCount + 31) / 32) * 4;
}

// The shift and width of a bit-field mask, to scale its value to 0..255.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;
  explicit TChannel(uint32_t mask) : Mask(mask) {
    if (!mask) return;
    // Ends only because a zero mask has already returned. For 0x03E0 it shifts five times, and the
    // next loop then counts five set bits.
    while (!(mask & 1)) {
      mask >>= 1;
      ++Shift;
    }
    while (mask & 1) {
      mask >>= 1;
      ++Bits;
    }
  }
  uint32_t Get(uint32_t Value) const {
    if (!Mask) return 0;
    uint32_t v = (Value & Mask) >> Shift;
    // Shifting a 32-bit value by 32 is undefined, so a full-width mask gets its maximum directly.
    uint32_t max = (Bits >= 32) ? 0xFFFFFFFFu : ((1u << Bits) - 1);
    // Adding half of max rounds to the nearest value: in a five-bit channel 16 becomes (4080 + 15)
    // / 31 = 132, and 31 becomes 255.
    return max ? (v * 255 + max / 2) / max : 0;
  }
};

}  // namespace

uint32_t ReadLE32(const String& Data, size_t Offset) {
  // Without the cast to unsigned char, bytes from 0x80 up could be sign-extended into the higher
  // bits. Nothing checks the range here; the caller must know that four bytes follow Offset.
  auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(Data[Offset + i])); };
  return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

uint16_t ReadLE16(const String& Data, size_t Offset) {
  auto b = [&](size_t i) { return uint16_t(static_cast<unsigned char>(Data[Offset + i])); };
  return uint16_t(b(0) | (b(1) << 8));
}

void AppendLE32(String& Data, uint32_t Value) {
  for (int i = 0; i < 4; ++i) Data += static_cast<char>((Value >> (8 * i)) & 0xFF);
}

void AppendLE16(String& Data, uint16_t Value) {
  Data += static_cast<char>(Value & 0xFF);
  Data += static_cast<char>(Value >> 8);
}

bool DecodeDib(const String& Data, size_t HeaderOffset, size_t BitsOffset, bool IconImage,
               TRasterImage& Image) {
  if (HeaderOffset + 12 > Data.size()) return false;
  uint32_t headerSize = ReadLE32(Data, HeaderOffset);
  int width, height, bitCount;
  uint32_t compression = BI_RGB, colorsUsed = 0;
  size_t paletteEntrySize = 4;
  if (headerSize == 12) {  // the old core header
    width = ReadLE16(Data, HeaderOffset + 4);
    height = static_cast<int16_t>(ReadLE16(Data, HeaderOffset + 6));
    bitCount = ReadLE16(Data, HeaderOffset + 10);
    paletteEntrySize = 3;
  } else if (headerSize >= 40 && HeaderOffset + headerSize <= Data.size()) {
    width = static_cast<int32_t>(ReadLE32(Data, HeaderOffset + 4));
    height = static_cast<int32_t>(ReadLE32(Data, HeaderOffset + 8));
    bitCount = ReadLE16(Data, HeaderOffset + 14);
    compression = ReadLE32(Data, HeaderOffset + 16);
    colorsUsed = ReadLE32(Data, HeaderOffset + 32);
  } else {
    return false;
  }
  // A negative height means that rows are stored from the top down.
  bool topDown = height < 0;
  if (topDown) height = -height;
  // An icon's header counts colour rows and mask rows together, so a 32-row icon states 64.
  if (IconImage) height /= 2;
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return false;
  if (compression != BI_RGB && compression != BI_BITFIELDS && compression != BI_ALPHABITFIELDS)
    return false;

  size_t position = HeaderOffset + headerSize;
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  if (bitCount == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
    int count = compression == BI_ALPHABITFIELDS ? 4 : 3;
    // Version 4 and 5 headers carry the masks inside the header.
    size_t maskOffset = headerSize >= 52 ? HeaderOffset + 40 : position;
    if (maskOffset + 4 * count > Data.size()) return false;
    for (int i = 0; i < count; ++i) masks[i] = ReadLE32(Data, maskOffset + 4 * i);
    if (headerSize >= 56) masks[3] = ReadLE32(Data, HeaderOffset + 52);
    // Masks after a short header push what follows back by 12 or 16 bytes; masks inside a longer
    // header are already counted in headerSize.
    if (headerSize < 52) position += 4 * count;
  }

  std::vector<uint32_t> palette;
  if (bitCount <= 8) {
    // Zero colours used means a full palette, such as 16 entries at 4 bits.
    size_t count = colorsUsed ? colorsUsed : (size_t(1) << bitCount);
    if (count > 256) return false;
    if (position + count * paletteEntrySize > Data.size()) return false;
    for (size_t i = 0; i < count; ++i) {
      size_t p = position + i * paletteEntrySize;
      auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(Data[p + k])); };
      // Entries are stored as blue, green, red. A fourth byte, where there is one, is ignored and
      // the colour made opaque.
      palette.push_back(0xFF000000u | (b(2) << 16) | (b(1) << 8) | b(0));
    }
    position += count * paletteEntrySize;
  } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return false;
  }
  if (BitsOffset) position = BitsOffset;

  size_t rowBytes = RowBytes(width, bitCount);
  size_t maskRowBytes = RowBytes(width, 1);
  size_t colorBytes = rowBytes * height;
  if (position + colorBytes > Data.size()) return false;
  // A missing or cut-off mask doesn't fail the decoding; the colours are then used alone.
  bool hasMask = IconImage && position + colorBytes + maskRowBytes * height <= Data.size();

  TRasterImage image(width, height);
  TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  bool anyAlpha = false;
  auto byteAt = [&](size_t p) { return static_cast<unsigned char>(Data[p]); };
  for (int row = 0; row < height; ++row) {
    int y = topDown ? row : height - 1 - row;
    size_t rowStart = position + rowBytes * row;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      switch (bitCount) {
        case 1:
        case 4:
        case 8: {
          size_t bit = size_t(x) * bitCount;
          unsigned value = byteAt(rowStart + bit / 8);
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte
          // 1, shift 8 - 4 - 4 = 0, the low half.
          value = (value >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
          // An index past a shortened palette becomes opaque black instead of reading out of
          // range.
          pixel = value < palette.size() ? palette[value] : 0xFF000000u;
          break;
        }
        case 16: {
          uint32_t v = ReadLE16(Data, rowStart + 2 * x);
          pixel = 0xFF000000u | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
          break;
        }
        case 24: {
          size_t p = rowStart + 3 * x;
          pixel = 0xFF000000u | (uint32_t(byteAt(p + 2)) << 16) | (uint32_t(byteAt(p + 1)) << 8) |
                  byteAt(p);
          break;
        }
        default: {
          uint32_t v = ReadLE32(Data, rowStart + 4 * x);
          uint32_t a = (compression == BI_RGB) ? (v >> 24) : alpha.Get(v);
          if (compression != BI_RGB && !alpha.Mask) a = 255;
          if (a) anyAlpha = true;
          pixel = (a << 24) | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
          break;
        }
      }
      image.At(x, y) = pixel;
    }
  }
  // A 32-bit image whose alpha bytes are all zero predates alpha: opaque.
  if (bitCount == 32 && !anyAlpha)
    for (uint32_t& p : image.Pixels) p |= 0xFF000000u;
  // Real alpha in a 32-bit image wins over the mask. The mask must come after the step above,
  // which would otherwise make the cleared pixels opaque again.
  if (hasMask && !(bitCount == 32 && anyAlpha)) {
    size_t maskStart = position + colorBytes;
    for (int row = 0; row < height; ++row) {
      int y = topDown ? row : height - 1 - row;
      for (int x = 0; x < width; ++x) {
        unsigned value = byteAt(maskStart + maskRowBytes * row + x / 8);
        if ((value >> (7 - x % 8)) & 1) image.At(x, y) = 0;
      }
    }
  }
  Image = std::move(image);
  return true;
}

bool IsBmpData(const String& Bytes) {
  // 26 bytes hold the 14-byte file header and the smallest info header, of 12 bytes.
  return Bytes.size() >= 26 && Bytes.compare(0, 2, "BM") == 0;
}

bool DecodeBmpFile(const String& Bytes, TRasterImage& Image) {
  if (!IsBmpData(Bytes)) return false;
  uint32_t bitsOffset = ReadLE32(Bytes, 10);
  if (bitsOffset >= Bytes.size()) return false;
  return DecodeDib(Bytes, BitmapFileHeaderSize, bitsOffset, false, Image);
}

String EncodeBmpFile(const TRasterImage& Image) {
  bool withAlpha = false;
  for (uint32_t p : Image.Pixels)
    if ((p >> 24) != 0xFF) withAlpha = true;
  int bitCount = withAlpha ? 32 : 24;
  size_t rowBytes = RowBytes(Image.Width, bitCount);
  uint32_t imageSize = static_cast<uint32_t>(rowBytes * Image.Height);
  String out;
  out += "BM";
  AppendLE32(out, BitmapFileHeaderSize + BitmapInfoHeaderSize + imageSize);
  AppendLE32(out, 0);
  // The pixels start at byte 54, right after both headers, as no palette is written.
  AppendLE32(out, BitmapFileHeaderSize + BitmapInfoHeaderSize);
  AppendLE32(out, BitmapInfoHeaderSize);
  AppendLE32(out, Image.Width);
  // A positive height announces bottom-up rows, which the loop below has to match.
  AppendLE32(out, Image.Height);
  AppendLE16(out, 1);
  AppendLE16(out, static_cast<uint16_t>(bitCount));
  AppendLE32(out, BI_RGB);
  AppendLE32(out, imageSize);
  AppendLE32(out, 3780);  // 96 dots per inch
  AppendLE32(out, 3780);
  AppendLE32(out, 0);
  AppendLE32(out, 0);
  for (int y = Image.Height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < Image.Width; ++x) {
      uint32_t p = Image.At(x, y);
      out += static_cast<char>(p & 0xFF);
      out += static_cast<char>((p >> 8) & 0xFF);
      out += static_cast<char>((p >> 16) & 0xFF);
      if (withAlpha) out += static_cast<char>(p >> 24);
    }
    // A 24-bit row of 3 pixels has 9 bytes and gets 3 zeros to reach 12.
    out.append(rowBytes - (out.size() - start), '\0');
  }
  return out;
}
