#pragma once
// Device-independent bitmaps: the pixel format inside .bmp files and inside
// the images of .ico files (an info header, a palette, the colour bits
// bottom-up with rows padded to four bytes, and for icons a 1-bit AND mask).

#include "platform/graphics/raster_image.h"
#include "platform/rtl/types.h"

inline constexpr int BitmapInfoHeaderSize = 40;
inline constexpr int BitmapFileHeaderSize = 14;

// Decodes the bitmap whose info header starts at HeaderOffset of Data. Bits
// are at BitsOffset, or right after the palette when BitsOffset is 0. An
// icon image has twice its height in the header and its AND mask after the
// colour bits; its transparent pixels get alpha 0. Handles 1, 4, 8, 16, 24
// and 32 bits per pixel, uncompressed or with bit fields; false otherwise.
bool DecodeDib(const String& Data, size_t HeaderOffset, size_t BitsOffset, bool IconImage,
               TRasterImage& Image);

// A .bmp file: 32 bits per pixel when some pixel is not opaque, else 24.
String EncodeBmpFile(const TRasterImage& Image);
// False when Bytes are not a .bmp file DecodeDib can read.
bool DecodeBmpFile(const String& Bytes, TRasterImage& Image);
bool IsBmpData(const String& Bytes);

// Little-endian readers and writers for the file formats of this folder.
uint32_t ReadLE32(const String& Data, size_t Offset);
uint16_t ReadLE16(const String& Data, size_t Offset);
void AppendLE32(String& Data, uint32_t Value);
void AppendLE16(String& Data, uint16_t Value);
