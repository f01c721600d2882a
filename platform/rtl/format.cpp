/*
 * Expands a format string against a list of typed arguments. Run copies plain text and hands each
 * specifier to Specifier, which reads index, width and precision, takes the argument, has Convert
 * turn it into text and pads the result. The position in the format and the index of the next
 * argument are shared state, so the order in which these steps run decides which argument each one
 * gets. Any mismatch raises EConvertError and no partial result is returned.
 */
#include "platform/rtl/format.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/locale_settings.h"

namespace {

// The messages quote the format itself; they are built by hand because
// Format cannot report its own failure through itself.
[[noreturn]] void FormatError(const char* message, const String& fmt) {
  // The message must contain "%s"; otherwise find returns npos and replace throws
  // std::out_of_range instead.
  String text = message;
  size_t at = text.find("%s");
  text.replace(at, 2, fmt);
  throw EConvertError(text);
}

// Borrows both the format and the arguments, so it must not outlive the call that supplies them.
class TFormatter {
 public:
  TFormatter(const String& fmt, std::span<const TVarRec> args)
      : FFmt(fmt), FArgs(args.data()), FCount(args.size()) {}

  String Run() {
    String result;
    for (FPos = 0; FPos < FFmt.size(); ++FPos) {
      char c = FFmt[FPos];
      if (c != '%') {
        result += c;
        continue;
      }
      if (++FPos >= FFmt.size()) Invalid();
      if (FFmt[FPos] == '%') {
        result += '%';
        continue;
      }
      // Specifier leaves FPos on the type letter, and the loop's increment steps over it.
      result += Specifier();
    }
    return result;
  }

 private:
  [[noreturn]] void Invalid() const { FormatError(SInvalidFormat, FFmt); }

  const TVarRec& NextArgument() {
    if (FNext >= FCount) FormatError(SArgumentMissing, FFmt);
    return FArgs[FNext++];
  }

  // A number written in the format, or "*" for the next integer argument;
  // nothing when there is neither.
  std::optional<int> Number() {
    if (FPos < FFmt.size() && FFmt[FPos] == '*') {
      ++FPos;
      const TVarRec& arg = NextArgument();
      // Only an int argument will do for "*"; wider integers arrive as vtInt64 and are refused.
      if (arg.VType != vtInteger) Invalid();
      return arg.VInteger;
    }
    if (FPos >= FFmt.size() || FFmt[FPos] < '0' || FFmt[FPos] > '9') return std::nullopt;
    int value = 0;
    while (FPos < FFmt.size() && FFmt[FPos] >= '0' && FFmt[FPos] <= '9') {
      // Further digits are dropped once the value reaches nine digits, so it stays at or below
      // 999999999 and cannot overflow an int.
      if (value < 100000000) value = value * 10 + (FFmt[FPos] - '0');
      ++FPos;
    }
    return value;
  }

  String Specifier() {
    bool leftAligned = false;
    // This number may be an index or a width; only a following ':' tells. In "%0:5s" the 0 becomes
    // the index, and the 5 is then read as the width.
    std::optional<int> width = Number();
    if (FPos < FFmt.size() && FFmt[FPos] == ':') {
      ++FPos;
      FNext = width.value_or(0) < 0 ? 0 : static_cast<size_t>(width.value_or(0));
      width.reset();
    }
    if (!width) {
      if (FPos < FFmt.size() && FFmt[FPos] == '-') {
        leftAligned = true;
        ++FPos;
      }
      width = Number();
    }
    // -1 means no precision was given, so Convert picks the default for the type. A bare "." or a
    // negative "*" counts as 0.
    int precision = -1;
    if (FPos < FFmt.size() && FFmt[FPos] == '.') {
      ++FPos;
      precision = std::max(Number().value_or(0), 0);
    }
    if (FPos >= FFmt.size()) Invalid();
    char type = FFmt[FPos];
    if (type >= 'A' && type <= 'Z') type = static_cast<char>(type - 'A' + 'a');
    // The value is taken last, after any "*": "%*.*f" with {8, 2, x} uses 8 as width, 2 as
    // precision and then formats x.
    String text = Convert(type, NextArgument(), precision);
    int padTo = width.value_or(0);
    if (padTo < 0) {
      // A negative width from "*" aligns to the left.
      leftAligned = true;
      padTo = -padTo;
    }
    if (static_cast<int>(text.size()) < padTo) {
      String padding(static_cast<size_t>(padTo) - text.size(), ' ');
      text = leftAligned ? text + padding : padding + text;
    }
    return text;
  }

  // Works on digits without a sign, so -5 under "%.3d" becomes "-005".
  static String PadDigits(String digits, int precision) {
    if (static_cast<int>(digits.size()) < precision)
      digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
  }

  String Convert(char type, const TVarRec& arg, int precision) const {
    switch (type) {
      case 'd':
        if (arg.VType == vtInteger || arg.VType == vtInt64) {
          Int64 value = arg.VType == vtInteger ? arg.VInteger : arg.VInt64;
          // Negating as unsigned also covers the lowest Int64, whose magnitude does not fit in the
          // signed type.
          uint64_t magnitude = value < 0 ? 0ull - static_cast<uint64_t>(value) : value;
          return (value < 0 ? "-" : "") + PadDigits(std::to_string(magnitude), precision);
        }
        break;
      case 'u':
        // Each width is reinterpreted at its own size: an int of -1 prints 4294967295, not the
        // 64-bit maximum.
        if (arg.VType == vtInteger)
          return PadDigits(std::to_string(static_cast<uint32_t>(arg.VInteger)), precision);
        if (arg.VType == vtInt64)
          return PadDigits(std::to_string(static_cast<uint64_t>(arg.VInt64)), precision);
        break;
      case 'x':
        if (arg.VType == vtInteger) return IntToHex(arg.VInteger, precision);
        if (arg.VType == vtInt64) return IntToHex(arg.VInt64, precision);
        break;
      // For e and g the precision is passed as the third argument, 15 by default; for f, n and m
      // it is the count of decimals in the fourth.
      case 'e':
        if (arg.VType == vtExtended)
          return FloatToStrF(arg.VExtended, ffExponent, precision < 0 ? 15 : precision, 3);
        break;
      case 'f':
        if (arg.VType == vtExtended)
          return FloatToStrF(arg.VExtended, ffFixed, 18, precision < 0 ? 2 : precision);
        break;
      case 'g':
        if (arg.VType == vtExtended)
          return FloatToStrF(arg.VExtended, ffGeneral, precision < 0 ? 15 : precision, 3);
        break;
      case 'n':
        if (arg.VType == vtExtended)
          return FloatToStrF(arg.VExtended, ffNumber, 18, precision < 0 ? 2 : precision);
        break;
      case 'm':
        if (arg.VType == vtExtended)
          return FloatToStrF(arg.VExtended, ffCurrency, 18,
                             precision < 0 ? CurrencyDecimals : precision);
        break;
      case 'p':
        if (arg.VType == vtPointer)
          return IntToHex(static_cast<Int64>(reinterpret_cast<uintptr_t>(arg.VPointer)),
                          static_cast<Integer>(sizeof(void*) * 2));
        break;
      case 's':
        if (arg.VType == vtString) {
          std::string_view text = arg.VString;
          // Precision can only shorten a text, and it counts bytes.
          if (precision >= 0 && static_cast<size_t>(precision) < text.size())
            text = text.substr(0, static_cast<size_t>(precision));
          return String(text);
        }
        if (arg.VType == vtChar) return String(1, arg.VChar);
        break;
    }
    // Reached by unknown type letters and by arguments of the wrong kind; a float under "%d" is
    // refused, not rounded.
    Invalid();
  }

  const String& FFmt;
  const TVarRec* FArgs;
  size_t FCount;
  size_t FNext = 0;
  size_t FPos = 0;
};

}  // namespace

String Format(const String& Fmt, std::initializer_list<TVarRec> Args) {
  return TFormatter(Fmt, std::span<const TVarRec>(Args.begin(), Args.size())).Run();
}

String Format(const String& Fmt, std::span<const TVarRec> Args) {
  return TFormatter(Fmt, Args).Run();
}
