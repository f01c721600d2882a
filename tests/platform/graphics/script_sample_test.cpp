/*
 * Draws one line of text per code page onto a bitmap and checks the log of drawing calls to see
 * that each line arrived as the right text. The character set chosen on the canvas font decides
 * how the single bytes are read. A last line goes out as UTF-8 under the default character set,
 * and the bitmap is then saved as a PNG.
 */
#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/recording_dc.h"
#include "platform/graphics/surface_png.h"

namespace {

using namespace graphics_test;

// One canvas with the same kind of single-byte texts the demo form shows,
// each in its own code page. The PNG is for people to look at; the test
// checks what can be checked without reading pixels of text.
TEST(ScriptSampleTest, LatinPolishGreekAndRussianTextsDrawWithoutMissingGlyphs) {
  struct Line {
    Byte Charset;
    String Bytes;
    String Text;
  };
  // The Baltic bytes are split into two literals because a hex escape swallows every hex digit
  // after it, and the letter d is one.
  const Line Lines[] = {
      {ANSI_CHARSET, "English: \xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE",
       "English: Çüéâäàåçêëèïî"},
      {EASTEUROPE_CHARSET, "Polski: Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
       "Polski: Zażółć gęślą jaźń"},
      {BALTIC_CHARSET,
       "Baltic: \xD9\xF3"
       "d\xEA \xD0iauli\xF8",
       "Baltic: Łódź Šiaulių"},
      {GREEK_CHARSET,
       "\xC5\xEB\xEB\xE7\xED\xE9\xEA\xDC: \xC1\xE2\xE3 \xE4\xDD\xEB\xF4\xE1 \xD9\xEC\xDD\xE3\xE1",
       "Ελληνικά: Αβγ δέλτα Ωμέγα"},
      {RUSSIAN_CHARSET,
       "\xD0\xF3\xF1\xF1\xEA\xE8\xE9: \xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 "
       "\xEC\xFF\xE3\xEA\xE8\xF5 \xE1\xF3\xEB\xEE\xEA",
       "Русский: Съешь же ещё этих мягких булок"},
  };
  TBitmap bitmap;
  bitmap.SetSize(420, 30 + 24 * static_cast<int>(std::size(Lines)));
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clWindow);
  canvas->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(12);
  TDrawLog log;
  // Attached after the background is filled, so that the log holds text calls only.
  SetDCRecorder(canvas->Handle(), &log);
  int y = 8;
  for (const Line& line : Lines) {
    canvas->Font()->SetCharset(line.Charset);
    canvas->TextOut(10, y, line.Bytes);
    EXPECT_EQ(GetMissingGlyphCount(canvas->Handle(), line.Bytes.data(),
                                   static_cast<int>(line.Bytes.size())),
              0)
        << line.Text;
    y += 24;
  }
  canvas->Font()->SetCharset(DEFAULT_CHARSET);
  canvas->Font()->SetStyle({fsBold, fsUnderline});
  canvas->TextOut(10, y, "UTF-8: Ελληνικά, Русский, Polski ąęł");
  // The log is declared after the bitmap and so is destroyed before it; detaching keeps the canvas
  // from holding a dead pointer.
  SetDCRecorder(canvas->Handle(), nullptr);

  ASSERT_EQ(log.size(), std::size(Lines) + 1);
  for (size_t i = 0; i < std::size(Lines); ++i) {
    // The canvas was given code page bytes, but the log shows UTF-8; the second entry, for
    // example, is the Polish text at y = 32.
    EXPECT_EQ(log[i].Call, "TextOut(10," + std::to_string(8 + 24 * i) + ",'" + Lines[i].Text +
                               "'," + std::to_string(Lines[i].Charset) + ")");
    EXPECT_EQ(log[i].FontName, "Arial");
  }

  auto file = ScratchDir("") / "graphics_scripts.png";
  SaveDCToPng(canvas->Handle(), file.string());
  String png = ReadBytes(file);
  ASSERT_GT(png.size(), 100u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
