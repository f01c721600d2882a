#pragma once
// Letter case of texts. Texts are UTF-8, but may hold bytes of a Windows code
// page that are not valid UTF-8: such bytes never fail and never change; only
// ASCII letters and whole, valid UTF-8 letters change case.
//
// The Compare functions return a negative number, 0 or a positive number.
// Comparisons that ignore case compare the texts as if both were folded
// (each letter mapped to the upper case of its lower case, so that "ς", "σ"
// and "Σ" are one letter) and then compared byte for byte; for ASCII this is
// the class library's order, in which "_" sorts after the letters.

#include <cstddef>

#include "platform/rtl/types.h"

// ASCII letters only; every other byte stays.
String UpperCase(const String& S);
String LowerCase(const String& S);
// Every letter of Unicode, one character to one character ("ß" stays "ß").
String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);

// Byte for byte.
Integer CompareStr(const String& S1, const String& S2);
Integer AnsiCompareStr(const String& S1, const String& S2);
bool SameStr(const String& S1, const String& S2);

// Ignoring letter case, also of non-ASCII letters: these serve the class
// library's case-insensitive look-ups (names of components, string lists,
// colour identifiers).
Integer CompareText(const String& S1, const String& S2);
Integer AnsiCompareText(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);

// A text that is equal for two texts exactly when SameText finds them the
// same, and sorts as CompareText does: a key for maps and hashes.
String CaseFoldKey(const String& S);

// How many bytes of S, starting at Offset, match the whole of Sub when letter
// case is ignored; String::npos when they do not. The count can differ from
// Sub's length ("ı" matches "I").
size_t MatchTextAt(const String& S, size_t Offset, const String& Sub);
