/*
 * Checks the conversions between numbers and text, mostly through tables of inputs and expected
 * results. Formatting and parsing read global settings such as DecimalSeparator and
 * CurrencyFormat, so the fixture loads the "C" settings before each test and puts the former ones
 * back afterwards; a test may therefore change them freely. Bad text shows in three ways: the
 * plain functions raise EConvertError, the Try variants return false, and the Def variants return
 * the given default.
 */
#include "platform/rtl/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/locale_settings.h"

namespace {

class ConversionsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GetLocaleFormatSettings("C")); }
  void TearDown() override { RestoreFormatSettings(FSaved); }

 private:
  // Members are initialised before SetUp runs, so this holds the settings from before the switch
  // to "C".
  TFormatSettings FSaved = SaveFormatSettings();
};

TEST_F(ConversionsTest, IntToStrAndIntToHex) {
  EXPECT_EQ(IntToStr(0), "0");
  // Written as a subtraction because 2147483648 alone does not fit a 32-bit int, so the minus sign
  // would be applied to a wider type.
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(IntToStr(Int64{-9000000000}), "-9000000000");
  EXPECT_EQ(IntToStr(Word{65535}), "65535");
  EXPECT_EQ(IntToStr(Cardinal{4000000000u}), "4000000000");
  EXPECT_EQ(IntToStr(size_t{7}), "7");

  // The second argument is a minimum: short numbers are padded with zeros, long ones are never
  // cut. For negative numbers the width of the type decides, with 8 digits for 32 bits and 16 for
  // 64.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(-1, 1), "FFFFFFFF");
  EXPECT_EQ(IntToHex(Int64{-1}, 1), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(Word{0xB76C}, 4), "B76C");
}

TEST_F(ConversionsTest, StrToIntAcceptsTheClassLibrarySyntax) {
  struct TCase {
    const char* Text;
    Integer Expected;
  };
  // A dollar sign starts a hexadecimal number, which may use all 32 bits: $FFFFFFFF is the pattern
  // of -1. Decimal text has to stay within the signed range.
  for (const TCase& c : std::vector<TCase>{
           {"0", 0},
           {"42", 42},
           {"  42  ", 42},
           {"\t-17", -17},
           {"+5", 5},
           {"007", 7},
           {"$FF", 255},
           {"$ff", 255},
           {"-$10", -16},
           {"$B76C", 46956},
           {"2147483647", 2147483647},
           {"-2147483648", -2147483647 - 1},
           {"$FFFFFFFF", -1},
           {"$7FFFFFFF", 2147483647},
       }) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToInt(c.Text), c.Expected);
  }
}

TEST_F(ConversionsTest, StrToIntRaisesConvertErrorOnBadText) {
  // Blanks are allowed around a number but not within it or after its sign. $100000000 needs 33
  // bits, and the last entry is a digit outside ASCII.
  for (const char* text : {"", " ", "abc", "12a", "1 2", "1.5", "--1", "+-1", "- 1", "$", "$G",
                           "0x10", "2147483648", "-2147483649", "$100000000", "1e3", "١"}) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      // This records the failure without leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), String("'") + text + "' is not a valid integer value");
    }
  }
}

TEST_F(ConversionsTest, StrToInt64CoversSixtyFourBits) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<Int64>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
  EXPECT_EQ(StrToInt64(" 2147483648 "), Int64{2147483648});
  // Eight hex digits are a plain positive number here, 4294967295; it takes sixteen to reach -1,
  // and a seventeenth digit overflows.
  EXPECT_EQ(StrToInt64("$FFFFFFFF"), Int64{0xFFFFFFFF});
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_THROW(StrToInt64("$10000000000000000"), EConvertError);
}

TEST_F(ConversionsTest, DefaultsAndTryVariants) {
  EXPECT_EQ(StrToIntDef("12", -1), 12);
  EXPECT_EQ(StrToIntDef("x12", -1), -1);
  EXPECT_EQ(StrToInt64Def("", 99), 99);
  Integer value = 5;
  EXPECT_FALSE(TryStrToInt("nope", value));
  // A failed attempt leaves the variable as it was.
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(TryStrToInt("-3", value));
  EXPECT_EQ(value, -3);
}

TEST_F(ConversionsTest, FloatToStrGivesFifteenSignificantDigitsInGeneralFormat) {
  struct TCase {
    double Value;
    const char* Expected;
  };
  // Values are rounded to 15 significant digits first, so 0.1 + 0.2 gives 0.3 and 9999999999999999
  // becomes 1E16. From 1E15 up and below 0.0001 the exponent form is used. Negative zero loses its
  // sign.
  for (const TCase& c : std::vector<TCase>{
           {1.5, "1.5"},
           {1e20, "1E20"},
           {0.1, "0.1"},
           {100, "100"},
           {0, "0"},
           {-0.0, "0"},
           {-2.25, "-2.25"},
           {1.0 / 3, "0.333333333333333"},
           {2.0 / 3, "0.666666666666667"},
           {0.1 + 0.2, "0.3"},
           {123456789012345678.0, "1.23456789012346E17"},
           {999999999999999.0, "999999999999999"},
           {1e15, "1E15"},
           {9999999999999999.0, "1E16"},
           {0.0001, "0.0001"},
           {0.00001, "1E-5"},
           {-1.5e-10, "-1.5E-10"},
           {1.7976931348623157e308, "1.79769313486232E308"},
           {5e-324, "4.94065645841247E-324"},
           {std::numeric_limits<double>::quiet_NaN(), "NAN"},
           {std::numeric_limits<double>::infinity(), "INF"},
           {-std::numeric_limits<double>::infinity(), "-INF"},
       }) {
    SCOPED_TRACE(c.Expected);
    EXPECT_EQ(FloatToStr(c.Value), c.Expected);
  }
}

TEST_F(ConversionsTest, FloatToStrFFormats) {
  struct TCase {
    double Value;
    TFloatFormat Format;
    Integer Precision;
    Integer Digits;
    const char* Expected;
  };
  // Precision counts significant digits. Digits is the number of decimals in the fixed, number and
  // currency formats, but the minimum number of exponent digits in the others: 12345.6 at
  // precision 4 gives 1.235E4 with 0 and 1.235E04 with 2. A negative value that rounds to zero
  // drops its minus sign or brackets.
  for (const TCase& c : std::vector<TCase>{
           {1234.567, ffFixed, 15, 2, "1234.57"},
           {1234.567, ffFixed, 15, 0, "1235"},
           {0.125, ffFixed, 15, 2, "0.13"},  // an exact tie rounds away from zero
           {-0.125, ffFixed, 15, 2, "-0.13"},
           {1.005, ffFixed, 15, 2, "1.00"},  // really 1.00499999999999989...
           {0.5, ffFixed, 15, 0, "1"},
           {-0.001, ffFixed, 15, 2, "0.00"},
           {1e20, ffFixed, 15, 2, "1E20"},  // more integer digits than the precision
           {1234.567, ffNumber, 15, 2, "1,234.57"},
           {-1234567.0, ffNumber, 15, 0, "-1,234,567"},
           {123.0, ffNumber, 15, 1, "123.0"},
           {1234.5, ffExponent, 4, 2, "1.235E+03"},
           {0.000123, ffExponent, 3, 0, "1.23E-4"},
           {1.0, ffExponent, 1, 3, "1E+000"},
           {1234.567, ffGeneral, 4, 0, "1235"},
           {12345.6, ffGeneral, 4, 0, "1.235E4"},
           {12345.6, ffGeneral, 4, 2, "1.235E04"},
           {0.5, ffGeneral, 15, 0, "0.5"},
           {1234.5, ffCurrency, 15, 2, "$1,234.50"},
           {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
           {-0.001, ffCurrency, 15, 2, "$0.00"},
       }) {
    SCOPED_TRACE(c.Expected);
    EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits), c.Expected);
  }
}

TEST_F(ConversionsTest, CurrencyLayoutsFollowCurrencyFormatAndNegCurrFormat) {
  CurrencyString = "zł";
  // The position in the array is the value of the setting. Layouts 2 and 3 repeat 0 and 1 with a
  // space between symbol and number.
  const char* positive[] = {"zł1.50", "1.50zł", "zł 1.50", "1.50 zł"};
  for (Byte layout = 0; layout < 4; ++layout) {
    CurrencyFormat = layout;
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2), positive[layout]) << int{layout};
  }
  const char* negative[] = {"(zł1.50)", "-zł1.50",  "zł-1.50",   "zł1.50-",  "(1.50zł)", "-1.50zł",
                            "1.50-zł",  "1.50zł-",  "-1.50 zł",  "-zł 1.50", "1.50 zł-", "zł 1.50-",
                            "zł -1.50", "1.50- zł", "(zł 1.50)", "(1.50 zł)"};
  // CurrencyFormat is still 3 from the loop above, yet the negative layouts follow NegCurrFormat
  // alone. Those from 8 on have a space.
  for (Byte layout = 0; layout < 16; ++layout) {
    NegCurrFormat = layout;
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2), negative[layout]) << int{layout};
  }
}

TEST_F(ConversionsTest, StrToFloatHonoursDecimalSeparatorBothWays) {
  DecimalSeparator = ',';
  EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
  // The dot is not accepted as a second choice: only the current separator counts.
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
  EXPECT_EQ(FloatToStr(1.5), "1,5");

  DecimalSeparator = '.';
  EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
  EXPECT_THROW(StrToFloat("1,5"), EConvertError);
  EXPECT_EQ(FloatToStr(1.5), "1.5");
}

TEST_F(ConversionsTest, StrToFloatAcceptsSignExponentAndBlanks) {
  struct TCase {
    const char* Text;
    double Expected;
  };
  // Digits may be missing on one side of the separator, but not on both; a lone dot is among the
  // bad texts of the next test.
  for (const TCase& c : std::vector<TCase>{
           {"0", 0},
           {" 1.5 ", 1.5},
           {"-2", -2},
           {"+3.25", 3.25},
           {"1e3", 1000},
           {"1.5E-2", 0.015},
           {"2e+2", 200},
           {".5", 0.5},
           {"5.", 5},
           {"0.1", 0.1},
       }) {
    SCOPED_TRACE(c.Text);
    EXPECT_DOUBLE_EQ(StrToFloat(c.Text), c.Expected);
  }
}

TEST_F(ConversionsTest, StrToFloatRaisesConvertErrorOnBadText) {
  // INF and NAN are refused although FloatToStr writes them, and so is a thousand separator. 1e999
  // is too large for a double and raises instead of becoming infinity.
  for (const char* text : {"", "  ", "abc", "1.5x", "1,000.5", "e5", "1e", "1e+", "--1", ".", "-",
                           "1.2.3", "INF", "NAN", "0x10", "1e999"}) {
    SCOPED_TRACE(text);
    try {
      StrToFloat(text);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), String("'") + text + "' is not a valid floating point value");
    }
  }
  Extended value = 7;
  EXPECT_FALSE(TextToFloat("x", value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(StrToFloatDef("x", 2.5), 2.5);
}

TEST_F(ConversionsTest, FloatTextRoundTripsThroughTheLocaleSeparator) {
  DecimalSeparator = ',';
  for (double value : {0.1, -1234.5678, 1e-7, 6.02214076e23}) {
    SCOPED_TRACE(value);
    // Text of 15 digits cannot always give back the same double, so a small relative error is
    // allowed; fabs keeps the bound positive for negative values.
    EXPECT_NEAR(StrToFloat(FloatToStr(value)), value, std::fabs(value) * 1e-14);
  }
}

TEST_F(ConversionsTest, FormatFloatPictures) {
  struct TCase {
    const char* Picture;
    double Value;
    const char* Expected;
  };
  // A 0 in a picture forces a digit, a # shows one only where needed. Sections parted by
  // semicolons serve positive, negative and zero values: -5 takes the second and loses its minus
  // sign, and 0.001 takes the third because it rounds to 0.00. Rounding comes before grouping, so
  // 999.5 becomes 1,000. An empty picture gives the general format.
  for (const TCase& c : std::vector<TCase>{
           {"0.00", 3.14159, "3.14"},
           {"0.00", 2.005, "2.00"},
           {"#,##0.00", 1234567.891, "1,234,567.89"},
           {"#,##0", 999.5, "1,000"},
           {"0.###", 1.5, "1.5"},
           {"0.###", 2.0, "2"},
           {"0.0##", 2.0, "2.0"},
           {"000", 7, "007"},
           {"#.##", 0.5, ".5"},
           {"0.00E+00", 12345, "1.23E+04"},
           {"0.0E-0", 0.00012, "1.2E-4"},
           {"0.00", -5, "-5.00"},
           {"0.00;(0.00)", -5, "(5.00)"},
           {"0.00;(0.00);'zero'", 0, "zero"},
           {"0.00;(0.00);'zero'", 0.001, "zero"},
           {"$#,##0.00", -5, "-$5.00"},
           {"0.0 'kg'", 2.25, "2.3 kg"},
           {"\"Total: \"0", 12, "Total: 12"},
           {"", 1.5, "1.5"},
       }) {
    SCOPED_TRACE(c.Picture);
    EXPECT_EQ(FormatFloat(c.Picture, c.Value), c.Expected);
  }
}

TEST_F(ConversionsTest, FormatFloatUsesTheLocaleSeparators) {
  // The comma and dot in a picture only mark the places of the separators; the characters written
  // come from these settings.
  DecimalSeparator = ',';
  ThousandSeparator = ' ';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1 234,50");
}

}  // namespace
