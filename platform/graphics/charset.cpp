/*
 * Converts text between UTF-8 and the character set of a font, and maps character set values to
 * their names and back. CharsetToCodePage chooses the code page; ASCII text returns unchanged,
 * UTF-8 is handled without iconv, and other text runs through a cached descriptor and Convert.
 * Input that cannot be converted raises no error: it turns into a replacement mark, and a code
 * page that iconv cannot open falls back to UTF-8 handling. The cache and the state inside its
 * descriptors are shared without a lock, so conversions must stay on one thread.
 */
#include "platform/graphics/charset.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/rtl/text_case.h"

namespace {

struct TCharsetIdent {
  Byte Value;
  const char* Name;
};

// Both name lookups search this table. A value without an entry has no name but still converts, as
// code page 1252.
constexpr TCharsetIdent CharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

bool CharsetIntToIdent(Int64 Value, String& Ident) {
  return CharsetToIdent(static_cast<Longint>(Value), Ident);
}

bool CharsetIdentToInt(const String& Ident, Int64& Value) {
  Longint charset = 0;
  // An unknown name leaves Value untouched.
  if (!IdentToCharset(Ident, charset)) return false;
  Value = charset;
  return true;
}

constexpr Cardinal Utf8CodePage = 65001;

// The name glibc's iconv knows a code page by.
String IconvName(Cardinal CodePage) {
  // Code page 10000 needs its own name; others follow the pattern, so 1252 gives "CP1252".
  switch (CodePage) {
    case 10000:
      return "MACINTOSH";
    case 437:
      return "CP437";
    default:
      return "CP" + std::to_string(CodePage);
  }
}

// Conversion descriptors are kept per direction and code page: opening one
// loads a gconv module, which is too slow to do for every text drawn.
iconv_t Converter(Cardinal CodePage, bool ToUtf8) {
  // Texts are drawn on the GUI thread only; the descriptors live as long as
  // the program.
  static auto& converters = *new std::map<std::pair<Cardinal, bool>, iconv_t>;
  auto key = std::make_pair(CodePage, ToUtf8);
  auto it = converters.find(key);
  if (it != converters.end()) {
    // A reused descriptor is reset, because the previous text may have left it in the middle of a
    // shift state. A failed one must not be passed to iconv.
    if (it->second != reinterpret_cast<iconv_t>(-1))
      iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }
  String name = IconvName(CodePage);
  iconv_t cd = ToUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
  // A failed open is stored too, so later calls get the failure at once instead of searching for
  // the module again.
  converters[key] = cd;
  return cd;
}

// U+FFFD in UTF-8.
constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";

// Empty text counts as ASCII.
bool IsAscii(const String& S) {
  for (char c : S)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The length of the valid UTF-8 sequence at S[I], or 0 when there is none.
size_t Utf8SequenceLength(const String& S, size_t I) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(S[k]); };
  unsigned char lead = byte(I);
  size_t length;
  uint32_t code;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
  // character.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (I + length > S.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(I + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(I + k) & 0x3F);
  }
  // Rejects overlong forms and values beyond Unicode: E0 80 80 gives 0, and F4 90 80 80 gives
  // 0x110000.
  if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
    return 0;
  // Surrogates are halves of UTF-16 pairs and not valid in UTF-8.
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  return length;
}

// Writes at most three bytes, so Code must not exceed 0xFFFF; values from Windows1252High and
// single bytes fit. 0xE9 becomes C3 A9.
void AppendCodePoint(String& Out, uint32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

// Code page 1252 from 0x80 to 0x9F; 0 where it defines no character. The
// bytes from 0xA0 up are the Unicode code points of the same number.
constexpr uint16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Keeps valid UTF-8 and reads each stray byte as code page 1252, so old single-byte text stays
// legible: a lone E9 at the end of a word becomes C3 A9.
String DecodeUtf8Lenient(const String& Text) {
  String out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    size_t length = Utf8SequenceLength(Text, i);
    if (length > 0) {
      out.append(Text, i, length);
      i += length;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(Text[i++]);
    // Bytes below 0x80 were accepted as sequences of length 1, so the index runs from 0 to 31.
    // 0x80 gives 0x20AC; 0x81 gives 0 and becomes the replacement character.
    uint32_t code = c >= 0xA0 ? c : Windows1252High[c - 0x80];
    if (code == 0)
      out += ReplacementCharacter;
    else
      AppendCodePoint(out, code);
  }
  return out;
}

// Runs iconv over the whole input; Unconvertible is called for input it
// refuses and returns how many input bytes to skip.
template <class OnError>
String Convert(iconv_t cd, const String& Input, OnError Unconvertible) {
  String out;
  char buffer[1024];
  char* in = const_cast<char*>(Input.data());
  size_t inLeft = Input.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Kept even after an error, since iconv has already moved past the input that produced this
    // output.
    out.append(buffer, outPtr - buffer);
    if (result != static_cast<size_t>(-1)) continue;
    int error = errno;
    // The buffer was full; the next round goes on from the advanced input with an empty one.
    if (error == E2BIG) continue;
    size_t skip = Unconvertible(out, in, inLeft);
    // Unconvertible has still added its one mark, but the whole remainder is dropped, which ends
    // the loop.
    if (error == EINVAL) skip = inLeft;  // a character cut off at the end
    in += skip;
    // The skip must be at least 1 and at most inLeft, otherwise the loop would not end or inLeft
    // would wrap around.
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* outPtr = buffer;
  size_t outLeft = sizeof(buffer);
  // Without input, iconv writes the closing shift sequence that stateful encodings need.
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, outPtr - buffer);
  return out;
}

}  // namespace

const TTypeInfo* FontCharsetTypeInfo() {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid.
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkInteger;
    t.Name = "TFontCharset";
    t.IntToIdent = &CharsetIntToIdent;
    t.IdentToInt = &CharsetIdentToInt;
    return t;
  }();
  return &info;
}

bool CharsetToIdent(Longint Charset, String& Ident) {
  for (const TCharsetIdent& c : CharsetIdents)
    if (c.Value == Charset) {
      Ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToCharset(const String& Ident, Longint& Charset) {
  for (const TCharsetIdent& c : CharsetIdents)
    if (SameText(Ident, c.Name)) {
      Charset = c.Value;
      return true;
    }
  return false;
}

Cardinal CharsetToCodePage(Byte Charset) {
  switch (Charset) {
    case DEFAULT_CHARSET:
      return Utf8CodePage;
    case ANSI_CHARSET:
      return 1252;
    case EASTEUROPE_CHARSET:
      return 1250;
    case RUSSIAN_CHARSET:
      return 1251;
    case GREEK_CHARSET:
      return 1253;
    case TURKISH_CHARSET:
      return 1254;
    case HEBREW_CHARSET:
      return 1255;
    case ARABIC_CHARSET:
      return 1256;
    case BALTIC_CHARSET:
      return 1257;
    case VIETNAMESE_CHARSET:
      return 1258;
    case THAI_CHARSET:
      return 874;
    case SHIFTJIS_CHARSET:
      return 932;
    case GB2312_CHARSET:
      return 936;
    case HANGEUL_CHARSET:
      return 949;
    case CHINESEBIG5_CHARSET:
      return 950;
    case JOHAB_CHARSET:
      return 1361;
    case MAC_CHARSET:
      return 10000;
    case OEM_CHARSET:
      return 437;
    // SYMBOL_CHARSET and unknown values are treated as Western text.
    default:
      return 1252;
  }
}

String DecodeText(const String& Text, Byte Charset) {
  if (IsAscii(Text)) return Text;
  Cardinal codePage = CharsetToCodePage(Charset);
  if (codePage == Utf8CodePage) return DecodeUtf8Lenient(Text);
  iconv_t cd = Converter(codePage, true);
  // Without a converter, valid UTF-8 passes through and other bytes are read as code page 1252.
  if (cd == reinterpret_cast<iconv_t>(-1)) return DecodeUtf8Lenient(Text);
  return Convert(cd, Text, [](String& out, const char*, size_t) {
    out += ReplacementCharacter;
    // Skips a single byte, so decoding resumes at the very next one.
    return size_t(1);
  });
}

String EncodeText(const String& Utf8, Byte Charset) {
  if (IsAscii(Utf8)) return Utf8;
  Cardinal codePage = CharsetToCodePage(Charset);
  if (codePage == Utf8CodePage) return Utf8;
  iconv_t cd = Converter(codePage, false);
  if (cd == reinterpret_cast<iconv_t>(-1)) return Utf8;
  return Convert(cd, Utf8, [](String& out, const char* in, size_t left) {
    out += '?';
    // Skips a whole character so that it yields one question mark: E2 82 AC skips 3 bytes. Four
    // bytes suffice, being the longest sequence; an invalid byte is skipped alone.
    size_t length = Utf8SequenceLength(String(in, std::min<size_t>(left, 4)), 0);
    return length == 0 ? size_t(1) : length;
  });
}
