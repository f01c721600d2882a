#pragma once
// String helpers of the class library. Positions are 1-based as in the class
// library: Pos gives 0 for "not found", and Copy, Delete and Insert accept
// positions and counts outside the text without failing.

#include <initializer_list>

#include "platform/rtl/types.h"

// Remove the blanks and control characters (bytes up to ' ') at the ends.
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);

// The 1-based position of the first Substr in S, 0 when absent or empty.
Integer Pos(const String& Substr, const String& S);
Integer AnsiPos(const String& Substr, const String& S);

// Up to Count bytes from position Index (an Index below 1 counts as 1).
String Copy(const String& S, Integer Index, Integer Count);
// Removes up to Count bytes from position Index; nothing outside 1..Length.
void Delete(String& S, Integer Index, Integer Count);
// Inserts Source before position Index, clamped to 1..Length + 1.
void Insert(const String& Source, String& S, Integer Index);

String StringOfChar(char Ch, Integer Count);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };

// A set of TReplaceFlag, written as in the class library: {rfReplaceAll, rfIgnoreCase}.
class TReplaceFlags {
 public:
  TReplaceFlags() = default;
  TReplaceFlags(std::initializer_list<TReplaceFlag> Flags) {
    for (TReplaceFlag flag : Flags) FBits |= 1u << flag;
  }
  bool Contains(TReplaceFlag Flag) const { return (FBits & (1u << Flag)) != 0; }

 private:
  unsigned FBits = 0;
};

// Replaces the first OldPattern (every one with rfReplaceAll) by NewPattern;
// rfIgnoreCase matches as SameText does. An empty OldPattern changes nothing.
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags);

// S between single quotes, with each quote inside doubled: it's -> 'it''s'.
String QuotedStr(const String& S);
