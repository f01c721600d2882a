/*
 * Checks the conversion between bytes in a font's charset and UTF-8 text, in both directions,
 * along with the tables that link charsets to code pages and identifiers. Most charsets decode by
 * one fixed code page, while DEFAULT_CHARSET reads UTF-8 and treats stray bytes singly. Bytes that
 * cannot be decoded become the replacement character U+FFFD, and characters that cannot be encoded
 * become a question mark.
 */
#include <gtest/gtest.h>

#include "platform/graphics/charset.h"

namespace {

TEST(DecodeTextTest, OneByteStringReadsAsTheFontsScript) {
  struct Case {
    String Bytes;
    Byte Charset;
    String Text;
  };
  // One literal is split in two because a hex escape takes in every hex digit that follows, and
  // the "d" after \xF3 is one.
  const Case Cases[] = {
      {"\xC1\xE2\xE3", GREEK_CHARSET, "Αβγ"},
      {"\xC1\xE2\xE3", RUSSIAN_CHARSET, "Бвг"},
      {"\xC1\xE2\xE3", ANSI_CHARSET, "Áâã"},
      {"\xC1\xE2\xE3", EASTEUROPE_CHARSET, "Áâă"},
      {"\xC1\xE2\xE3", BALTIC_CHARSET, "Įāć"},
      {"\xC1\xE2\xE3", TURKISH_CHARSET, "Áâã"},
      {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9", EASTEUROPE_CHARSET, "Zażółć gęślą"},
      {"\xD9\xF3"
       "d\xEA",
       BALTIC_CHARSET, "Łódź"},
      {"\xE0\xE1", HEBREW_CHARSET, "אב"},
      {"\x82\xA0", SHIFTJIS_CHARSET, "あ"},
      {"\x80", ANSI_CHARSET, "€"},
      {"plain ASCII", GREEK_CHARSET, "plain ASCII"},
      {"", RUSSIAN_CHARSET, ""},
  };
  // The charset is a byte, so it is cast to int to print as a number in the failure message.
  for (const Case& c : Cases)
    EXPECT_EQ(DecodeText(c.Bytes, c.Charset), c.Text) << int(c.Charset) << " " << c.Text;
}

TEST(DecodeTextTest, DefaultCharsetReadsUtf8AndFallsBackPerByte) {
  struct Case {
    String Bytes;
    String Text;
  };
  // Fallback works byte by byte, not for the whole string: in the fourth case the valid pair stays
  // é while the last byte alone is read as 1252. The rejected surrogate becomes three characters,
  // í, a no-break space and €.
  const Case Cases[] = {
      {"Ελληνικά", "Ελληνικά"},
      {"Русский", "Русский"},
      {"caf\xE9", "café"},             // a lone 1252 byte
      {"\xC3\xA9t\xE9", "été"},        // valid UTF-8 next to a 1252 byte
      {"\x81", "\xEF\xBF\xBD"},        // 1252 has no character there
      {"\xED\xA0\x80", "í\xC2\xA0€"},  // an encoded surrogate is not UTF-8
  };
  for (const Case& c : Cases) EXPECT_EQ(DecodeText(c.Bytes, DEFAULT_CHARSET), c.Text) << c.Text;
}

// Covers a byte that code page 1251 leaves undefined and a lead byte with no second byte.
TEST(DecodeTextTest, UndefinedCodePageBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeText("a\x98z", RUSSIAN_CHARSET), "a\xEF\xBF\xBDz");
  EXPECT_EQ(DecodeText("\x82", SHIFTJIS_CHARSET), "\xEF\xBF\xBD");  // cut-off double byte
}

TEST(EncodeTextTest, RoundTripsAndMarksWhatTheCodePageLacks) {
  EXPECT_EQ(EncodeText("Αβγ", GREEK_CHARSET), "\xC1\xE2\xE3");
  EXPECT_EQ(EncodeText("Бвг", RUSSIAN_CHARSET), "\xC1\xE2\xE3");
  EXPECT_EQ(EncodeText("Zażółć", EASTEUROPE_CHARSET), "Za\xBF\xF3\xB3\xE6");
  EXPECT_EQ(EncodeText("Ωx", RUSSIAN_CHARSET), "?x");
  // One question mark per character, not per byte: the two characters take six bytes in UTF-8.
  EXPECT_EQ(EncodeText("日本", ANSI_CHARSET), "??");
  EXPECT_EQ(EncodeText("Ω", DEFAULT_CHARSET), "Ω");
  String bytes;
  // In code page 1251 these 64 bytes are the letters А to я, all defined, so the round trip must
  // lose nothing.
  for (int b = 0xC0; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  EXPECT_EQ(EncodeText(DecodeText(bytes, RUSSIAN_CHARSET), RUSSIAN_CHARSET), bytes);
}

TEST(CharsetTest, CodePagesAndIdentifiers) {
  struct Case {
    Byte Charset;
    Cardinal CodePage;
    const char* Ident;
  };
  const Case Cases[] = {
      {ANSI_CHARSET, 1252, "ANSI_CHARSET"},       {DEFAULT_CHARSET, 65001, "DEFAULT_CHARSET"},
      {BALTIC_CHARSET, 1257, "BALTIC_CHARSET"},   {GREEK_CHARSET, 1253, "GREEK_CHARSET"},
      {RUSSIAN_CHARSET, 1251, "RUSSIAN_CHARSET"}, {EASTEUROPE_CHARSET, 1250, "EASTEUROPE_CHARSET"},
      {THAI_CHARSET, 874, "THAI_CHARSET"},        {SHIFTJIS_CHARSET, 932, "SHIFTJIS_CHARSET"},
      {OEM_CHARSET, 437, "OEM_CHARSET"},          {MAC_CHARSET, 10000, "MAC_CHARSET"},
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(CharsetToCodePage(c.Charset), c.CodePage) << c.Ident;
    String ident;
    ASSERT_TRUE(CharsetToIdent(c.Charset, ident));
    EXPECT_EQ(ident, c.Ident);
    // Starting at -1, which is no charset, shows that the lookup really writes its result.
    Longint value = -1;
    ASSERT_TRUE(IdentToCharset(c.Ident, value));
    EXPECT_EQ(value, c.Charset);
  }
  String ident;
  EXPECT_FALSE(CharsetToIdent(42, ident));
  // A number that is no known charset has no identifier but still gets a code page, 1252.
  EXPECT_EQ(CharsetToCodePage(42), 1252u);
}

}  // namespace
