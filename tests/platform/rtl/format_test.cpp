/*
 * Compares the output of Format with tables of format string, arguments and expected text. The
 * fixture saves the global format settings, puts them into a known state before each test and
 * writes the saved ones back afterwards, so a test may assign separators and currency globals
 * directly. The table tests share one helper; the error tests call Format themselves and look at
 * the EConvertError it raises.
 */
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/locale_settings.h"

namespace {

// Every case starts from the English defaults, whatever the machine's locale.
class FormatTest : public testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test body, so no case runs on half-set
  // defaults.
  void SetUp() override { ASSERT_TRUE(GetLocaleFormatSettings("C")); }
  void TearDown() override { RestoreFormatSettings(FSaved); }

 private:
  // Initialized while the fixture is constructed, before SetUp changes the globals, so it holds
  // the settings from before the test.
  TFormatSettings FSaved = SaveFormatSettings();
};

struct TFormatCase {
  const char* Fmt;
  std::vector<TVarRec> Args;
  const char* Expected;
};

void ExpectFormats(const std::vector<TFormatCase>& cases) {
  for (const TFormatCase& c : cases) {
    SCOPED_TRACE(c.Fmt);
    EXPECT_EQ(Format(c.Fmt, c.Args), c.Expected);
  }
}

// Precision is a minimum digit count that leaves out the sign: -7 with "%6.3d" becomes "-007",
// then two blanks fill the width. A star takes its width from the argument before the value, and a
// negative one aligns left. Hex width follows the argument's type, so -1 gives 8 digits as an int
// and 16 as an Int64.
TEST_F(FormatTest, Integers) {
  ExpectFormats({
      {"%d", {42}, "42"},
      {"%d", {-42}, "-42"},
      {"%5d|", {42}, "   42|"},
      {"%-5d|", {42}, "42   |"},
      {"%2d", {12345}, "12345"},
      {"%.3d", {7}, "007"},
      {"%.3d", {-7}, "-007"},
      {"%6.3d", {-7}, "  -007"},
      {"%*d", {5, 42}, "   42"},
      {"%-*d|", {4, 1}, "1   |"},
      {"%*d|", {-4, 1}, "1   |"},
      {"%0:d", {0}, "0"},
      {"%d", {Int64{1} << 40}, "1099511627776"},
      {"%d", {-2147483647 - 1}, "-2147483648"},
      {"%u", {-1}, "4294967295"},
      {"%u", {4000000000u}, "4000000000"},
      {"%x", {255}, "FF"},
      {"%X", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {Int64{-1}}, "FFFFFFFFFFFFFFFF"},
      {"%d", {Byte{200}}, "200"},
      {"%d", {Word{65535}}, "65535"},
  });
}

// For text, precision cuts and width pads afterwards: "%4.2s" turns "abc" into "ab", then adds two
// blanks. A null char pointer formats as empty text.
TEST_F(FormatTest, TextsAndCharacters) {
  String name = "Button1";
  ExpectFormats({
      {"%s", {"abc"}, "abc"},
      {"%s", {name}, "Button1"},
      {"%5s|", {"abc"}, "  abc|"},
      {"%-5s|", {"abc"}, "abc  |"},
      {"%.2s", {"abc"}, "ab"},
      {"%.5s", {"abc"}, "abc"},
      {"%4.2s|", {"abc"}, "  ab|"},
      {"%s", {'x'}, "x"},
      {"%s", {""}, ""},
      {"[%s]", {static_cast<const char*>(nullptr)}, "[]"},
      {"%s=%s", {"a", "b"}, "a=b"},
  });
}

TEST_F(FormatTest, IndexesPickArgumentsAndLaterSpecifiersContinueAfterThem) {
  ExpectFormats({
      {"%1:s %0:s", {"a", "b"}, "b a"},
      {"%1:s %s", {"a", "b", "c"}, "b c"},
      {"%0:s%0:s%0:s", {"ab"}, "ababab"},
      {"%1:-4s|%0:3d", {7, "x"}, "x   |  7"},
  });
}

TEST_F(FormatTest, PercentSignAndPlainText) {
  ExpectFormats({
      {"100%%", {}, "100%"},
      {"%%d", {}, "%d"},
      {"no specifiers", {}, "no specifiers"},
      {"%d%%", {50}, "50%"},
  });
}

// Halves round away from zero (2.5 to 3, 0.25 to 0.3), and a value that rounds to zero loses its
// minus sign. Precision means decimals for %f but significant digits for %e, so "%.3e" shows two
// decimals.
TEST_F(FormatTest, Floats) {
  ExpectFormats({
      {"%f", {1.5}, "1.50"},
      {"%.0f", {2.5}, "3"},
      {"%.1f", {0.25}, "0.3"},
      {"%.2f", {-0.001}, "0.00"},
      {"%8.3f|", {3.14159}, "   3.142|"},
      {"%g", {1.5}, "1.5"},
      {"%g", {0.1}, "0.1"},
      {"%g", {1.0 / 3}, "0.333333333333333"},
      {"%.3g", {1234.5}, "1.23E003"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-1234.5}, "-1.23E+003"},
      {"%.3e", {0.0}, "0.00E+000"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {999.5}, "1,000"},
      {"%m", {1234.5}, "$1,234.50"},
      {"%m", {-1234.5}, "($1,234.50)"},
      {"%.0m", {12.0}, "$12"},
      {"%f", {1.0f}, "1.00"},
  });
}

TEST_F(FormatTest, FloatsUseTheLocaleSeparatorsAndCurrency) {
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  CurrencyString = "zł";
  CurrencyFormat = 3;
  NegCurrFormat = 8;
  // Applies to %m without a precision, so 1234.56 shows one decimal, while %n below still shows
  // two.
  CurrencyDecimals = 1;
  ExpectFormats({
      {"%.2f", {1.5}, "1,50"},
      {"%g", {0.25}, "0,25"},
      {"%n", {1234.5}, "1.234,50"},
      {"%m", {1234.56}, "1.234,6 zł"},
      {"%m", {-2.0}, "-2,0 zł"},
      {"%.3e", {1.5}, "1,50E+000"},
  });
}

TEST_F(FormatTest, PointersAreFixedWidthHex) {
  const void* pointer = reinterpret_cast<const void*>(uintptr_t{0x1234ABCD});
  // Two hex digits per byte: the value fills eight, so a 64-bit build expects eight leading zeros
  // and a 32-bit build none.
  EXPECT_EQ(Format("%p", {pointer}), String(sizeof(void*) * 2 - 8, '0') + "1234ABCD");
  EXPECT_EQ(Format("%p", {nullptr}), String(sizeof(void*) * 2, '0'));
}

// Kinds are not converted into each other: an integer fails for %f and a bool for %d. An unknown
// letter, or a specifier that ends before its letter, raises the same error.
TEST_F(FormatTest, ArgumentOfTheWrongKindRaisesConvertError) {
  struct TBadCase {
    const char* Fmt;
    std::vector<TVarRec> Args;
  };
  std::vector<TBadCase> cases = {
      {"%d", {"abc"}},     {"%s", {1}},     {"%f", {1}}, {"%d", {1.5}},     {"%x", {'c'}},
      {"%d", {true}},      {"%s", {false}}, {"%p", {1}}, {"%*d", {"5", 1}}, {"%z", {1}},
      {"trailing %", {1}}, {"%5", {1}},     {"%-", {1}}, {"%.2", {1.0}},
  };
  for (const TBadCase& c : cases) {
    SCOPED_TRACE(c.Fmt);
    try {
      Format(c.Fmt, c.Args);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(),
                String("Format '") + c.Fmt + "' invalid or incompatible with argument");
    }
  }
}

TEST_F(FormatTest, MissingArgumentRaisesConvertError) {
  EXPECT_THROW(Format("%d", {}), EConvertError);
  // The star uses up the 5, which leaves no argument for the value itself.
  EXPECT_THROW(Format("%*d", {5}), EConvertError);
  EXPECT_THROW(Format("%2:s", {"a", "b"}), EConvertError);
  try {
    Format("%d %d", {1});
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "No argument for format '%d %d'");
  }
}

TEST_F(FormatTest, UnusedArgumentsAreIgnored) {
  // The surplus "x" would be the wrong kind for %d, but no specifier reaches it.
  EXPECT_EQ(Format("%d", {1, 2, "x"}), "1");
}

TEST_F(FormatTest, TextArgumentsMayBeTemporaries) {
  String a = "left";
  EXPECT_EQ(Format("%s|%s", {a + "-" + a, String("right")}), "left-left|right");
}

}  // namespace
