/*
 * Checks a font object from four sides: its published properties, the link between its size and
 * its height, its change events, and the system font handle it makes on demand. Most tests build a
 * fresh TFont, set properties through its setters and compare what the getters, or GetObject on
 * the handle, report. Order matters in the handle tests: a handle describes the properties as they
 * stood when it was asked for, and a later change leads to a new one.
 */
#include <gtest/gtest.h>

#include "platform/graphics/font.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/typinfo.h"

namespace {

TEST(TFontTest, SortedPropertyListFollowsTheSystemsOrder) {
  std::vector<String> names;
  // The whole list is compared, so publishing another property on the font fails here until its
  // name is added in its sorted place.
  for (const TPropInfo* prop : GetSortedPropList(TFont::StaticClass())) names.push_back(prop->Name);
  EXPECT_EQ(names,
            (std::vector<String>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
}

TEST(TFontTest, DefaultsAreMsSansSerifEightPoints) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Size(), 8);
  // Eight points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus
  // sign marks a character height rather than a cell height.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_EQ(font.Pitch(), fpDefault);
  EXPECT_TRUE(font.Style().Empty());
}

TEST(TFontTest, SizeAndHeightAreOneValue) {
  struct Case {
    Integer PixelsPerInch;
    Integer Size;
    Integer Height;
  };
  // Height is minus Size * PixelsPerInch / 72, rounded: 10 points at 96 give 13.33 and so -13, and
  // 8 points at 120 give the same.
  const Case SizeToHeight[] = {{96, 8, -11}, {96, 9, -12},  {96, 10, -13}, {96, 12, -16},
                               {96, 0, 0},   {120, 8, -13}, {96, -12, 16}};
  for (const Case& c : SizeToHeight) {
    TFont font;
    font.PixelsPerInch = c.PixelsPerInch;
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << "size " << c.Size << " at " << c.PixelsPerInch;
  }
  // The way back is lossy, and halves round away from zero: -14 gives 10.5 and reads as 11, while
  // -10 gives 7.5 and reads as 8, just as -11 does.
  const Case HeightToSize[] = {{96, 8, -11},  {96, 10, -13}, {96, 11, -14},
                               {96, 12, -16}, {96, -12, 16}, {96, 8, -10}};
  for (const Case& c : HeightToSize) {
    TFont font;
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << "height " << c.Height;
  }
}

TEST(TFontTest, SizeIsNotStoredButHeightIs) {
  TFont font;
  const TPropInfo* size = GetPropInfo(&font, "Size");
  const TPropInfo* height = GetPropInfo(&font, "Height");
  ASSERT_TRUE(size && height);
  // IsStored is optional, so it must be known to be set before it is called; Height has none.
  ASSERT_TRUE(size->IsStored);
  EXPECT_FALSE(size->IsStored(&font));
  EXPECT_FALSE(height->IsStored);
}

TEST(TFontTest, ChangesFireOnChangeOnceAndOnlyForRealChanges) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  };
  font.SetSize(8);
  font.SetName("MS Sans Serif");
  EXPECT_EQ(changes, 0);
  font.SetSize(10);
  font.SetColor(clRed);
  font.SetStyle({fsBold});
  EXPECT_EQ(changes, 3);

  TFont other;
  other.SetName("Arial");
  other.SetCharset(GREEK_CHARSET);
  // Name, character set, height, colour and style all differ from the source here, yet the whole
  // copy counts as one change.
  font.Assign(&other);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(font.Name(), "Arial");
  EXPECT_EQ(font.Charset(), GREEK_CHARSET);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Color(), clWindowText);
}

TEST(TFontTest, HandleDescribesTheFontAndIsRemadeAfterAChange) {
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-13);
  font.SetCharset(BALTIC_CHARSET);
  font.SetStyle({fsBold, fsItalic});
  HFONT first = font.Handle();
  EXPECT_EQ(font.Handle(), first);
  LOGFONT lf;
  ASSERT_EQ(GetObject(first, sizeof(lf), &lf), int(sizeof(lf)));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfCharSet, BALTIC_CHARSET);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);

  // Any handle fetched before this call is dead after it, so callers must ask for Handle again
  // instead of keeping the old one.
  font.SetCharset(GREEK_CHARSET);
  EXPECT_EQ(GetObjectType(first), 0u) << "the old handle is freed";
  ASSERT_EQ(GetObject(font.Handle(), sizeof(lf), &lf), int(sizeof(lf)));
  EXPECT_EQ(lf.lfCharSet, GREEK_CHARSET);
}

// As a program switches a control's script: read the font's description,
// change its character set, make a font from it and give it to the control.
TEST(TFontTest, SetHandleTakesTheDescriptionButKeepsTheColor) {
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-11);
  font.SetColor(clMaroon);
  LOGFONT lf;
  GetObject(font.Handle(), sizeof(lf), &lf);
  lf.lfCharSet = RUSSIAN_CHARSET;
  lf.lfUnderline = 1;
  HFONT created = CreateFontIndirect(lf);
  int changes = 0;
  // Hooked up only now, so that the setters above are not counted.
  font.OnChange = [&](TObject*) { ++changes; };
  font.SetHandle(created);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.Charset(), RUSSIAN_CHARSET);
  EXPECT_EQ(font.Name(), "Arial");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Style(), TFontStyles({fsUnderline}));
  // A LOGFONT has no colour field, so the colour survives only because SetHandle leaves it alone.
  EXPECT_EQ(font.Color(), clMaroon);
  EXPECT_EQ(font.Handle(), created);
}

TEST(TFontTest, CharsetPropertyHasCharsetIdentifiers) {
  const TPropInfo* prop = GetPropInfo(TFont::StaticClass(), "Charset");
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->Kind(), tkInteger);
  EXPECT_EQ(prop->PropType->Name, "TFontCharset");
  String ident;
  ASSERT_TRUE(prop->PropType->IntToIdent(204, ident));
  EXPECT_EQ(ident, "RUSSIAN_CHARSET");
  TFont font;
  SetOrdProp(&font, prop, 161);
  EXPECT_EQ(font.Charset(), GREEK_CHARSET);
}

}  // namespace
