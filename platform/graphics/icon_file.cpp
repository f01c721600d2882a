/*
 * Converts between icon file bytes, lists of entries and decoded images. Reading starts with
 * IconFileLength, which checks the header and finds where the last image ends; ParseIconFile
 * relies on that length to cut out each image, and BestIconEntry and DecodeIconEntry turn one of
 * them into pixels. Writing goes the other way: the two encoders build a DIB from an info header,
 * colour rows and an AND mask, and BuildIconFile puts the header and directory in front. Colour
 * and mask rows are both stored from the bottom up.
 */
#include "platform/graphics/icon_file.h"

#include <climits>
#include <cstdlib>

#include "platform/graphics/dib.h"

namespace {

// The 16 colours of the VGA palette, in the order icon palettes use, as 0xRRGGBB.
constexpr uint32_t VgaPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Compares squared distances in red, green and blue, ignoring alpha. On a tie the lower index
// wins: 0xFF8000 is 127 * 127 = 16129 away from both 0x808000 (index 3) and 0xFFFF00 (index 11),
// so the result is 3.
int NearestVgaColor(uint32_t Pixel) {
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 16; ++i) {
    int dr = int((Pixel >> 16) & 0xFF) - int((VgaPalette[i] >> 16) & 0xFF);
    int dg = int((Pixel >> 8) & 0xFF) - int((VgaPalette[i] >> 8) & 0xFF);
    int db = int(Pixel & 0xFF) - int(VgaPalette[i] & 0xFF);
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

// Prefers what the image itself says over the directory: a PNG counts as 32 bits, and a DIB with a
// header of 40 bytes or more gives its own depth at offset 14. Only then do the directory's bit
// count and, if that is zero, its colour count decide, where 16 colours mean 4 bits.
int EntryBitCount(const TIconEntry& Entry) {
  if (IsPngData(Entry.Data)) return 32;
  if (Entry.Data.size() >= 16 && ReadLE32(Entry.Data, 0) >= 40) return ReadLE16(Entry.Data, 14);
  if (Entry.BitCount) return Entry.BitCount;
  return Entry.ColorCount == 2 ? 1 : Entry.ColorCount == 16 ? 4 : 8;
}

void AppendEntryHeader(String& Out, const TIconEntry& Entry, uint32_t Offset) {
  Out += static_cast<char>(Entry.Width >= 256 ? 0 : Entry.Width);
  Out += static_cast<char>(Entry.Height >= 256 ? 0 : Entry.Height);
  Out += static_cast<char>(Entry.ColorCount);
  Out += '\0';
  AppendLE16(Out, static_cast<uint16_t>(Entry.Planes));
  AppendLE16(Out, static_cast<uint16_t>(Entry.BitCount));
  AppendLE32(Out, static_cast<uint32_t>(Entry.Data.size()));
  AppendLE32(Out, Offset);
}

String InfoHeader(int Width, int Height, int BitCount, uint32_t ImageSize) {
  String h;
  AppendLE32(h, BitmapInfoHeaderSize);
  AppendLE32(h, Width);
  AppendLE32(h, Height * 2);  // colour bits and AND mask
  AppendLE16(h, 1);
  AppendLE16(h, static_cast<uint16_t>(BitCount));
  AppendLE32(h, 0);
  AppendLE32(h, ImageSize);
  AppendLE32(h, 0);
  AppendLE32(h, 0);
  AppendLE32(h, 0);
  AppendLE32(h, 0);
  return h;
}

// One bit per pixel, set where alpha is below 128, with the leftmost pixel in the highest bit.
// Rows are padded to 4 bytes: a width of 32 takes 4 bytes and a width of 33 takes 8. Pixel x = 10
// is bit 0x20 of byte 1 in its row.
String AndMask(const TRasterImage& Image) {
  size_t rowBytes = ((size_t(Image.Width) + 31) / 32) * 4;
  String mask(rowBytes * Image.Height, '\0');
  for (int y = 0; y < Image.Height; ++y) {
    size_t row = size_t(Image.Height - 1 - y) * rowBytes;
    for (int x = 0; x < Image.Width; ++x)
      if ((Image.At(x, y) >> 24) < 128) mask[row + x / 8] |= static_cast<char>(0x80 >> (x % 8));
  }
  return mask;
}

}  // namespace

size_t IconDirectorySize(const String& Header) {
  if (Header.size() < IconHeaderSize) return 0;
  return IconHeaderSize + size_t(ReadLE16(Header, 4)) * IconDirEntrySize;
}

size_t IconFileLength(const String& Head) {
  if (Head.size() < IconHeaderSize) return 0;
  if (ReadLE16(Head, 0) != 0 || ReadLE16(Head, 2) != 1 || ReadLE16(Head, 4) == 0) return 0;
  size_t directory = IconDirectorySize(Head);
  if (Head.size() < directory) return 0;
  size_t end = directory;
  for (size_t i = 0; i < ReadLE16(Head, 4); ++i) {
    size_t entry = IconHeaderSize + i * IconDirEntrySize;
    // The images may lie in any order, so the file ends at the furthest image end, not at that of
    // the last entry.
    size_t imageEnd = size_t(ReadLE32(Head, entry + 12)) + ReadLE32(Head, entry + 8);
    end = std::max(end, imageEnd);
  }
  return end;
}

bool ParseIconFile(const String& Bytes, std::vector<TIconEntry>& Entries, String& Error) {
  Entries.clear();
  size_t length = IconFileLength(Bytes);
  if (length == 0) {
    Error = "not an icon file";
    return false;
  }
  // Guarantees that every offset plus size below lies within Bytes, so substr neither throws nor
  // returns a shortened image.
  if (length > Bytes.size()) {
    Error = "icon file is cut short";
    return false;
  }
  uint16_t count = ReadLE16(Bytes, 4);
  for (size_t i = 0; i < count; ++i) {
    size_t p = IconHeaderSize + i * IconDirEntrySize;
    TIconEntry entry;
    entry.Width = static_cast<unsigned char>(Bytes[p]);
    entry.Height = static_cast<unsigned char>(Bytes[p + 1]);
    if (entry.Width == 0) entry.Width = 256;
    if (entry.Height == 0) entry.Height = 256;
    entry.ColorCount = static_cast<unsigned char>(Bytes[p + 2]);
    entry.Planes = ReadLE16(Bytes, p + 4);
    entry.BitCount = ReadLE16(Bytes, p + 6);
    entry.Data = Bytes.substr(ReadLE32(Bytes, p + 12), ReadLE32(Bytes, p + 8));
    Entries.push_back(std::move(entry));
  }
  return true;
}

String BuildIconFile(const std::vector<TIconEntry>& Entries) {
  String out;
  AppendLE16(out, 0);
  AppendLE16(out, 1);
  AppendLE16(out, static_cast<uint16_t>(Entries.size()));
  // The first image follows the whole directory: with two entries it starts at 6 + 2 * 16 = 38,
  // and the second starts at 38 plus the first one's size.
  uint32_t offset = static_cast<uint32_t>(IconHeaderSize + IconDirEntrySize * Entries.size());
  for (const TIconEntry& entry : Entries) {
    AppendEntryHeader(out, entry, offset);
    offset += static_cast<uint32_t>(entry.Data.size());
  }
  for (const TIconEntry& entry : Entries) out += entry.Data;
  return out;
}

int BestIconEntry(const std::vector<TIconEntry>& Entries, int Size) {
  int best = -1, bestDistance = 0, bestBits = 0;
  for (size_t i = 0; i < Entries.size(); ++i) {
    int distance = std::abs(Entries[i].Width - Size) + std::abs(Entries[i].Height - Size);
    int bits = EntryBitCount(Entries[i]);
    // For size 32, a 16 by 16 and a 48 by 48 image are both 32 away, so the one with more bits
    // wins; if those are equal too, the earlier entry stays.
    if (best < 0 || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
      best = static_cast<int>(i);
      bestDistance = distance;
      bestBits = bits;
    }
  }
  return best;
}

bool DecodeIconEntry(const TIconEntry& Entry, TRasterImage& Image) {
  if (IsPngData(Entry.Data)) return DecodePng(Entry.Data, Image);
  return DecodeDib(Entry.Data, 0, 0, true, Image);
}

bool IsStandardIconFile(const String& Bytes) {
  if (Bytes.size() != StandardIconFileSize || IconFileLength(Bytes) != StandardIconFileSize)
    return false;
  // Offset 18 is the entry's file offset field (6 + 12); the image must follow the directory
  // directly, at byte 22.
  if (ReadLE16(Bytes, 4) != 1 || ReadLE32(Bytes, 18) != IconHeaderSize + IconDirEntrySize)
    return false;
  size_t dib = IconHeaderSize + IconDirEntrySize;
  // The header height is 64 because it counts the colour rows and the mask rows together.
  return ReadLE32(Bytes, dib) == BitmapInfoHeaderSize && ReadLE32(Bytes, dib + 4) == 32 &&
         ReadLE32(Bytes, dib + 8) == 64 && ReadLE16(Bytes, dib + 14) == 4 &&
         ReadLE32(Bytes, dib + 16) == 0 && ReadLE32(Bytes, dib + 32) == 0;
}

String EncodeStandardIcon(const TRasterImage& Image) {
  TRasterImage image = ScaleRaster(Image, StandardIconSize, StandardIconSize);
  TIconEntry entry;
  entry.Width = entry.Height = StandardIconSize;
  entry.ColorCount = 16;
  entry.Planes = 1;
  entry.BitCount = 4;
  entry.Data = InfoHeader(StandardIconSize, StandardIconSize, 4, 512 + 128);
  for (uint32_t color : VgaPalette) AppendLE32(entry.Data, color);  // B, G, R, 0 in the file
  for (int y = StandardIconSize - 1; y >= 0; --y)
    for (int x = 0; x < StandardIconSize; x += 2) {
      // Transparent pixels get index 0, black, and are marked in the AND mask. The left pixel of
      // each pair goes into the high four bits, so a row takes 16 bytes and needs no padding.
      auto index = [&](int px) {
        uint32_t p = image.At(px, y);
        return (p >> 24) < 128 ? 0 : NearestVgaColor(p);
      };
      entry.Data += static_cast<char>((index(x) << 4) | index(x + 1));
    }
  entry.Data += AndMask(image);
  return BuildIconFile({entry});
}

String EncodeTrueColorIcon(const TRasterImage& Image) {
  TIconEntry entry;
  entry.Width = Image.Width;
  entry.Height = Image.Height;
  entry.Planes = 1;
  entry.BitCount = 32;
  String mask = AndMask(Image);
  entry.Data = InfoHeader(Image.Width, Image.Height, 32,
                          static_cast<uint32_t>(Image.Pixels.size() * 4 + mask.size()));
  // Four bytes per pixel keep each row a multiple of 4, so no padding is written; alpha is stored
  // in full beside the mask.
  for (int y = Image.Height - 1; y >= 0; --y)
    for (int x = 0; x < Image.Width; ++x) AppendLE32(entry.Data, Image.At(x, y));
  entry.Data += mask;
  return BuildIconFile({entry});
}
