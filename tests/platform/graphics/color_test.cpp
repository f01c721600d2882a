/*
 * Checks how colours and cursors turn into text and back, and how system colours resolve to RGB
 * values. Identifiers are read in any case and written in one fixed spelling, and values without a
 * name are written as numbers, hex for colours and decimal for cursors. The lookup functions
 * report failure by returning false, while the StringTo functions raise EConvertError. The same
 * converters are also reached through the type information, which is how a property such as the
 * font's colour gets its names.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/graphics/color.h"
#include "platform/graphics/cursor.h"
#include "platform/graphics/font.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/typinfo.h"

namespace {

// Each row is read in its given spelling and must be written in the listed one, first through the
// lookup pair and then through the string functions.
TEST(ColorIdentTest, IdentifiersReadInAnyCaseAndWriteInTheirOwn) {
  struct Case {
    const char* Text;
    TColor Color;
    const char* Written;
  };
  const Case Cases[] = {
      {"clRed", clRed, "clRed"},
      {"clred", clRed, "clRed"},
      {"CLBTNFACE", clBtnFace, "clBtnFace"},
      {"clHighLightText", clHighlightText, "clHighlightText"},
      {"clHighLight", clHighlight, "clHighlight"},
      {"cl3DDkShadow", cl3DDkShadow, "cl3DDkShadow"},
      {"clInfoBk", clInfoBk, "clInfoBk"},
      {"clNone", clNone, "clNone"},
      {"clDefault", clDefault, "clDefault"},
      {"clNavy", clNavy, "clNavy"},
  };
  for (const Case& c : Cases) {
    Longint color = 0;
    ASSERT_TRUE(IdentToColor(c.Text, color)) << c.Text;
    EXPECT_EQ(color, c.Color) << c.Text;
    String ident;
    ASSERT_TRUE(ColorToIdent(color, ident)) << c.Text;
    EXPECT_EQ(ident, c.Written);
    EXPECT_EQ(StringToColor(c.Text), c.Color);
    EXPECT_EQ(ColorToString(c.Color), c.Written);
  }
}

// A failed lookup must leave the output variable alone, which the preset "unchanged" and 7 prove.
TEST(ColorIdentTest, ColorsWithoutIdentifierHaveNone) {
  String ident = "unchanged";
  EXPECT_FALSE(ColorToIdent(0x123456, ident));
  EXPECT_EQ(ident, "unchanged");
  EXPECT_EQ(ColorToString(static_cast<TColor>(0x123456)), "$00123456");
  EXPECT_EQ(ColorToString(static_cast<TColor>(0x80000063)), "$80000063");
  Longint color = 7;
  EXPECT_FALSE(IdentToColor("clRedish", color));
  EXPECT_FALSE(IdentToColor("", color));
  EXPECT_EQ(color, 7);
}

TEST(ColorIdentTest, NumbersConvertAndOtherTextsRaise) {
  // Red is the lowest byte of a colour, so 255 is pure red and $00FF0000 is pure blue.
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_EQ(StringToColor("$00FF0000"), clBlue);
  // System colours have the top bit set and are negative as signed numbers: -2147483648 + 15 is
  // clBtnFace.
  EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
  EXPECT_THROW(StringToColor("reddish"), EConvertError);
  EXPECT_THROW(StringToColor(""), EConvertError);
}

// Requires 43 names, each of which converts to a value and back to itself. The set of values must
// be as large as the list, so no two listed names may share a colour.
TEST(ColorIdentTest, GetColorValuesNamesEveryIdentifierOnce) {
  std::vector<String> names;
  GetColorValues([&](const String& name) { names.push_back(name); });
  EXPECT_EQ(names.size(), 16u + 25u + 2u);
  std::set<Longint> colors;
  for (const String& name : names) {
    Longint color = 0;
    ASSERT_TRUE(IdentToColor(name, color)) << name;
    colors.insert(color);
    String back;
    ASSERT_TRUE(ColorToIdent(color, back));
    EXPECT_EQ(back, name);
  }
  EXPECT_EQ(colors.size(), names.size());
}

TEST(ColorIdentTest, ReflectionSeesTColorAsIntegerWithIdentifiers) {
  const TPropInfo* prop = GetPropInfo(TFont::StaticClass(), "Color");
  ASSERT_NE(prop, nullptr);
  ASSERT_EQ(prop->Kind(), tkInteger);
  EXPECT_EQ(prop->PropType->Name, "TColor");
  // Tested before use, because the next lines call through this pointer.
  ASSERT_NE(prop->PropType->IntToIdent, nullptr);
  String ident;
  EXPECT_TRUE(prop->PropType->IntToIdent(clBtnFace, ident));
  EXPECT_EQ(ident, "clBtnFace");
  Int64 value = 0;
  EXPECT_TRUE(prop->PropType->IdentToInt("clwindowtext", value));
  EXPECT_EQ(value, clWindowText);

  TFont font;
  // Writes through the property and reads back both ways, so the setter and the getter of the
  // reflection are checked against the font itself.
  SetOrdProp(&font, prop, clBtnFace);
  EXPECT_EQ(font.Color(), clBtnFace);
  EXPECT_EQ(GetOrdProp(&font, prop), clBtnFace);
}

TEST(ColorToRGBTest, SystemColorsFollowTheClassicScheme) {
  struct Case {
    TColor Color;
    Longint Rgb;
  };
  // Values have blue in the high byte: clHighlight 0x800000 is blue 128, the same as RGB(0, 0,
  // 128) below. Colours that are not system colours pass through unchanged.
  const Case Cases[] = {
      {clBtnFace, 0xC0C0C0},       {clHighlight, 0x800000},
      {clHighlightText, 0xFFFFFF}, {clWindow, 0xFFFFFF},
      {clWindowText, 0x000000},    {clBtnShadow, 0x808080},
      {clBtnHighlight, 0xFFFFFF},  {clGrayText, 0x808080},
      {clActiveCaption, 0x800000}, {clInfoBk, 0xE1FFFF},
      {clRed, 0x0000FF},           {static_cast<TColor>(0x123456), 0x123456},
  };
  for (const Case& c : Cases) EXPECT_EQ(ColorToRGB(c.Color), c.Rgb) << ColorToString(c.Color);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  // An index outside the system colours gives 0 and no error.
  EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(CursorIdentTest, IdentifiersBothWays) {
  EXPECT_EQ(CursorToString(crHourGlass), "crHourGlass");
  // A cursor without a name is written as a plain decimal number, and a number is accepted back as
  // text, as "-2" shows.
  EXPECT_EQ(CursorToString(static_cast<TCursor>(5)), "5");
  EXPECT_EQ(StringToCursor("crhourglass"), crHourGlass);
  EXPECT_EQ(StringToCursor("-2"), crArrow);
  EXPECT_EQ(crHourGlass, -11);
  EXPECT_THROW(StringToCursor("crNothing"), EConvertError);
  const TTypeInfo* info = TypeInfo<TCursor>();
  EXPECT_EQ(info->Kind, tkInteger);
  Int64 value = 0;
  EXPECT_TRUE(info->IdentToInt("crDefault", value));
  EXPECT_EQ(value, 0);
}

}  // namespace
