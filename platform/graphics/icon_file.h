#pragma once
// The .ico file format: a 6-byte header (reserved 0, type 1, image count),
// one 16-byte directory entry per image (width, height, colour count,
// reserved, planes, bits per pixel, byte size, file offset), then the
// images, each a DIB with its AND mask or a PNG file.

#include <vector>

#include "platform/graphics/raster_image.h"
#include "platform/rtl/types.h"

// One 32 by 32 image of 16 colours: 6 + 16 + 40 (header) + 64 (palette) +
// 512 (colour bits) + 128 (AND mask) bytes.
inline constexpr int StandardIconSize = 32;
inline constexpr int StandardIconFileSize = 766;
inline constexpr int IconHeaderSize = 6;
inline constexpr int IconDirEntrySize = 16;

struct TIconEntry {
  int Width = 0;  // from the directory; 0 there means 256
  int Height = 0;
  int ColorCount = 0;
  int Planes = 0;
  int BitCount = 0;
  String Data;  // the image bytes the entry points at
};

// Splits an icon file into its entries. Error says what is wrong when it
// returns false. Bytes after the last image are ignored.
bool ParseIconFile(const String& Bytes, std::vector<TIconEntry>& Entries, String& Error);
// The number of bytes an icon file that starts with Head occupies, read
// from its header and directory; 0 when Head is not the start of one. Head
// must hold the header and the whole directory (see IconDirectorySize).
size_t IconFileLength(const String& Head);
// The size of header plus directory, from the header's image count.
size_t IconDirectorySize(const String& Header);
// Builds an icon file from entries, images in entry order.
String BuildIconFile(const std::vector<TIconEntry>& Entries);

// The entry to show at Size by Size: the closest size, then the most colours.
int BestIconEntry(const std::vector<TIconEntry>& Entries, int Size = StandardIconSize);
bool DecodeIconEntry(const TIconEntry& Entry, TRasterImage& Image);

// Whether Bytes are exactly one 32 by 32 16-colour image in 766 bytes.
bool IsStandardIconFile(const String& Bytes);
// Re-encodes any image as a 766-byte icon file: scaled to 32 by 32, every
// pixel the nearest colour of the standard 16-colour VGA palette, pixels
// with less than half alpha transparent.
String EncodeStandardIcon(const TRasterImage& Image);
// A one-image icon file with 32-bit colour and alpha, at the image's size.
String EncodeTrueColorIcon(const TRasterImage& Image);
