// Sections: integers to text; text to integers; float digits and rounding;
// float to text; FormatFloat pictures; text to float.

#include "platform/rtl/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/locale_settings.h"

// ---- Integers to text ------------------------------------------------------

String IntToStr(Integer Value) {
  return std::to_string(Value);
}

String IntToStr(Int64 Value) {
  return std::to_string(Value);
}

namespace {

// Takes four bits at a time from the low end and puts each digit in front. The loop runs once even
// for zero, which gives "0". minimumDigits pads but does not cut: 255 with 4 gives "00FF".
String HexDigits(uint64_t value, Integer minimumDigits) {
  static const char kHex[] = "0123456789ABCDEF";
  String digits;
  do {
    digits.insert(digits.begin(), kHex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<Integer>(digits.size()) < minimumDigits)
    digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
  return digits;
}

}  // namespace

String IntToHex(Integer Value, Integer Digits) {
  // Going through uint32_t keeps the sign from spreading into 64 bits: -1 gives "FFFFFFFF" and not
  // sixteen digits.
  return HexDigits(static_cast<uint32_t>(Value), Digits);
}

String IntToHex(Int64 Value, Integer Digits) {
  return HexDigits(static_cast<uint64_t>(Value), Digits);
}

// ---- Text to integers ------------------------------------------------------

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads the integer syntax into a magnitude and sign; Bits is 32 or 64.
bool ParseInteger(const String& text, int bits, Int64& value) {
  size_t i = 0;
  size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < n && text[i] == '$';
  if (hex) ++i;
  size_t firstDigit = i;
  uint64_t magnitude = 0;
  const uint64_t hexLimit = bits == 32 ? 0xFFFFFFFFull : std::numeric_limits<uint64_t>::max();
  // A minus sign allows one more, since the lowest value has a magnitude one above the highest:
  // decimal 2147483648 fits 32 bits only after '-'.
  const uint64_t decimalLimit =
      (bits == 32 ? uint64_t{0x7FFFFFFF} : uint64_t{INT64_MAX}) + (negative ? 1 : 0);
  for (; i < n; ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      break;
    }
    unsigned base = hex ? 16 : 10;
    uint64_t limit = hex ? hexLimit : decimalLimit;
    // Tests magnitude * base + digit against the limit without computing it, as the product could
    // wrap. For "2147483648" in 32 bits the last step compares 214748364 with (2147483647 - 8) /
    // 10 = 214748363 and refuses.
    if (magnitude > (limit - digit) / base) return false;
    magnitude = magnitude * base + digit;
  }
  // Empty text, a lone sign and a lone '$' end here.
  if (i == firstDigit) return false;
  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) return false;
  if (hex) {
    // Hex gives the bit pattern, so "$FFFFFFFF" is -1 as a 32-bit number.
    Int64 pattern = bits == 32 ? static_cast<Int64>(static_cast<int32_t>(magnitude))
                               : static_cast<Int64>(magnitude);
    // The subtraction is unsigned, where wrapping is defined, so the lowest value can be negated
    // too. For 32 bits the result is narrowed again: "-$80000000" gives 2147483648 here and
    // -2147483648 after the next line.
    value = negative ? static_cast<Int64>(0ull - static_cast<uint64_t>(pattern)) : pattern;
    if (bits == 32) value = static_cast<int32_t>(value);
  } else {
    // The magnitude of the lowest Int64 does not fit a positive Int64; subtracting it from zero as
    // unsigned still gives the right bit pattern.
    value = negative ? static_cast<Int64>(0ull - magnitude) : static_cast<Int64>(magnitude);
  }
  return true;
}

}  // namespace

bool TryStrToInt(const String& S, Integer& Value) {
  Int64 wide;
  // Value is written only once the whole text has parsed, so a failed call leaves the caller's
  // variable as it was.
  if (!ParseInteger(S, 32, wide)) return false;
  Value = static_cast<Integer>(wide);
  return true;
}

bool TryStrToInt64(const String& S, Int64& Value) {
  return ParseInteger(S, 64, Value);
}

Integer StrToInt(const String& S) {
  Integer value;
  if (!TryStrToInt(S, value)) throw EConvertError(Format(SInvalidInteger, {S}));
  return value;
}

Int64 StrToInt64(const String& S) {
  Int64 value;
  if (!TryStrToInt64(S, value)) throw EConvertError(Format(SInvalidInteger, {S}));
  return value;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer value;
  // A number out of range gives Default as well, just like malformed text.
  return TryStrToInt(S, value) ? value : Default;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
  Int64 value;
  return TryStrToInt64(S, value) ? value : Default;
}

// ---- Float digits and rounding ---------------------------------------------

namespace {

// FloatToStrF clamps its precision and decimals to this, and FormatFloat takes no more significant
// digits than this from a value.
constexpr int kMaxPrecision = 18;

// A finite value as 0.Digits x 10^Exponent, without trailing zeros; zero
// has no digits.
struct TDecimal {
  bool Negative = false;
  // Where the decimal point falls relative to Digits: 123.45 is "12345" with 3, and 0.05 is "5"
  // with -1.
  int Exponent = 0;
  String Digits;
};

// Rounds half away from zero to at most Precision significant digits and at
// most Decimals digits after the decimal point. Rounding works on the exact
// expansion of the double, so 0.125 has a real tie and 1.005 (really
// 1.00499999...) has none.
TDecimal ToDecimal(double value, int precision, int decimals) {
  TDecimal result;
  // Negative zero also compares equal to 0, so it comes back without a sign.
  if (value == 0) return result;
  char buffer[820];
  // 767 digits after the first hold the exact value of any double.
  auto converted = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, 767);
  String mantissa;
  const char* p = buffer;
  for (; p < converted.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa += *p;
  // Scientific form has one digit before the point and TDecimal has none, hence the 1 added:
  // 1.25e-01 becomes "125" with exponent 0.
  int exponent = std::atoi(String(p + 1, static_cast<const char*>(converted.ptr)).c_str()) + 1;

  // exponent + decimals counts the digits down to the last decimal wanted: 123.456 to 2 decimals
  // keeps 3 + 2 = 5. A count of zero can still round up to a digit: 0.6 to no decimals keeps none,
  // sees '6' and becomes 1. Below zero the value is too small to reach the last place.
  int keep = std::min(precision, exponent + decimals);
  if (keep < 0) return result;
  if (keep < static_cast<int>(mantissa.size())) {
    bool roundUp = mantissa[static_cast<size_t>(keep)] >= '5';
    mantissa.resize(static_cast<size_t>(keep));
    if (roundUp) {
      int i = keep - 1;
      // Carries through nines. 9.99 to 1 decimal keeps "99", which turns into "00"; the '1' put in
      // front and the raised exponent then make it 10.
      while (i >= 0 && mantissa[static_cast<size_t>(i)] == '9')
        mantissa[static_cast<size_t>(i--)] = '0';
      if (i < 0) {
        mantissa.insert(mantissa.begin(), '1');
        ++exponent;
      } else {
        ++mantissa[static_cast<size_t>(i)];
      }
    }
  }
  size_t last = mantissa.find_last_not_of('0');
  // Nothing but zeros is left, so the untouched result stands for zero without a sign: -0.004 to 2
  // decimals loses its minus here.
  if (last == String::npos) return result;
  mantissa.resize(last + 1);
  result.Negative = value < 0;
  result.Exponent = exponent;
  result.Digits = std::move(mantissa);
  return result;
}

// Reads '0' on both sides of the stored digits. That restores the trailing zeros ToDecimal strips
// and the zeros between the point and the first digit of a small number.
char DigitAt(const TDecimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.Digits.size())
             ? d.Digits[static_cast<size_t>(index)]
             : '0';
}

String ExponentText(int exponent, int minimumDigits, bool alwaysSigned) {
  String digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minimumDigits)
    digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
  if (exponent < 0) return "-" + digits;
  return alwaysSigned ? "+" + digits : digits;
}

String SpecialValueText(double value) {
  // NaN has to be tested first, because it fails the comparison below and would come out as "INF".
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// The integer part, grouped by ThousandSeparator when Grouped.
String IntegerPart(const TDecimal& d, bool grouped) {
  String digits;
  for (int i = 0; i < d.Exponent; ++i) digits += DigitAt(d, i);
  if (digits.empty()) digits = "0";
  if (grouped && ThousandSeparator != '\0') {
    // Works from the right so that earlier insertions do not shift later ones: "1234567" gets a
    // separator at 4, then at 1, giving 1,234,567. The test i > 0 keeps one from landing in front
    // of "123".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
      digits.insert(static_cast<size_t>(i), 1, ThousandSeparator);
  }
  return digits;
}

String FractionPart(const TDecimal& d, int decimals) {
  String digits;
  // For 0.05 with two decimals the indexes are -1 and 0, which read '0' and '5'.
  for (int i = 0; i < decimals; ++i) digits += DigitAt(d, d.Exponent + i);
  return digits;
}

// ---- Float to text ---------------------------------------------------------

String GeneralText(double value, int precision, int exponentDigits) {
  // The decimals limit is far beyond a double's exponent range, so precision alone decides the
  // rounding.
  TDecimal d = ToDecimal(value, precision, 9999);
  if (d.Digits.empty()) return "0";
  String text = d.Negative ? "-" : "";
  int count = static_cast<int>(d.Digits.size());
  // 0.0001 has exponent -3 and is written in full, while 0.00001 has -4 and becomes "1E-5". At the
  // other end, 1E15 has exponent 16 and passes a precision of 15.
  if (d.Exponent > precision || d.Exponent < -3) {
    text += d.Digits[0];
    if (count > 1) text += DecimalSeparator + d.Digits.substr(1);
    return text + "E" + ExponentText(d.Exponent - 1, exponentDigits, false);
  }
  text += IntegerPart(d, false);
  // The fraction takes just the digits that remain after the point: 123.45 has 5 - 3 = 2, 0.05 has
  // 1 + 1 = 2, and 1200 has none, as its two digits end before the point.
  if (count > d.Exponent) text += DecimalSeparator + FractionPart(d, count - d.Exponent);
  return text;
}

String ExponentFormatText(double value, int precision, int exponentDigits) {
  TDecimal d = ToDecimal(value, precision, 9999);
  String text = d.Negative ? "-" : "";
  text += DigitAt(d, 0);
  if (precision > 1) {
    text += DecimalSeparator;
    for (int i = 1; i < precision; ++i) text += DigitAt(d, i);
  }
  // Zero has no digits and an exponent of 0, so subtracting one would print it with exponent -1.
  int exponent = d.Digits.empty() ? 0 : d.Exponent - 1;
  return text + "E" + ExponentText(exponent, exponentDigits, true);
}

// Places CurrencyString around an unsigned amount by the layout numbers.
String CurrencyText(const String& amount, bool negative) {
  const String& c = CurrencyString;
  if (!negative) {
    // Layout 0 and any number without a case of its own share the default branch, here and in the
    // negative table below.
    switch (CurrencyFormat) {
      case 1:
        return amount + c;
      case 2:
        return c + " " + amount;
      case 3:
        return amount + " " + c;
      default:
        return c + amount;
    }
  }
  switch (NegCurrFormat) {
    case 1:
      return "-" + c + amount;
    case 2:
      return c + "-" + amount;
    case 3:
      return c + amount + "-";
    case 4:
      return "(" + amount + c + ")";
    case 5:
      return "-" + amount + c;
    case 6:
      return amount + "-" + c;
    case 7:
      return amount + c + "-";
    case 8:
      return "-" + amount + " " + c;
    case 9:
      return "-" + c + " " + amount;
    case 10:
      return amount + " " + c + "-";
    case 11:
      return c + " " + amount + "-";
    case 12:
      return c + " -" + amount;
    case 13:
      return amount + "- " + c;
    case 14:
      return "(" + c + " " + amount + ")";
    case 15:
      return "(" + amount + " " + c + ")";
    default:
      return "(" + c + amount + ")";
  }
}

}  // namespace

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits) {
  // ToDecimal reads digits out of the converted text, so infinities and NaN must be dealt with
  // before it.
  if (!std::isfinite(Value)) return SpecialValueText(Value);
  int precision = std::clamp(Precision, 1, kMaxPrecision);
  if (Format == ffGeneral) return GeneralText(Value, precision, std::clamp(Digits, 0, 4));
  if (Format == ffExponent) return ExponentFormatText(Value, precision, std::clamp(Digits, 0, 4));

  int decimals = std::clamp(Digits, 0, kMaxPrecision);
  TDecimal d = ToDecimal(Value, precision, decimals);
  // Too many integer digits for the precision: only scientific notation
  // can show the value truthfully.
  if (d.Exponent > precision) return GeneralText(Value, precision, 0);
  String amount = IntegerPart(d, Format != ffFixed);
  if (decimals > 0) amount += DecimalSeparator + FractionPart(d, decimals);
  // The sign is taken from the rounded value, so an amount that rounds to zero gets no minus and
  // no negative currency layout.
  bool negative = d.Negative && !d.Digits.empty();
  if (Format == ffCurrency) return CurrencyText(amount, negative);
  return negative ? "-" + amount : amount;
}

String FloatToStr(Extended Value) {
  // Fifteen digits hide the binary remainder of a double: 0.1 + 0.2 prints as 0.3.
  return FloatToStrF(Value, ffGeneral, 15, 0);
}

// ---- FormatFloat pictures --------------------------------------------------

namespace {

// What one section of a picture asks for.
struct TPicture {
  String Prefix;  // literal text before the first placeholder
  String Suffix;  // literal text after the last placeholder
  int IntegerPlaceholders = 0;
  int MinimumIntegerDigits = 0;
  int MinimumDecimals = 0;
  int MaximumDecimals = 0;
  bool Grouped = false;
  bool Scientific = false;
  bool ExponentAlwaysSigned = false;
  char ExponentLetter = 'E';
  int ExponentDigits = 0;
};

std::vector<String> SplitSections(const String& format) {
  // Starting with one section means that sections[0] exists for any format.
  std::vector<String> sections(1);
  char quote = 0;
  for (char c : format) {
    if (quote != 0) {
      // The quotes are copied into the section along with their text, because ParsePicture needs
      // them to tell literals from placeholders. A ';' between quotes does not split.
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

TPicture ParsePicture(const String& section) {
  TPicture picture;
  bool seenPlaceholder = false;
  bool afterPoint = false;
  bool seenZero = false;
  String pendingLiteral;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '"' || c == '\'') {
      size_t close = section.find(c, i + 1);
      // A quote that is not closed runs to the end of the section.
      if (close == String::npos) close = section.size();
      pendingLiteral += section.substr(i + 1, close - i - 1);
      i = close;
    } else if (c == '0' || c == '#') {
      // The first placeholder or point fixes the prefix. pendingLiteral then starts again at each
      // placeholder, so what it holds at the end is the text after the last one, the suffix.
      if (!seenPlaceholder) picture.Prefix = pendingLiteral;
      pendingLiteral.clear();
      seenPlaceholder = true;
      if (picture.Scientific) {
        // After the exponent mark, placeholders set the least number of exponent digits and no
        // longer count as decimals.
        ++picture.ExponentDigits;
      } else if (afterPoint) {
        ++picture.MaximumDecimals;
        // The last '0' decides how many decimals are compulsory: "0.0#" gives a minimum of 1 and a
        // maximum of 2, while "0.#0" gives 2 for both.
        if (c == '0') picture.MinimumDecimals = picture.MaximumDecimals;
      } else {
        ++picture.IntegerPlaceholders;
        if (c == '0') seenZero = true;
        // From the first '0' on, a '#' counts as compulsory too: "#,##0" needs one digit and
        // "0###" needs four.
        if (seenZero) ++picture.MinimumIntegerDigits;
      }
    } else if (c == '.' && !afterPoint && !picture.Scientific) {
      if (!seenPlaceholder) picture.Prefix = pendingLiteral;
      pendingLiteral.clear();
      seenPlaceholder = true;
      afterPoint = true;
    } else if (c == ',' && !picture.Scientific) {
      picture.Grouped = true;
    } else if ((c == 'E' || c == 'e') && seenPlaceholder && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      picture.Scientific = true;
      picture.ExponentLetter = c;
      // Reading the sign also steps over it, so it does not end up in the suffix. An 'E' without a
      // sign after it is ordinary literal text.
      picture.ExponentAlwaysSigned = section[++i] == '+';
      pendingLiteral.clear();
    } else {
      pendingLiteral += c;
    }
  }
  if (seenPlaceholder) {
    picture.Suffix = pendingLiteral;
  } else {
    picture.Prefix = pendingLiteral;
  }
  return picture;
}

String ApplyPicture(const TPicture& picture, double magnitude) {
  String number;
  if (picture.Scientific) {
    int integerDigits = std::max(1, picture.IntegerPlaceholders);
    TDecimal d = ToDecimal(magnitude,
                           std::min(kMaxPrecision, integerDigits + picture.MaximumDecimals), 9999);
    // Each integer placeholder takes one leading digit, and the exponent makes up for it: 1234 in
    // "00.0E+0" keeps "123", shows 12.3 and has exponent 4 - 2 = 2, giving "12.3E+2".
    int exponent = d.Digits.empty() ? 0 : d.Exponent - integerDigits;
    for (int i = 0; i < integerDigits; ++i) number += DigitAt(d, i);
    String decimals;
    for (int i = 0; i < picture.MaximumDecimals; ++i) decimals += DigitAt(d, integerDigits + i);
    // Drops the zeros that only a '#' asked for and stops at the compulsory decimals.
    while (static_cast<int>(decimals.size()) > picture.MinimumDecimals && decimals.back() == '0')
      decimals.pop_back();
    if (!decimals.empty()) number += DecimalSeparator + decimals;
    number += picture.ExponentLetter;
    number += ExponentText(exponent, picture.ExponentDigits, picture.ExponentAlwaysSigned);
    return number;
  }
  TDecimal d = ToDecimal(magnitude, kMaxPrecision, picture.MaximumDecimals);
  String digits;
  for (int i = 0; i < d.Exponent; ++i) digits += DigitAt(d, i);
  // A value below 1 has no integer digits of its own, so 0.5 shows as ".5" with "#.##" and as
  // "0.5" with "0.##". Padding comes before grouping, so the added zeros are grouped as well.
  if (static_cast<int>(digits.size()) < picture.MinimumIntegerDigits)
    digits.insert(0, static_cast<size_t>(picture.MinimumIntegerDigits) - digits.size(), '0');
  if (picture.Grouped && ThousandSeparator != '\0') {
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
      digits.insert(static_cast<size_t>(i), 1, ThousandSeparator);
  }
  String decimals = FractionPart(d, picture.MaximumDecimals);
  // With "0.00#", 1.5 starts with decimals "500" and is cut back to "50".
  while (static_cast<int>(decimals.size()) > picture.MinimumDecimals && decimals.back() == '0')
    decimals.pop_back();
  number = digits;
  if (!decimals.empty()) number += DecimalSeparator + decimals;
  return number;
}

bool RoundsToZero(const TPicture& picture, double value) {
  // Scientific notation scales to the value, so no nonzero number vanishes in it.
  if (picture.Scientific) return value == 0;
  return ToDecimal(value, kMaxPrecision, picture.MaximumDecimals).Digits.empty();
}

}  // namespace

String FormatFloat(const String& Format, Extended Value) {
  if (Format.empty() || !std::isfinite(Value)) return FloatToStr(Value);
  std::vector<String> sections = SplitSections(Format);
  TPicture positive = ParsePicture(sections[0]);
  // The first section decides what counts as zero: with "0.00", 0.004 already uses the third
  // section.
  if (RoundsToZero(positive, Value) && sections.size() > 2 && !sections[2].empty()) {
    TPicture zero = ParsePicture(sections[2]);
    // A zero section of plain text shows just that text, since zero yields no digits where no '0'
    // asks for them.
    return zero.Prefix + ApplyPicture(zero, 0) + zero.Suffix;
  }
  if (Value < 0 && !RoundsToZero(positive, Value)) {
    if (sections.size() > 1 && !sections[1].empty()) {
      TPicture negative = ParsePicture(sections[1]);
      // No minus is added, as the section brings its own marks: -1.5 with "0.00;(0.00)" gives
      // "(1.50)".
      return negative.Prefix + ApplyPicture(negative, -Value) + negative.Suffix;
    }
    // The minus goes before the literal text: "$0.00" turns -1.5 into "-$1.50".
    return "-" + positive.Prefix + ApplyPicture(positive, -Value) + positive.Suffix;
  }
  // Small negative values that round to zero arrive here too; fabs lets them print without a sign.
  return positive.Prefix + ApplyPicture(positive, std::fabs(Value)) + positive.Suffix;
}

// ---- Text to float ---------------------------------------------------------

bool TextToFloat(const String& Text, Extended& Value) {
  size_t i = 0;
  size_t n = Text.size();
  while (i < n && IsBlank(Text[i])) ++i;
  // Rebuilt in the C notation, which from_chars reads whatever the locale.
  String plain;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) {
    // A plus sign is dropped, because from_chars accepts no leading '+'.
    if (Text[i] == '-') plain += '-';
    ++i;
  }
  size_t mantissaDigits = 0;
  for (; i < n && Text[i] >= '0' && Text[i] <= '9'; ++i, ++mantissaDigits) plain += Text[i];
  // DecimalSeparator is the one separator accepted. A thousand separator stops the scan, and the
  // text is refused further down.
  if (i < n && Text[i] == DecimalSeparator) {
    plain += '.';
    for (++i; i < n && Text[i] >= '0' && Text[i] <= '9'; ++i, ++mantissaDigits) plain += Text[i];
  }
  // Digits on either side of the separator are enough: with '.' as separator, "5." and ".5" pass
  // and "." does not.
  if (mantissaDigits == 0) return false;
  if (i < n && (Text[i] == 'e' || Text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < n && (Text[i] == '+' || Text[i] == '-')) plain += Text[i++];
    size_t exponentDigits = 0;
    for (; i < n && Text[i] >= '0' && Text[i] <= '9'; ++i, ++exponentDigits) plain += Text[i];
    // An exponent mark needs at least one digit after it, so "1E" and "1E+" are refused.
    if (exponentDigits == 0) return false;
  }
  while (i < n && IsBlank(Text[i])) ++i;
  if (i != n) return false;
  double parsed = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // A number too large for a double, such as 1E999, is reported as an error by from_chars and
  // refused. Value is then left unwritten.
  if (error != std::errc() || end != plain.data() + plain.size()) return false;
  Value = parsed;
  return true;
}

Extended StrToFloat(const String& S) {
  Extended value;
  if (!TextToFloat(S, value)) throw EConvertError(Format(SInvalidFloat, {S}));
  return value;
}

Extended StrToFloatDef(const String& S, Extended Default) {
  Extended value;
  // Default also stands in for a number outside the range of a double.
  return TextToFloat(S, value) ? value : Default;
}
