#pragma once
// The class library's format function:
//   Format("%s has %d items", {Name, Count})
// Each specifier is "%" [index ":"] ["-"] [width] ["." precision] type, where
// index, width and precision may be "*" to take an integer argument. Types:
// d u x (integers; x is upper-case hex, as is X), e f g n m (floats), p
// (pointer), s (text or character), and "%%" for a percent sign. An index
// ("%0:s") picks the argument; later specifiers continue after it.
// An argument of the wrong kind raises EConvertError(SInvalidFormat), a
// missing one EConvertError(SArgumentMissing). Floats use the locale globals.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/rtl/types.h"

inline constexpr const char* SInvalidFormat = "Format '%s' invalid or incompatible with argument";
inline constexpr const char* SArgumentMissing = "No argument for format '%s'";

enum TVarType { vtInteger, vtBoolean, vtChar, vtExtended, vtString, vtPointer, vtInt64 };

// One argument of Format. It borrows a text argument, so it lives no longer
// than the call it is written in.
class TVarRec {
 public:
  TVarRec(int Value) : VType(vtInteger), VInteger(Value) {}
  TVarRec(unsigned Value) : VType(vtInt64), VInt64(Value) {}
  TVarRec(long Value) : VType(vtInt64), VInt64(Value) {}
  TVarRec(unsigned long Value) : VType(vtInt64), VInt64(static_cast<Int64>(Value)) {}
  TVarRec(long long Value) : VType(vtInt64), VInt64(Value) {}
  TVarRec(unsigned long long Value) : VType(vtInt64), VInt64(static_cast<Int64>(Value)) {}
  // Booleans are accepted by no specifier, as in the class library; the
  // constructor only keeps them from turning into integers silently.
  TVarRec(bool Value) : VType(vtBoolean), VBoolean(Value) {}
  TVarRec(char Value) : VType(vtChar), VChar(Value) {}
  TVarRec(double Value) : VType(vtExtended), VExtended(Value) {}
  TVarRec(long double Value) : VType(vtExtended), VExtended(static_cast<double>(Value)) {}
  TVarRec(const char* Value) : VType(vtString), VString(Value != nullptr ? Value : "") {}
  TVarRec(const String& Value) : VType(vtString), VString(Value) {}
  TVarRec(std::string_view Value) : VType(vtString), VString(Value) {}
  TVarRec(const void* Value) : VType(vtPointer), VPointer(Value) {}
  TVarRec(std::nullptr_t) : VType(vtPointer), VPointer(nullptr) {}

  TVarType VType;
  union {
    Integer VInteger;
    Int64 VInt64;
    bool VBoolean;
    char VChar;
    double VExtended;
    const void* VPointer;
  };
  std::string_view VString;
};

String Format(const String& Fmt, std::initializer_list<TVarRec> Args);
// For arguments gathered at run time.
String Format(const String& Fmt, std::span<const TVarRec> Args);
