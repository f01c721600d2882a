/*
 * Maps letter case for ASCII alone or, through GLib, for UTF-8 text, and compares texts without
 * regard to case. TMappedBytes does the main work: it decodes a character, maps it and hands out
 * the result byte by byte, so MapText, CompareText and MatchTextAt share the same mapping. Bytes
 * that are not well-formed UTF-8 pass through unchanged. The Fold mapping decides which texts
 * count as equal, and CaseFoldKey yields the same bytes that CompareText compares.
 */
#include "platform/rtl/text_case.h"

#include <glib.h>

#include <cstdint>

namespace {

enum class TCaseMapping { Upper, Lower, Fold };

// The length (1..4) of the well-formed UTF-8 sequence at P and its code
// point, or 0 when the bytes there are not one (a code-page byte, a cut
// sequence, an overlong form or a surrogate).
size_t DecodeUtf8(const unsigned char* p, size_t left, uint32_t& codePoint) {
  unsigned char lead = p[0];
  size_t length;
  unsigned char low = 0x80, high = 0xBF;
  // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    // The second byte is narrowed for four leads: 0xE0 and 0xF0 would otherwise allow overlong
    // forms, 0xED surrogates and 0xF4 values above U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    unsigned char c = p[i];
    if (i == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
    // Each continuation byte adds six bits: for 0xC3 0xA9 the lead gives 3, and 3 * 64 + 0x29 is
    // 0xE9.
    codePoint = (codePoint << 6) | (c & 0x3F);
  }
  return length;
}

size_t EncodeUtf8(uint32_t codePoint, char* out) {
  return static_cast<size_t>(g_unichar_to_utf8(codePoint, out));
}

char MapAscii(char c, TCaseMapping mapping) {
  // Fold takes the upper-case branch below, in line with MapLetter, whose folding also ends in
  // upper case.
  if (mapping == TCaseMapping::Lower) return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

uint32_t MapLetter(uint32_t codePoint, TCaseMapping mapping) {
  switch (mapping) {
    case TCaseMapping::Upper:
      return g_unichar_toupper(codePoint);
    case TCaseMapping::Lower:
      return g_unichar_tolower(codePoint);
    default:
      // Going down and then up joins letters that one step would keep apart: the Kelvin sign
      // lowers to k and then becomes the plain K.
      return g_unichar_toupper(g_unichar_tolower(codePoint));
  }
}

// Reads a text as the bytes of its case-mapped form, one at a time, so that
// comparisons need not build the mapped text.
class TMappedBytes {
 public:
  TMappedBytes(const String& text, size_t offset, TCaseMapping mapping)
      : FText(text), FPos(offset), FMapping(mapping) {}

  // The next byte (0..255), or -1 at the end of the text.
  int Next() {
    if (FPending < FPendingLength) return static_cast<unsigned char>(FBuffer[FPending++]);
    if (FPos >= FText.size()) return -1;
    char c = FText[FPos];
    if (static_cast<unsigned char>(c) < 0x80) {
      ++FPos;
      return static_cast<unsigned char>(MapAscii(c, FMapping));
    }
    uint32_t codePoint;
    size_t length = DecodeUtf8(reinterpret_cast<const unsigned char*>(FText.data()) + FPos,
                               FText.size() - FPos, codePoint);
    if (length == 0) {
      ++FPos;
      return static_cast<unsigned char>(c);
    }
    FPos += length;
    FPendingLength = EncodeUtf8(MapLetter(codePoint, FMapping), FBuffer);
    FPending = 1;
    return static_cast<unsigned char>(FBuffer[0]);
  }

  // Whether every byte of the characters read so far has been handed out.
  bool AtCharacterBoundary() const { return FPending >= FPendingLength; }
  size_t Position() const { return FPos; }

 private:
  // A reference, so the text must outlive this reader and stay unchanged while it is read.
  const String& FText;
  size_t FPos;
  TCaseMapping FMapping;
  char FBuffer[8] = {};
  size_t FPending = 0;
  size_t FPendingLength = 0;
};

String MapText(const String& text, TCaseMapping mapping) {
  String result;
  result.reserve(text.size());
  TMappedBytes bytes(text, 0, mapping);
  for (int b = bytes.Next(); b >= 0; b = bytes.Next()) result += static_cast<char>(b);
  return result;
}

String MapAsciiText(const String& text, TCaseMapping mapping) {
  String result = text;
  for (char& c : result) c = MapAscii(c, mapping);
  return result;
}

Integer Sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

String UpperCase(const String& S) {
  return MapAsciiText(S, TCaseMapping::Upper);
}

String LowerCase(const String& S) {
  return MapAsciiText(S, TCaseMapping::Lower);
}

String AnsiUpperCase(const String& S) {
  return MapText(S, TCaseMapping::Upper);
}

String AnsiLowerCase(const String& S) {
  return MapText(S, TCaseMapping::Lower);
}

String CaseFoldKey(const String& S) {
  return MapText(S, TCaseMapping::Fold);
}

Integer CompareStr(const String& S1, const String& S2) {
  return Sign(S1.compare(S2));
}

Integer AnsiCompareStr(const String& S1, const String& S2) {
  return CompareStr(S1, S2);
}

bool SameStr(const String& S1, const String& S2) {
  return S1 == S2;
}

Integer CompareText(const String& S1, const String& S2) {
  TMappedBytes left(S1, 0, TCaseMapping::Fold);
  TMappedBytes right(S2, 0, TCaseMapping::Fold);
  for (;;) {
    int a = left.Next();
    int b = right.Next();
    // The end counts as -1, below any byte, so ab sorts before abc. Letters compare in upper case,
    // which puts an underscore (0x5F) after Z (0x5A).
    if (a != b) return a < b ? -1 : 1;
    if (a < 0) return 0;
  }
}

Integer AnsiCompareText(const String& S1, const String& S2) {
  return CompareText(S1, S2);
}

bool SameText(const String& S1, const String& S2) {
  return CompareText(S1, S2) == 0;
}

bool AnsiSameText(const String& S1, const String& S2) {
  return CompareText(S1, S2) == 0;
}

size_t MatchTextAt(const String& S, size_t Offset, const String& Sub) {
  if (Offset > S.size()) return String::npos;
  TMappedBytes text(S, Offset, TCaseMapping::Fold);
  TMappedBytes pattern(Sub, 0, TCaseMapping::Fold);
  for (;;) {
    int wanted = pattern.Next();
    // The pattern may run out in the middle of a character, as the lone byte 0xC3 does against a
    // two-byte letter starting with it; that is no match. The length returned is in bytes of S,
    // which can differ from Sub's size.
    if (wanted < 0) return text.AtCharacterBoundary() ? text.Position() - Offset : String::npos;
    if (text.Next() != wanted) return String::npos;
  }
}
