#pragma once
// Number conversions of the class library. Text to number raises
// EConvertError with the class library's messages; the float conversions
// use the locale globals of locale_settings.h at the moment of the call.

#include <type_traits>

#include "platform/rtl/types.h"

inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";

String IntToStr(Integer Value);
String IntToStr(Int64 Value);
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, Integer>)&&(!std::is_same_v<T, Int64>)String
    IntToStr(T Value) {
  return IntToStr(static_cast<Int64>(Value));
}

// Upper-case hex digits, at least Digits of them. A negative Integer shows
// its 32-bit two's complement ("FFFFFFFF"), a negative Int64 its 64-bit one.
String IntToHex(Integer Value, Integer Digits);
String IntToHex(Int64 Value, Integer Digits);
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, Integer>)&&(!std::is_same_v<T, Int64>)String
    IntToHex(T Value, Integer Digits) {
  return IntToHex(static_cast<Int64>(Value), Digits);
}

// Decimal with an optional sign, or hex after "$" ("-$1F"); blanks around
// the number are allowed, nothing else. A hex text may use the full 32 (64)
// bits and wraps to a negative number, as the class library's does.
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
Int64 StrToInt64Def(const String& S, Int64 Default);
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: 1.5 -> "1.5", 1e20 -> "1E20".
String FloatToStr(Extended Value);
// Precision is the number of significant digits (at most 18). Digits is the
// minimum number of exponent digits for ffGeneral and ffExponent, and the
// number of decimals for ffFixed, ffNumber and ffCurrency. Values round half
// away from zero on their exact decimal expansion.
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits);
// A picture of sections "positive;negative;zero" made of "0" (digit), "#"
// (optional digit), "." (DecimalSeparator), "," (group thousands), "E+00"
// and "E-00" (exponent), and 'quoted' or "quoted" text. Text between the
// digit placeholders is dropped; text before and after them is kept.
String FormatFloat(const String& Format, Extended Value);

// Optional sign, digits with DecimalSeparator as the only decimal point,
// optional exponent; blanks around the number are allowed.
Extended StrToFloat(const String& S);
Extended StrToFloatDef(const String& S, Extended Default);
bool TextToFloat(const String& Text, Extended& Value);
