/*
 * Checks that icons are read, kept, converted and drawn correctly, working from icon files built
 * in memory. Most tests load a stream into a TIcon and then look either at its bytes, through Data
 * or SaveToStream, or at its decoded pixels, through Image. The others follow an icon further:
 * into a handle and onto a recording canvas, out of a file by ExtractIcon, or into a TPicture that
 * picks its graphic by file extension. FlagIcon supplies the 766-byte standard icon that many
 * comparisons rest on.
 */
#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/icon_file.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/recording_dc.h"
#include "platform/rtl/memory_stream.h"

namespace {

using namespace graphics_test;

// The icon a language keeps as its flag: 32 by 32, 16 colours. The top half
// is red (palette 9), the bottom half blue (12), the leftmost column is
// transparent.
String FlagIcon() {
  return BuildIconFile(
      32, 32, 4, [](int, int y) { return y < 16 ? 9u : 12u; }, [](int x, int) { return x == 0; });
}

TEST(TIconTest, AStandardIconIs766BytesAndIsWrittenBackByteForByte) {
  String bytes = FlagIcon();
  // The sum is 6 bytes of header, 16 of directory entry, 40 of image header, 64 of palette, 32 *
  // 16 = 512 of pixels and 32 * 4 = 128 of mask.
  ASSERT_EQ(bytes.size(), 766u);
  TStringStream in(bytes);
  TIcon icon;
  icon.LoadFromStream(&in);
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.Height(), 32);
  EXPECT_TRUE(icon.IsStandardIcon());
  TStringStream out;
  icon.SaveToStream(&out);
  EXPECT_EQ(out.DataString(), bytes);

  TIcon copy;
  copy.Assign(&icon);
  TStringStream copied;
  copy.SaveToStream(&copied);
  EXPECT_EQ(copied.DataString(), bytes);
}

TEST(TIconTest, DecodesPaletteColoursAndTheTransparencyMask) {
  TStringStream in(FlagIcon());
  TIcon icon;
  icon.LoadFromStream(&in);
  const TRasterImage& image = icon.Image();
  // The file stores its rows bottom-up, so red at row 2 and blue at row 30 also show that decoding
  // turned the image the right way up.
  EXPECT_EQ(image.At(5, 2), 0xFFFF0000u);
  EXPECT_EQ(image.At(5, 30), 0xFF0000FFu);
  // Only the alpha byte is checked; the colour beneath a transparent pixel is left open.
  EXPECT_EQ(image.At(0, 2) >> 24, 0u);
}

TEST(TIconTest, LoadingStopsAtTheEndOfTheIconFile) {
  TStringStream in("ab" + FlagIcon() + "rest of the stream");
  // Loading starts at the current position, not at the start of the stream, and must leave it just
  // behind the icon so that the next reader can go on from there.
  in.SetPosition(2);
  TIcon icon;
  icon.LoadFromStream(&in);
  EXPECT_EQ(in.Position(), 2 + 766);
}

TEST(TIconTest, BadOrShortStreamsRaise) {
  TIcon icon;
  // The second field is 2 where BuildIconFile writes 1. The 16 zero bytes complete a directory
  // entry, so the refusal comes from the header and not from a short stream.
  TStringStream notIcon(String("\x00\x00\x02\x00\x01\x00", 6) + String(16, '\0'));
  EXPECT_THROW(icon.LoadFromStream(&notIcon), EInvalidGraphic);
  String bytes = FlagIcon();
  // 500 bytes reach past the headers into the pixel rows, so this fails as a read error and not as
  // a wrong format.
  TStringStream cut(bytes.substr(0, 500));
  EXPECT_THROW(icon.LoadFromStream(&cut), EReadError);
  // An entry claiming gigabytes fails before anything is allocated for it.
  String huge = bytes.substr(0, 766);
  // The size field starts at byte 14, low byte first, so it now reads 0x7F7F7F, over eight million
  // bytes, in a stream of 766.
  huge[14] = huge[15] = huge[16] = '\x7F';
  TStringStream lying(huge);
  EXPECT_THROW(icon.LoadFromStream(&lying), EReadError);
  EXPECT_TRUE(icon.Empty());
}

TEST(TIconTest, OtherIconsAreReEncodedToTheStandard766Bytes) {
  struct Case {
    const char* Name;
    int Size;
  };
  for (const Case& c : {Case{"24-bit 32x32", 32}, Case{"24-bit 48x48", 48}}) {
    int half = c.Size / 2;
    // Left half nearly red, right half nearly blue, a transparent corner.
    String bytes = BuildIconFile(
        c.Size, c.Size, 24, [&](int x, int) { return x < half ? 0xF01010u : 0x1010E0u; },
        [&](int x, int y) { return x < c.Size / 4 && y < c.Size / 4; });
    TStringStream in(bytes);
    TIcon icon;
    icon.LoadFromStream(&in);
    ASSERT_EQ(icon.Width(), c.Size) << c.Name;
    EXPECT_FALSE(icon.IsStandardIcon()) << c.Name;

    icon.ConvertToStandardIcon();
    TStringStream out;
    icon.SaveToStream(&out);
    EXPECT_EQ(out.DataString().size(), 766u) << c.Name;
    EXPECT_TRUE(icon.IsStandardIcon()) << c.Name;
    EXPECT_EQ(icon.Width(), 32);
    // These points lie in the converted 32 by 32 image. For the 48-pixel source the split at 24
    // moves to 16 and the 12-pixel corner shrinks to 8, so the same points serve both sizes.
    EXPECT_EQ(icon.Image().At(12, 20), 0xFFFF0000u) << c.Name;
    EXPECT_EQ(icon.Image().At(28, 20), 0xFF0000FFu) << c.Name;
    EXPECT_EQ(icon.Image().At(1, 1) >> 24, 0u) << c.Name;
    EXPECT_EQ(icon.Image().At(20, 1) >> 24, 0xFFu) << c.Name;
  }
}

TEST(TIconTest, ConversionKeepsAStandardImageTheFileAlreadyHas) {
  // Two 32x32 images: a green 24-bit one, which is shown, and the standard one.
  String rich = BuildIconFile(
      32, 32, 24, [](int, int) { return 0x00FF00u; }, [](int, int) { return false; });
  String standard = FlagIcon();
  String file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 2);
  // The first eight bytes of an entry, from width to bit count, can be copied as they are. Size
  // and offset are written anew, because a second entry pushes the image data back.
  file += rich.substr(6, 8);
  Put32(file, static_cast<uint32_t>(rich.size() - 22));
  // The first image starts behind the 6-byte header and two 16-byte entries, at 38.
  Put32(file, 6 + 32);
  file += standard.substr(6, 8);
  Put32(file, 744);
  Put32(file, static_cast<uint32_t>(6 + 32 + rich.size() - 22));
  file += rich.substr(22) + standard.substr(22);

  TStringStream in(file);
  TIcon icon;
  icon.LoadFromStream(&in);
  EXPECT_EQ(icon.Image().At(5, 5), 0xFF00FF00u) << "the image with more colours is shown";
  EXPECT_FALSE(icon.IsStandardIcon());
  icon.ConvertToStandardIcon();
  // Equality with the whole standard file shows that its image was lifted out unchanged, not made
  // again from the green one.
  EXPECT_EQ(icon.Data(), standard);
  EXPECT_EQ(icon.Image().At(5, 5), 0xFFFF0000u);
}

TEST(TIconTest, PngCompressedEntriesAreRead) {
  TRasterImage image(64, 64, 0xFF00FF00u);
  image.At(3, 4) = 0x00000000u;
  String png = EncodePng(image);
  String file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  // The length must be given, because the text holds zero bytes and would otherwise end at the
  // first of them.
  file += String("\x40\x40\x00\x00\x01\x00\x20\x00", 8);
  Put32(file, static_cast<uint32_t>(png.size()));
  Put32(file, 22);
  file += png;
  TStringStream in(file);
  TIcon icon;
  icon.LoadFromStream(&in);
  EXPECT_EQ(icon.Width(), 64);
  EXPECT_EQ(icon.Image().At(10, 10), 0xFF00FF00u);
  EXPECT_EQ(icon.Image().At(3, 4) >> 24, 0u);
}

TEST(TIconTest, HandlesCarryTheIconAndDrawAtItsSize) {
  TStringStream in(FlagIcon());
  TIcon icon;
  icon.LoadFromStream(&in);
  int width = 0, height = 0;
  ASSERT_TRUE(GetIconSize(icon.Handle(), width, height));
  EXPECT_EQ(width, 32);

  TIcon adopted;
  // A copy is handed over so that the two icons do not share one handle.
  adopted.SetHandle(CopyIcon(icon.Handle()));
  EXPECT_EQ(adopted.Data(), icon.Data());

  TRecordingDC dc(40, 40);
  TCanvas canvas;
  canvas.SetHandle(dc.Handle());
  canvas.Draw(4, 2, &icon);
  EXPECT_EQ(dc.Calls(), std::vector<String>{"DrawIcon(4,2,32,32)"});
  // Drawing starts at (4, 2), so icon pixel (5, 3) lands at (9, 5). The device both logs the call
  // and paints its surface.
  EXPECT_EQ(PixelOf(dc.Surface(), 4 + 5, 2 + 3), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(dc.Surface(), 4 + 5, 2 + 20), 0xFF0000FFu);
  EXPECT_EQ(PixelOf(dc.Surface(), 4, 2 + 3), 0u) << "the transparent column leaves the background";
}

TEST(ExtractIconTest, ReadsIconFilesAndTurnsImagesInto32x32Icons) {
  auto dir = ScratchDir("extract_icon");
  WriteBytes(dir / "flag.ico", FlagIcon());
  WriteBytes(dir / "big.png", EncodePng(TRasterImage(64, 48, 0xFF336699u)));
  WriteBytes(dir / "text.txt", "not a picture");

  HICON icon = ExtractIcon(nullptr, (dir / "flag.ico").string(), 0);
  ASSERT_NE(icon, nullptr);
  TIcon fromIco;
  fromIco.SetHandle(icon);
  EXPECT_EQ(fromIco.Data(), FlagIcon());

  HICON png = ExtractIcon(nullptr, (dir / "big.png").string(), 0);
  ASSERT_NE(png, nullptr);
  int width = 0, height = 0;
  GetIconSize(png, width, height);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  // Unlike the handle given to fromIco above, this one has no other owner in the test and is
  // destroyed by hand.
  DestroyIcon(png);

  // A file that is no picture, a missing file and an index past the last icon all give null. The
  // index 0xFFFFFFFF asks for the number of icons instead, returned in place of a handle.
  EXPECT_EQ(ExtractIcon(nullptr, (dir / "text.txt").string(), 0), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, (dir / "missing.ico").string(), 0), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, (dir / "flag.ico").string(), 1), nullptr);
  EXPECT_EQ(
      reinterpret_cast<uintptr_t>(ExtractIcon(nullptr, (dir / "flag.ico").string(), 0xFFFFFFFF)),
      1u);
}

TEST(TPictureTest, LoadsByExtension) {
  auto dir = ScratchDir("picture");
  WriteBytes(dir / "flag.ico", FlagIcon());
  TBitmap bitmap;
  bitmap.SetImage(TRasterImage(3, 2, 0xFF112233u));
  bitmap.SaveToFile((dir / "small.bmp").string());
  WriteBytes(dir / "small.png", EncodePng(TRasterImage(5, 4, 0xFF445566u)));

  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  picture.LoadFromFile((dir / "flag.ico").string());
  EXPECT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Icon()->Data(), FlagIcon());
  picture.LoadFromFile((dir / "small.bmp").string());
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Bitmap()->Image().At(2, 1), 0xFF112233u);
  picture.LoadFromFile((dir / "small.png").string());
  EXPECT_EQ(picture.Height(), 4);
  EXPECT_EQ(changes, 3);

  try {
    // No such file is written, so the message shows that the extension is judged before a missing
    // file could matter.
    picture.LoadFromFile((dir / "notes.xyz").string());
    FAIL() << "an unknown extension is refused";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
  }

  TPicture copy;
  copy.Assign(&picture);
  // Assign gives the copy a graphic of its own: another object with equal pixels.
  ASSERT_NE(copy.Graphic(), picture.Graphic());
  EXPECT_EQ(copy.Bitmap()->Image().Pixels, picture.Bitmap()->Image().Pixels);
}

}  // namespace
