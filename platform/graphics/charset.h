#pragma once
// Font character sets. Texts are bytes; a font's character set says how the
// bytes are read when they are drawn or measured: DEFAULT_CHARSET reads
// UTF-8, a Windows character set reads its code page.

#include "platform/rtl/types.h"
#include "platform/rtl/typinfo.h"

using TFontCharset = Byte;

inline constexpr Byte ANSI_CHARSET = 0;
inline constexpr Byte DEFAULT_CHARSET = 1;
inline constexpr Byte SYMBOL_CHARSET = 2;
inline constexpr Byte MAC_CHARSET = 77;
inline constexpr Byte SHIFTJIS_CHARSET = 128;
inline constexpr Byte HANGEUL_CHARSET = 129;
inline constexpr Byte JOHAB_CHARSET = 130;
inline constexpr Byte GB2312_CHARSET = 134;
inline constexpr Byte CHINESEBIG5_CHARSET = 136;
inline constexpr Byte GREEK_CHARSET = 161;
inline constexpr Byte TURKISH_CHARSET = 162;
inline constexpr Byte VIETNAMESE_CHARSET = 163;
inline constexpr Byte HEBREW_CHARSET = 177;
inline constexpr Byte ARABIC_CHARSET = 178;
inline constexpr Byte BALTIC_CHARSET = 186;
inline constexpr Byte RUSSIAN_CHARSET = 204;
inline constexpr Byte THAI_CHARSET = 222;
inline constexpr Byte EASTEUROPE_CHARSET = 238;
inline constexpr Byte OEM_CHARSET = 255;

// The type information of a font's Charset property: an integer whose
// values may be written as the identifiers above ("RUSSIAN_CHARSET").
const TTypeInfo* FontCharsetTypeInfo();
bool CharsetToIdent(Longint Charset, String& Ident);
bool IdentToCharset(const String& Ident, Longint& Charset);

// The Windows code page a character set reads (1253 for GREEK_CHARSET);
// 65001 (UTF-8) for DEFAULT_CHARSET. Character sets without a code page of
// their own (SYMBOL_CHARSET, unknown numbers) read 1252.
Cardinal CharsetToCodePage(Byte Charset);

// The bytes of Text read in Charset, as UTF-8. Never fails: with
// DEFAULT_CHARSET a byte that is not part of valid UTF-8 is read as code
// page 1252, and a byte a code page does not define becomes U+FFFD.
String DecodeText(const String& Text, Byte Charset);
// The reverse: UTF-8 text as bytes of Charset's code page. A character the
// code page cannot hold becomes "?".
String EncodeText(const String& Utf8, Byte Charset);
