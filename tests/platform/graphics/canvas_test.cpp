/*
 * Checks canvas drawing in two ways through a recording device context: the text of each logged
 * call and the pixels painted on its surface. Calls on the canvas first put its font, brush and
 * pen into effect on the context, which then logs and paints them. Some tests call DrawText on the
 * raw handle and therefore select the font themselves. Records pile up until Clear, so a test that
 * reads a fixed index depends on how many calls came before. The bitmap tests at the end cover
 * resizing, copying to another canvas and the BMP format.
 */
#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/recording_dc.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"

namespace {

using namespace graphics_test;

// Adds full alpha to a 0xRRGGBB value. An untouched pixel reads 0, so painted black, 0xFF000000,
// can be told apart from no paint at all.
constexpr uint32_t Opaque(uint32_t Rgb) {
  return 0xFF000000u | Rgb;
}

class CanvasTest : public testing::Test {
 protected:
  // The context is declared before the canvas, so it exists when its handle is passed on and is
  // destroyed after the canvas.
  CanvasTest() : dc(60, 40) { canvas.SetHandle(dc.Handle()); }
  uint32_t Pixel(int X, int Y) { return PixelOf(dc.Surface(), X, Y); }

  TRecordingDC dc;
  TCanvas canvas;
};

// The same three bytes must come out as different letters depending on the font's charset, and the
// record must carry both the decoded text and the charset.
TEST_F(CanvasTest, TextIsDecodedByTheFontsCharset) {
  struct Case {
    Byte Charset;
    const char* Call;
  };
  const Case Cases[] = {
      {GREEK_CHARSET, "TextOut(3,4,'Αβγ',161)"},
      {RUSSIAN_CHARSET, "TextOut(3,4,'Бвг',204)"},
      {EASTEUROPE_CHARSET, "TextOut(3,4,'Áâă',238)"},
      // A lone byte that is not UTF-8 reads as code page 1252.
      {DEFAULT_CHARSET, "TextOut(3,4,'Áâã',1)"},
  };
  for (const Case& c : Cases) {
    // Without this the second case would find two records, and index 0 would still hold the first
    // case.
    dc.Clear();
    canvas.Font()->SetCharset(c.Charset);
    canvas.TextOut(3, 4, "\xC1\xE2\xE3");
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].Call, c.Call);
    EXPECT_EQ(dc.Records()[0].Charset, c.Charset);
  }
}

TEST_F(CanvasTest, RecordsCarryTheFontAndColoursTheCanvasSelected) {
  canvas.Font()->SetName("Arial");
  canvas.Font()->SetHeight(-13);
  canvas.Font()->SetColor(clHighlightText);
  canvas.Brush()->SetColor(clHighlight);
  canvas.TextOut(0, 0, "x");
  ASSERT_EQ(dc.Records().size(), 1u);
  const TDrawRecord& r = dc.Records()[0];
  EXPECT_EQ(r.FontName, "Arial");
  EXPECT_EQ(r.FontHeight, -13);
  // The system colours arrive already resolved: clHighlightText as white and clHighlight as dark
  // blue.
  EXPECT_EQ(r.TextColor, 0xFFFFFFu);
  EXPECT_EQ(r.BkColor, RGB(0, 0, 128));
  EXPECT_EQ(r.BkMode, OPAQUE);
  // Only a solid brush paints behind text.
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextOut(0, 0, "x");
  EXPECT_EQ(dc.Records()[1].BkMode, TRANSPARENT);
  canvas.Brush()->SetStyle(bsCross);
  canvas.TextOut(0, 0, "x");
  EXPECT_EQ(dc.Records()[2].BkMode, TRANSPARENT);
}

// Fixes the exact text of the log. Colours with an identifier are written by name and others as
// eight hex digits, a quote inside a string is doubled, and a rectangle names its pen before its
// brush.
TEST_F(CanvasTest, CallsAreRecordedAsDocumented) {
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 10, 10));
  canvas.Brush()->SetColor(static_cast<TColor>(0x336699));
  canvas.FrameRect(Rect(1, 2, 3, 4));
  canvas.Pen()->SetColor(clBlue);
  canvas.Rectangle(5, 6, 7, 8);
  // MoveTo leaves no entry of its own; its point shows up as the start of the LineTo that follows.
  canvas.MoveTo(1, 1);
  canvas.LineTo(9, 1);
  canvas.DrawFocusRect(Rect(0, 0, 4, 4));
  // With a clear brush the clipped text carries no ETO_OPAQUE; the solid brush set two lines
  // further on brings it back.
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextRect(Rect(0, 0, 50, 20), 2, 3, "it's");
  canvas.Brush()->SetStyle(bsSolid);
  canvas.TextRect(Rect(0, 0, 50, 20), 2, 3, "b");
  canvas.SetPixels(2, 2, clLime);
  RECT r = Rect(0, 0, 40, 20);
  DrawText(canvas.Handle(), "&File", &r, DT_CENTER | DT_SINGLELINE);
  DrawText(canvas.Handle(), "&Open", &r, 0);
  // DT_CALCRECT writes its result into the rectangle, so it gets a copy. The call only measures
  // and must not appear in the expected list.
  RECT calc = r;
  DrawText(canvas.Handle(), "not recorded", &calc, DT_CALCRECT);
  EXPECT_EQ(dc.Calls(), (std::vector<String>{
                            "FillRect(0,0,10,10,clRed)",
                            "FrameRect(1,2,3,4,$00336699)",
                            "Rectangle(5,6,7,8,clBlue,$00336699)",
                            "LineTo(1,1,9,1,clBlue)",
                            "DrawFocusRect(0,0,4,4)",
                            "TextOut(2,3,'it''s',1,ETO_CLIPPED,0,0,50,20)",
                            "TextOut(2,3,'b',1,ETO_CLIPPED|ETO_OPAQUE,0,0,50,20)",
                            "SetPixel(2,2,clLime)",
                            "DrawText('&File',0,0,40,20,DT_CENTER|DT_SINGLELINE,1)",
                            "DrawText('&Open',0,0,40,20,0,1)",
                        }));
}

// The log keeps the logical coordinates and stores the origin beside them, while the paint lands
// shifted. Logical (0,0) is device pixel (20,10), and reading Pixels(1,1) goes through the same
// shift to (21,11), inside the red square.
TEST_F(CanvasTest, CoordinatesAreLogicalAndTheOriginMovesTheDrawing) {
  SetViewportOrgEx(dc.Handle(), 20, 10, nullptr);
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(dc.Calls(), std::vector<String>{"FillRect(0,0,2,2,clRed)"});
  EXPECT_EQ(dc.Records()[0].Origin, Point(20, 10));
  EXPECT_EQ(Pixel(20, 10), Opaque(0xFF0000));
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(canvas.Pixels(1, 1), clRed);
}

TEST_F(CanvasTest, ShapesCoverExactlyTheirPixels) {
  canvas.Brush()->SetColor(clRed);
  // Covers columns 2 to 5 and rows 2 to 4, because right and bottom are exclusive.
  canvas.FillRect(Rect(2, 2, 6, 5));
  EXPECT_EQ(Pixel(2, 2), Opaque(0xFF0000));
  EXPECT_EQ(Pixel(5, 4), Opaque(0xFF0000));
  EXPECT_EQ(Pixel(6, 4), 0u) << "right edge is exclusive";
  EXPECT_EQ(Pixel(5, 5), 0u) << "bottom edge is exclusive";

  canvas.MoveTo(10, 8);
  canvas.LineTo(16, 8);
  EXPECT_EQ(Pixel(10, 8), Opaque(0x000000));
  EXPECT_EQ(Pixel(15, 8), Opaque(0x000000));
  EXPECT_EQ(Pixel(16, 8), 0u) << "a line ends before its end point";
  EXPECT_EQ(canvas.PenPos(), Point(16, 8));
  // The second line starts at the pen position (16,8), so it paints the pixel the first line left
  // out. Joined lines therefore have no gap.
  canvas.LineTo(16, 12);
  EXPECT_EQ(Pixel(16, 8), Opaque(0x000000));
  EXPECT_EQ(Pixel(16, 11), Opaque(0x000000));
  EXPECT_EQ(Pixel(16, 12), 0u);

  canvas.Brush()->SetColor(clWhite);
  canvas.Pen()->SetColor(clBlue);
  // The outline lies inside the bounds: the last pen pixel is (24,23), one short of (25,24) on
  // both axes.
  canvas.Rectangle(20, 20, 25, 24);
  EXPECT_EQ(Pixel(20, 20), Opaque(0x0000FF));
  EXPECT_EQ(Pixel(24, 23), Opaque(0x0000FF));
  EXPECT_EQ(Pixel(22, 22), Opaque(0xFFFFFF));
  EXPECT_EQ(Pixel(25, 22), 0u);
}

// The focus rectangle inverts every other pixel, so silver 0xC0C0C0 becomes 0x3F3F3F, and a second
// identical call inverts it back. Any change to the dot pattern between the two calls would leave
// marks.
TEST_F(CanvasTest, FocusRectangleDrawnTwiceLeavesNoTrace) {
  canvas.Brush()->SetColor(clSilver);
  canvas.FillRect(Rect(0, 0, 20, 20));
  canvas.DrawFocusRect(Rect(2, 2, 12, 9));
  EXPECT_EQ(Pixel(2, 2), Opaque(0x3F3F3F));
  EXPECT_EQ(Pixel(3, 2), Opaque(0xC0C0C0));
  EXPECT_EQ(Pixel(4, 2), Opaque(0x3F3F3F));
  canvas.DrawFocusRect(Rect(2, 2, 12, 9));
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(Pixel(x, y), Opaque(0xC0C0C0)) << x << "," << y;
}

TEST_F(CanvasTest, TextIsDrawnInTheFontColourOnTheBrush) {
  canvas.Brush()->SetColor(clYellow);
  canvas.Font()->SetColor(clBlack);
  canvas.TextOut(2, 2, "HH");
  SIZE extent = canvas.TextExtent("HH");
  int dark = 0, yellow = 0;
  for (int x = 2; x < 2 + extent.cx; ++x)
    for (int y = 2; y < 2 + extent.cy; ++y) {
      uint32_t p = Pixel(x, y);
      // The mask drops the alpha byte, which would otherwise make every painted pixel a large
      // number. Yellow has a high red part and so never counts as dark.
      if ((p & 0xFFFFFF) < 0x404040) ++dark;
      if (p == Opaque(0xFFFF00)) ++yellow;
    }
  EXPECT_GT(dark, 10) << "the letters are drawn";
  EXPECT_GT(yellow, 10) << "an opaque brush fills behind them";
  EXPECT_EQ(Pixel(2 + extent.cx + 1, 2), 0u);
}

// A negative height gives the character size and a positive one the whole cell. That is why 13, 16
// and 20 must come back exactly, while point sizes are checked only within a range.
TEST_F(CanvasTest, TextMetricsFollowTheFont) {
  EXPECT_LT(canvas.TextWidth("iii"), canvas.TextWidth("MMM"));
  EXPECT_EQ(canvas.TextWidth(""), 0);
  int height = canvas.TextHeight("a");
  EXPECT_EQ(canvas.TextHeight("ÁÇgy"), height) << "the cell height does not depend on the text";
  EXPECT_GE(height, 12) << "8 points at 96 dpi is a cell of about 13 pixels";
  EXPECT_LE(height, 15);
  canvas.Font()->SetSize(16);
  // Double the point size should give about double the cell; the 4 pixels leave room for rounding.
  EXPECT_GT(canvas.TextHeight("a"), 2 * height - 4);
  canvas.Font()->SetSize(8);
  // A positive height asks for the whole cell.
  for (int cell : {13, 16, 20}) {
    canvas.Font()->SetHeight(cell);
    EXPECT_EQ(canvas.TextHeight("a"), cell);
  }
  canvas.Font()->SetHeight(-11);

  // Bytes are measured as the characters they stand for.
  canvas.Font()->SetCharset(RUSSIAN_CHARSET);
  // Byte 0xC6 is Ж in code page 1251, so three of them must be as wide as the same letters given
  // as UTF-8.
  int cyrillic = canvas.TextWidth("\xC6\xC6\xC6");
  canvas.Font()->SetCharset(DEFAULT_CHARSET);
  EXPECT_EQ(cyrillic, canvas.TextWidth("ЖЖЖ"));
}

TEST_F(CanvasTest, DrawTextMeasuresWithoutPrefixesAndLines) {
  HDC h = canvas.Handle();
  // DrawText below gets the bare handle and does not pass through the canvas, so the font has to
  // be selected here.
  SelectObject(h, canvas.Font()->Handle());
  // Measures a text from a top left corner of (5,7) and checks that the corner's left side stays
  // put and that the returned height matches the rectangle.
  auto calc = [&](const char* text, UINT format, int width = 0) {
    RECT r = Rect(5, 7, 5 + width, 7);
    int height = DrawText(h, text, -1, &r, format | DT_CALCRECT);
    EXPECT_EQ(r.bottom - r.top, height) << text;
    EXPECT_EQ(r.left, 5);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  SIZE line = GetTextExtent(h, "File");
  EXPECT_EQ(calc("&File", 0), line);
  EXPECT_EQ(calc("&File", DT_NOPREFIX), GetTextExtent(h, "&File"));
  EXPECT_EQ(calc("A&&B", 0), GetTextExtent(h, "A&B"));
  SIZE two = calc("File\nFile", 0);
  EXPECT_EQ(two.cx, line.cx);
  EXPECT_GE(two.cy, 2 * line.cy - 1);
  // In single line mode the line break takes no room, so the width equals that of "FileFile".
  EXPECT_EQ(calc("File\nFile", DT_SINGLELINE), GetTextExtent(h, "FileFile"));
  // The width fits "one two" with 2 pixels to spare, so the rest must wrap to at least a second
  // line.
  SIZE wrapped = calc("one two three four", DT_WORDBREAK, GetTextExtent(h, "one two").cx + 2);
  EXPECT_GE(wrapped.cy, 2 * line.cy - 1);
  EXPECT_LE(wrapped.cx, GetTextExtent(h, "one two").cx + 2);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(CanvasTest, PrefixUnderlinesTheNextCharacter) {
  HDC h = canvas.Handle();
  SelectObject(h, canvas.Font()->Handle());
  SetBkMode(h, TRANSPARENT);
  // Returns the lowest row with any paint, or -1 if there is none. It first clears the surface to
  // zero alpha, since ink from the previous call would count too. The background mode must be
  // transparent, or the filled text cell would hide the difference.
  auto lowestInk = [&](const char* text, UINT format) {
    cairo_t* cr = cairo_create(dc.Surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    RECT r = Rect(0, 0, 60, 40);
    DrawText(h, text, -1, &r, format);
    int lowest = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
        if (Pixel(x, y) >> 24) lowest = y;
    return lowest;
  };
  int plain = lowestInk("W", 0);
  EXPECT_GT(lowestInk("&W", 0), plain) << "the underline lies below the letter";
  EXPECT_EQ(lowestInk("&W", DT_HIDEPREFIX), plain);
}

// A canvas with no handle must raise instead of drawing nowhere; FAIL is reached only when no
// exception comes.
TEST(TCanvasTest, APlainCanvasWithoutHandleCannotDraw) {
  TCanvas canvas;
  try {
    canvas.FillRect(Rect(0, 0, 1, 1));
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Canvas does not allow drawing");
  }
}

TEST(TBitmapTest, CanvasDrawsOnTheBitmapAndTheBitmapDrawsOnOthers) {
  TBitmap bitmap;
  bitmap.SetSize(8, 6);
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FillRect(Rect(0, 0, 8, 6));
  bitmap.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(bitmap.Image().At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(bitmap.Image().At(7, 5), 0xFF0000FFu);

  bitmap.SetSize(10, 6);
  EXPECT_EQ(bitmap.Image().At(1, 1), 0xFFFF0000u) << "resizing keeps the pixels";
  EXPECT_EQ(bitmap.Image().At(9, 1), 0xFF000000u) << "new pixels are black";
  // Column 9 did not exist before the resize, so this write shows that the canvas draws on the
  // enlarged image.
  bitmap.Canvas()->SetPixels(9, 1, clWhite);
  EXPECT_EQ(bitmap.Image().At(9, 1), 0xFFFFFFFFu) << "the canvas follows the new size";

  TRecordingDC dc(30, 30);
  TCanvas target;
  target.SetHandle(dc.Handle());
  target.Draw(3, 4, &bitmap);
  // The log gives width and height, not corners: 22 - 10 = 12. The stretched copy starts at row
  // 10, so it leaves the two pixels checked below, in rows 5 and 9, to the plain copy.
  target.StretchDraw(Rect(0, 10, 20, 22), &bitmap);
  EXPECT_EQ(dc.Calls(),
            (std::vector<String>{"BitBlt(3,4,10,6,0,0)", "StretchBlt(0,10,20,12,0,0,10,6)"}));
  EXPECT_EQ(PixelOf(dc.Surface(), 3 + 1, 4 + 1), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(dc.Surface(), 3 + 5, 4 + 5), 0xFF0000FFu);
}

TEST(TBitmapTest, BmpFilesRoundTrip) {
  TBitmap bitmap;
  TRasterImage image(5, 3, 0xFF102030u);
  // Two different corner pixels make a flipped or mirrored image show up in the comparison.
  image.At(4, 0) = 0xFFFFFFFFu;
  image.At(0, 2) = 0xFF000000u;
  bitmap.SetImage(image);
  TStringStream stream;
  bitmap.SaveToStream(&stream);
  EXPECT_EQ(stream.DataString().substr(0, 2), "BM");
  // File header 14, info header 40, then 3 rows of 5 * 3 = 15 bytes, each padded to 16.
  EXPECT_EQ(stream.DataString().size(), 14u + 40u + 3u * 16u);
  // Saving leaves the position at the end, so it is set back before reading.
  stream.SetPosition(0);
  TBitmap read;
  read.LoadFromStream(&stream);
  EXPECT_EQ(read.Image().Pixels, image.Pixels);
  TStringStream junk("no picture");
  EXPECT_THROW(read.LoadFromStream(&junk), EInvalidGraphic);
}

}  // namespace
