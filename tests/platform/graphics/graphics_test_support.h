#pragma once
// Helpers shared by the graphics tests: pixels of surfaces, scratch files,
// and icon files built byte by byte.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/rtl/types.h"

namespace graphics_test {

// The pixel of an ARGB32 image surface as 0xAARRGGBB (premultiplied).
inline uint32_t PixelOf(cairo_surface_t* Surface, int X, int Y) {
  cairo_surface_flush(Surface);
  const unsigned char* data = cairo_image_surface_get_data(Surface);
  int stride = cairo_image_surface_get_stride(Surface);
  return reinterpret_cast<const uint32_t*>(data + size_t(Y) * stride)[X];
}

inline std::filesystem::path ScratchDir(const String& Name) {
  const char* windir = std::getenv("POLYVERB_WINDIR");
  std::filesystem::path base =
      windir ? std::filesystem::path(windir) : std::filesystem::path(testing::TempDir());
  std::filesystem::path dir = base / Name;
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteBytes(const std::filesystem::path& Path, const String& Bytes) {
  std::ofstream out(Path, std::ios::binary);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

inline String ReadBytes(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Put16(String& S, uint16_t V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>(V >> 8);
}

inline void Put32(String& S, uint32_t V) {
  for (int i = 0; i < 4; ++i) S += static_cast<char>((V >> (8 * i)) & 0xFF);
}

// The 16 colours of the VGA palette as 0xRRGGBB, in icon palette order.
inline constexpr uint32_t Vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A one-image icon file, written field by field as the format lays it out.
// Color gives 0xRRGGBB (24-bit) or a palette index (4-bit) for each pixel,
// Transparent the AND mask bit; rows are stored bottom-up.
inline String BuildIconFile(int Width, int Height, int BitCount,
                            const std::function<uint32_t(int X, int Y)>& Color,
                            const std::function<bool(int X, int Y)>& Transparent) {
  size_t rowBytes = ((size_t(Width) * BitCount + 31) / 32) * 4;
  size_t maskRowBytes = ((size_t(Width) + 31) / 32) * 4;
  uint32_t imageSize = static_cast<uint32_t>(rowBytes * Height + maskRowBytes * Height);
  String image;
  Put32(image, 40);
  Put32(image, Width);
  Put32(image, Height * 2);
  Put16(image, 1);
  Put16(image, static_cast<uint16_t>(BitCount));
  Put32(image, 0);
  Put32(image, imageSize);
  for (int i = 0; i < 4; ++i) Put32(image, 0);
  if (BitCount == 4)
    for (uint32_t c : Vga) Put32(image, c);
  for (int y = Height - 1; y >= 0; --y) {
    String row(rowBytes, '\0');
    for (int x = 0; x < Width; ++x) {
      uint32_t c = Color(x, y);
      if (BitCount == 4) {
        row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? c : c << 4));
      } else {
        row[3 * x] = static_cast<char>(c & 0xFF);
        row[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
        row[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
      }
    }
    image += row;
  }
  for (int y = Height - 1; y >= 0; --y) {
    String row(maskRowBytes, '\0');
    for (int x = 0; x < Width; ++x)
      if (Transparent(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    image += row;
  }
  String file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  file += static_cast<char>(Width >= 256 ? 0 : Width);
  file += static_cast<char>(Height >= 256 ? 0 : Height);
  file += static_cast<char>(BitCount == 4 ? 16 : 0);
  file += '\0';
  Put16(file, 1);
  Put16(file, static_cast<uint16_t>(BitCount));
  Put32(file, static_cast<uint32_t>(image.size()));
  Put32(file, 22);
  return file + image;
}

}  // namespace graphics_test
