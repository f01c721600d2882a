/*
 * Checks case mapping, comparison that ignores case, and the small string helpers, on UTF-8 text
 * and on bytes that are not valid UTF-8. Most tests run a table of inputs through one function;
 * the case-insensitive ones also confirm that SameText, CompareText and CaseFoldKey agree with
 * each other. Offsets are not uniform: MatchTextAt counts bytes from 0, whereas Pos, Copy, Delete
 * and Insert count from 1.
 */
#include "platform/rtl/text_case.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/string_utils.h"

namespace {

struct TPair {
  const char* Left;
  const char* Right;
};

TEST(TextCaseTest, AsciiCaseLeavesOtherBytesAlone) {
  // Only the ASCII w changes; the bytes of the Polish letters pass through, whichever case they
  // are in.
  EXPECT_EQ(UpperCase("abc xyz 123 Żółw"), "ABC XYZ 123 ŻółW");
  EXPECT_EQ(LowerCase("ABC Żółw ĄĘ"), "abc Żółw ĄĘ");
}

TEST(TextCaseTest, AnsiCaseMapsLettersOfEveryScript) {
  struct TCase {
    const char* Lower;
    const char* Upper;
  };
  for (const TCase& c : std::vector<TCase>{
           {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
           {"αθήνα", "ΑΘΉΝΑ"},
           {"москва", "МОСКВА"},
           {"ąbc-123", "ĄBC-123"},
       }) {
    SCOPED_TRACE(c.Lower);
    EXPECT_EQ(AnsiUpperCase(c.Lower), c.Upper);
    EXPECT_EQ(AnsiLowerCase(c.Upper), c.Lower);
  }
}

TEST(TextCaseTest, AnsiCaseKeepsBytesThatAreNotUtf8) {
  // "Żółw" in code page 1250, a cut sequence, an overlong slash and a surrogate.
  const String cp1250 = "\xAF\xF3\xB3w ok";
  EXPECT_EQ(AnsiUpperCase(cp1250), "\xAF\xF3\xB3W OK");
  // The last byte opens a two-byte sequence that never continues, so it must be kept as it is and
  // nothing may be read beyond the end.
  EXPECT_EQ(AnsiLowerCase("AB\xC5"), "ab\xC5");
  EXPECT_EQ(AnsiUpperCase("\xC0\xAFx"), "\xC0\xAFX");
  EXPECT_EQ(AnsiUpperCase("\xED\xA0\x80q"), "\xED\xA0\x80Q");
}

TEST(TextCaseTest, SameTextIgnoresCaseOfPolishGreekAndCyrillicLetters) {
  for (const TPair& p : std::vector<TPair>{
           {"Button1", "BUTTON1"},
           {"clBtnFace", "CLBTNFACE"},
           {"ZAŻÓŁĆ", "zażółć"},
           {"Język", "JĘZYK"},
           {"ΑΘΗΝΑ", "αθηνα"},
           {"ΟΔΟΣ", "οδος"},
           {"ΟΔΟΣ", "οδοσ"},  // final and medial sigma are one letter
           {"МОСКВА", "москва"},
           {"Ёлка", "ёЛКА"},
           {"", ""},
       }) {
    SCOPED_TRACE(p.Left);
    EXPECT_TRUE(SameText(p.Left, p.Right));
    // The arguments are swapped here and below, so that a result depending on their order would
    // show up.
    EXPECT_TRUE(AnsiSameText(p.Right, p.Left));
    EXPECT_EQ(CompareText(p.Left, p.Right), 0);
    EXPECT_EQ(AnsiCompareText(p.Right, p.Left), 0);
    // Equal keys let the folded text stand in for the original wherever keys are compared byte by
    // byte.
    EXPECT_EQ(CaseFoldKey(p.Left), CaseFoldKey(p.Right));
  }
}

TEST(TextCaseTest, SameTextStillTellsDifferentLettersApart) {
  for (const TPair& p : std::vector<TPair>{
           {"Button1", "Button2"},
           {"Button", "Button1"},
           {"zazolc", "zażółć"},  // letters with and without diacritics differ
           {"οδός", "οδος"},
           {"Москва", "Mockba"},  // Cyrillic and Latin look-alikes differ
           {"e", "ё"},
       }) {
    SCOPED_TRACE(p.Left);
    EXPECT_FALSE(SameText(p.Left, p.Right));
    // Only inequality is checked, since the order of such pairs is not the point here.
    EXPECT_NE(CompareText(p.Left, p.Right), 0);
  }
}

TEST(TextCaseTest, InvalidUtf8BytesFoldAsAsciiAndCompareByteWise) {
  // Code page 1250 texts: only their ASCII letters fold.
  EXPECT_TRUE(SameText("\xAF\xF3\xB3w", "\xAF\xF3\xB3W"));
  EXPECT_FALSE(SameText("\xAF\xF3\xB3w", "\xBF\xF3\xB3w"));  // Ż and ż in cp1250
  EXPECT_FALSE(SameText("\xE9", "\xC9"));                    // é and É in cp1252
  EXPECT_TRUE(SameText("ab\xC3", "AB\xC3"));                 // a sequence cut short
  // A cut sequence must not equal the full letter that begins with the same byte.
  EXPECT_FALSE(SameText("\xC3", "\xC3\xA9"));
  EXPECT_LT(CompareText("\x80", "\x81"), 0);
  EXPECT_GT(CompareText("\xFF", "z"), 0);
  // A valid letter next to stray bytes still folds.
  EXPECT_TRUE(SameText("\xFFĄ\xFE", "\xFFą\xFE"));
}

TEST(TextCaseTest, CompareTextOrdersAsTheFoldedBytes) {
  EXPECT_LT(CompareText("apple", "Banana"), 0);
  // A plain byte comparison would answer the other way round, as "C" is 67 and "b" is 98.
  EXPECT_GT(CompareText("Cherry", "banana"), 0);
  EXPECT_LT(CompareText("abc", "ABCD"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
  // Letters compare in upper case, so the underscore sorts after them.
  EXPECT_LT(CompareText("z", "_"), 0);
  // "A" is 65 and the underscore 95. Folding to lower case instead would compare 97 with 95 and
  // reverse the order.
  EXPECT_LT(CompareText("ButtonA", "Button_1"), 0);
  EXPECT_LT(CompareText("Ź", "ż"), 0);  // ź (U+017A) before ż (U+017C)
}

TEST(TextCaseTest, CompareStrIsByteWise) {
  EXPECT_EQ(CompareStr("abc", "abc"), 0);
  EXPECT_LT(CompareStr("ABC", "abc"), 0);
  EXPECT_LT(CompareStr("abc", "abd"), 0);
  // The first byte is 195 against 122 for z. Read as a signed char it would be negative and sort
  // first.
  EXPECT_GT(CompareStr("\xC3\xA9", "z"), 0);  // bytes compare unsigned
  EXPECT_LT(AnsiCompareStr("ab", "abc"), 0);
  EXPECT_FALSE(SameStr("a", "A"));
}

TEST(TextCaseTest, MatchTextAtReportsTheMatchedLengthInTheText) {
  // The offset counts bytes from 0. The result is 7, because three of the four letters take two
  // bytes each in UTF-8.
  EXPECT_EQ(MatchTextAt("xxŻÓŁWyy", 2, "żółw"), String("ŻÓŁW").size());
  EXPECT_EQ(MatchTextAt("xxŻÓŁWyy", 1, "żółw"), String::npos);
  // An empty pattern matches with length 0 even right at the end of the text, while a start beyond
  // the end gives npos.
  EXPECT_EQ(MatchTextAt("abc", 3, ""), 0u);
  EXPECT_EQ(MatchTextAt("abc", 4, "a"), String::npos);
  EXPECT_EQ(MatchTextAt("ab", 0, "abc"), String::npos);
  // Dotless i folds to the ASCII letter; the match covers its two bytes.
  EXPECT_EQ(MatchTextAt("ıx", 0, "I"), 2u);
}

TEST(TextCaseTest, StringReplaceIgnoringCaseFindsNonAsciiLetters) {
  // The replacement cuts by the length matched in the text, not by the length of the pattern,
  // since folded letters may differ in size.
  EXPECT_EQ(StringReplace("Żółw i ŻÓŁW", "żółw", "kot", {rfReplaceAll, rfIgnoreCase}), "kot i kot");
  EXPECT_EQ(StringReplace("Żółw i ŻÓŁW", "żółw", "kot", {rfIgnoreCase}), "kot i ŻÓŁW");
  // Without rfIgnoreCase neither word matches the lower-case pattern, so the text comes back
  // unchanged.
  EXPECT_EQ(StringReplace("Żółw i ŻÓŁW", "żółw", "kot", {rfReplaceAll}), "Żółw i ŻÓŁW");
}

}  // namespace

// The string helpers live beside the case functions they use.
namespace {

TEST(StringUtilsTest, TrimRemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Trim(" \t ab c \r\n"), "ab c");
  EXPECT_EQ(TrimLeft("  ab  "), "ab  ");
  EXPECT_EQ(TrimRight("  ab  "), "  ab");
  // Control characters are trimmed like blanks, so a text made only of them becomes empty.
  EXPECT_EQ(Trim(" \x01 "), "");
  EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // a no-break space is text
}

TEST(StringUtilsTest, PosAndCopyAreOneBasedAndSafeOutsideTheText) {
  EXPECT_EQ(Pos("b", "abcb"), 2);
  EXPECT_EQ(Pos("x", "abc"), 0);
  // An empty search text counts as not found, which is reported as 0.
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("abcd", "abc"), 0);
  struct TCase {
    Integer Index, Count;
    const char* Expected;
  };
  // An index below 1 is raised to 1 without shortening the count, so (0, 2) still gives "ab". A
  // count running past the end is cut, and one of zero or less gives an empty text.
  for (const TCase& c : std::vector<TCase>{{1, 2, "ab"},
                                           {2, 100, "bcd"},
                                           {4, 1, "d"},
                                           {5, 1, ""},
                                           {0, 2, "ab"},
                                           {-3, 1, "a"},
                                           {2, 0, ""},
                                           {2, -1, ""},
                                           {1, 4, "abcd"}}) {
    SCOPED_TRACE(testing::Message() << c.Index << "," << c.Count);
    EXPECT_EQ(Copy("abcd", c.Index, c.Count), c.Expected);
  }
}

TEST(StringUtilsTest, DeleteAndInsertClampLikeCopy) {
  String s = "abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  Delete(s, 3, 100);
  EXPECT_EQ(s, "ad");
  // Index 0 deletes nothing here, whereas Copy treats it as 1. Index 3 lies just past the two
  // remaining characters and is ignored too.
  Delete(s, 0, 1);
  Delete(s, 3, 1);
  EXPECT_EQ(s, "ad");
  Insert("XY", s, 2);
  EXPECT_EQ(s, "aXYd");
  // Insert moves an index outside the text to the nearest end: -5 becomes the front and 100 the
  // back.
  Insert("<", s, -5);
  Insert(">", s, 100);
  EXPECT_EQ(s, "<aXYd>");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar('-', -1), "");
}

TEST(StringUtilsTest, StringReplaceFlags) {
  struct TCase {
    const char* Text;
    const char* Old;
    const char* New;
    TReplaceFlags Flags;
    const char* Expected;
  };
  // The search goes on behind each match and never rescans what it put in: "aaa" gives "ba", and
  // replacing x by "xx" in "xx" ends with four letters instead of looping. An empty search text
  // leaves the input unchanged.
  for (const TCase& c : std::vector<TCase>{
           {"a-b-c", "-", "+", {}, "a+b-c"},
           {"a-b-c", "-", "+", {rfReplaceAll}, "a+b+c"},
           {"aAaA", "a", "x", {rfReplaceAll}, "xAxA"},
           {"aAaA", "a", "x", {rfReplaceAll, rfIgnoreCase}, "xxxx"},
           {"aaa", "aa", "b", {rfReplaceAll}, "ba"},
           {"abc", "", "x", {rfReplaceAll}, "abc"},
           {"abc", "abc", "", {}, ""},
           {"&Name& and &NAME&", "&name&", "Ada", {rfReplaceAll, rfIgnoreCase}, "Ada and Ada"},
           {"xx", "x", "xx", {rfReplaceAll}, "xxxx"},
       }) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StringReplace(c.Text, c.Old, c.New, c.Flags), c.Expected);
  }
}

TEST(StringUtilsTest, QuotedStrDoublesInnerQuotes) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(QuotedStr(""), "''");
  // Two inner quotes become four, and the enclosing pair makes six.
  EXPECT_EQ(QuotedStr("''"), "''''''");
}

}  // namespace
