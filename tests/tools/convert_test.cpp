// convert: round trips through the text layout and PO, the exchange
// formats as translators' tools hand them back, code pages, and errors that
// name the key.

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

// Seven is odd, so the bytes i * 7 mod 256 run through all 256 values before they repeat: 0, 7,
// 14, and at i = 37 the product 259 wraps to 3. The icon thus holds zero bytes, line ends and
// quotes, and a conversion that treated it as text would change it.
String Flag() {
  String icon(766, '\0');
  for (size_t i = 0; i < icon.size(); ++i) icon[i] = static_cast<char>(i * 7);
  return icon;
}

// English, Deutsch (ID 3, a flag), Polski (ID 5) and Russian (ID 7, no
// texts yet); values per section in language order, as a save writes them.
String AppLan(bool WithLineBreaks) {
  // Each value is language ID, component, property, index and text. An index of -1 means the
  // property has none; ListBox1's 2 shows up as Items%2 in the text layout. The IDs 0, 3 and 5
  // leave gaps so that renumbering shows, and Polski lacks Label1 and ListBox1 so that missing
  // translations are covered too.
  std::vector<TLanValue> form1 = {{0, "Button1", "Caption", -1, "&Save"},
                                  {0, "Label1", "Caption", -1, "Say \"hi\"\tto %s"},
                                  {0, "ListBox1", "Items", 2, "Third"},
                                  {0, "Polyverb1", "#Title", -1, "Editor"},
                                  {3, "Button1", "Caption", -1, "&Speichern"},
                                  {3, "Label1", "Caption", -1, "Sag \"hallo\"\tzu %s"},
                                  {3, "ListBox1", "Items", 2, "Dritte"},
                                  {5, "Button1", "Caption", -1, "&Zapisz"}};
  // The text layout refuses a value with a line break, so tests that write a .lng file pass false;
  // the PO and XLIFF round trips pass true.
  if (WithLineBreaks) {
    // The two Memo1 texts differ on purpose: English uses LF and ends with one, Deutsch uses CR LF
    // and has no break at its end. A format that evened out line ends or trimmed the last one
    // would fail the round trip.
    form1.push_back({0, "Memo1", "Lines", 0, "Line one\nLine two\n"});
    form1.push_back({3, "Memo1", "Lines", 0, "Zeile eins\r\nZeile zwei"});
  }
  // Russian is declared here but no value carries ID 7, so only its entry in the language list can
  // keep it alive through a conversion.
  return LanFileOf(
      {{0, "English", ""}, {3, "Deutsch", Flag()}, {5, "Polski", ""}, {7, "Russian", ""}},
      {{"TForm1Polyverb1", form1},
       {"TForm2Polyverb1",
        {{0, "Form2", "Caption", -1, "About"},
         {3, "Form2", "Caption", -1, "Über"},
         {5, "Form2", "Caption", -1, "O programie"}}}});
}

// A binary file made from a layout without a time stamp has today's.
std::vector<String> WithoutTimeStamp(std::vector<String> Lines) {
  // Lines is taken by value, so the caller's list stays whole. This is for comparisons with a
  // fixed list, where today's stamp could not be written down beforehand; round trips that take
  // the stamp from App.LAN compare without it.
  std::erase_if(Lines, [](const String& Line) { return Line.starts_with("time stamp "); });
  return Lines;
}

using Convert = LanToolFiles;

TEST_F(Convert, BinaryToTextAndBackGivesTheSameFile) {
  // Write returns the full name of the file it made, which then serves as the tool's argument.
  String app = Write("App.LAN", AppLan(false));
  TRun toText = RunTool({"convert", app, Path("App.lng")});
  ASSERT_EQ(toText.Code, 0) << toText.Err;
  // Quotes and the tab stand unescaped in the text layout. The expected piece is one unbroken
  // string, so it also fixes the order of the lines and that nothing comes between them.
  EXPECT_TRUE(Contains(Read("App.lng"),
                       "[TForm1Polyverb1.Deutsch]\n"
                       "Button1.Caption=&Speichern\n"
                       "Label1.Caption=Sag \"hallo\"\tzu %s\n"
                       "ListBox1.Items%2=Dritte\n"))
      << Read("App.lng");
  // IDs, flags and the time stamp, which a text file does not hold, come from the binary file.
  TRun back = RunTool({"convert", Path("App.lng"), Path("Back.LAN"), "--languages-from", app});
  ASSERT_EQ(back.Code, 0) << back.Err;
  // Compared byte for byte, so the flag, the gaps in the IDs and the textless Russian must all
  // have come back.
  EXPECT_EQ(Read("Back.LAN"), Read("App.LAN"));
  // Without it, the languages are numbered in order of appearance, the base first.
  ASSERT_EQ(RunTool({"convert", Path("App.lng"), Path("Plain.LAN")}).Code, 0);
  // With no binary file to take IDs from, Deutsch goes from 3 to 1 and Polski from 5 to 2. The
  // last expected line checks that the values moved along with their language, not just the list
  // of names.
  std::vector<String> plain = FileContent(Path("Plain.LAN"));
  for (const char* line : {"language 0 English", "language 1 Deutsch", "language 2 Polski",
                           "TForm2Polyverb1|Form2.Caption 2 = \"O programie\""})
    EXPECT_NE(std::find(plain.begin(), plain.end(), line), plain.end()) << line;
}

// PO holds one translation per file, so the way back takes two steps: convert makes Back.LAN from
// the Deutsch file, then merge adds the other languages to it.
TEST_F(Convert, BinaryToPoAndBackGivesTheSameLanguagesAndValues) {
  String app = Write("App.LAN", AppLan(true));
  TRun toPo = RunTool({"convert", app, Path("App.po")});
  ASSERT_EQ(toPo.Code, 0) << toPo.Err;
  // One file per language.
  EXPECT_EQ(toPo.Out, "wrote " + Path("App.Deutsch.po") + "\nwrote " + Path("App.Polski.po") +
                          "\nwrote " + Path("App.Russian.po") + "\n");
  // The entries checked cover the two headers that name the languages, the format flag for a text
  // with %s, escaped quotes and tab, and a text of several lines, which starts with an empty
  // string and goes on with one string per line.
  String deutsch = Read("App.Deutsch.po");
  for (const char* entry :
       {"\"X-Polyverb-Language: Deutsch\\n\"\n", "\"X-Polyverb-Base-Language: English\\n\"\n",
        "#, object-pascal-format\n"
        "msgctxt \"TForm1Polyverb1|Label1.Caption\"\n"
        "msgid \"Say \\\"hi\\\"\\tto %s\"\n"
        "msgstr \"Sag \\\"hallo\\\"\\tzu %s\"\n",
        "msgctxt \"TForm1Polyverb1|Memo1.Lines[0]\"\n"
        "msgid \"\"\n"
        "\"Line one\\n\"\n"
        "\"Line two\\n\"\n"
        "msgstr \"\"\n"
        "\"Zeile eins\\r\\n\"\n"
        "\"Zeile zwei\"\n"})
    EXPECT_TRUE(Contains(deutsch, entry)) << entry << "\n" << deutsch;
  // A text without a translation is still written, with an empty msgstr, so that the translator
  // finds it.
  EXPECT_TRUE(
      Contains(Read("App.Russian.po"),
               "msgctxt \"TForm2Polyverb1|Form2.Caption\"\nmsgid \"About\"\nmsgstr \"\"\n"));

  // IDs and flags come from App.LAN here. The merges below change Back.LAN in place, so this
  // conversion has to come first.
  TRun back =
      RunTool({"convert", Path("App.Deutsch.po"), Path("Back.LAN"), "--languages-from", app});
  ASSERT_EQ(back.Code, 0) << back.Err;
  for (const char* language : {"App.Polski.po", "App.Russian.po"}) {
    TRun merge = RunTool({"merge", Path("Back.LAN"), Path(language)});
    EXPECT_EQ(merge.Code, 0) << merge.Out << merge.Err;
  }
  // Polski's missing Label1 must still be missing here: had the empty msgstr been read as an empty
  // translation, an extra value would appear.
  EXPECT_EQ(FileContent(Path("Back.LAN")), FileContent(app));
}

// Without --languages-from, the language names come from the X-Polyverb headers and not from
// "Language: de", and the IDs are 0 for the base and 1 for the translation.
TEST_F(Convert, ReadsAPoFileAsATranslatorsEditorWritesIt) {
  // Wrapped lines, escapes, a header the editor filled in, a fuzzy entry and an obsolete one.
  String po =
      "# Translations of App.LAN into Deutsch.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: \\n\"\n"
      "\"PO-Revision-Date: 2024-05-02 10:11+0200\\n\"\n"
      "\"Language: de\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n"
      "\"X-Polyverb-Language: Deutsch\\n\"\n"
      "\"X-Polyverb-Base-Language: English\\n\"\n"
      "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
      "\n"
      "#, object-pascal-format\n"
      "msgctxt \"TForm1Polyverb1|Label1.Caption\"\n"
      "msgid \"%d files in %s\"\n"
      "msgstr \"%1:s enthält %0:d Dateien\"\n"
      "\n"
      "msgctxt \"TForm1Polyverb1|Memo1.Lines[0]\"\n"
      "msgid \"\"\n"
      "\"A long text that the editor wraps at the width of its lines, \"\n"
      "\"so that it goes on here\"\n"
      "msgstr \"\"\n"
      "\"Ein langer Text, den der Editor an der Breite seiner Zeilen umbricht, \"\n"
      "\"so dass er hier weitergeht\"\n"
      "\n"
      "msgctxt \"TForm1Polyverb1|Label2.Caption\"\n"
      "msgid \"Say \\\"hi\\\"\\tnow\\\\\"\n"
      "msgstr \"Sag \\\"hallo\\\"\\tjetzt\\\\ \\101\\x42\"\n"
      "\n"
      "#, fuzzy\n"
      "#| msgid \"Close\"\n"
      "msgctxt \"TForm1Polyverb1|Button2.Caption\"\n"
      "msgid \"&Close\"\n"
      "msgstr \"&Schließen\"\n"
      "\n"
      "#~ msgctxt \"TForm1Polyverb1|Old1.Caption\"\n"
      "#~ msgid \"Old\"\n"
      "#~ msgstr \"Alt\"\n";
  TRun run = RunTool({"convert", Write("edited.po", po), Path("Out.LAN")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Err, Path("edited.po") +
                         ": line 33: TForm1Polyverb1|Button2.Caption is fuzzy: its translation is "
                         "not imported\n");
  // The values come sorted by key, not in the order of the PO file. Button2 keeps its English text
  // but has no value for language 1. In Label2, the octal escape \101 is 65, "A", and \x42 is "B",
  // hence the "AB" at the end; the wrapped Memo1 strings are joined with nothing added between
  // them.
  EXPECT_EQ(WithoutTimeStamp(FileContent(Path("Out.LAN"))),
            (std::vector<String>{
                "TForm1Polyverb1|Button2.Caption 0 = \"&Close\"",
                "TForm1Polyverb1|Label1.Caption 0 = \"%d files in %s\"",
                "TForm1Polyverb1|Label1.Caption 1 = \"%1:s enthält %0:d Dateien\"",
                "TForm1Polyverb1|Label2.Caption 0 = \"Say \\\"hi\\\"\\tnow\\\\\"",
                "TForm1Polyverb1|Label2.Caption 1 = \"Sag \\\"hallo\\\"\\tjetzt\\\\ AB\"",
                "TForm1Polyverb1|Memo1.Lines[0] 0 = \"A long text that the editor wraps at the "
                "width of its lines, so that it goes on here\"",
                "TForm1Polyverb1|Memo1.Lines[0] 1 = \"Ein langer Text, den der Editor an der "
                "Breite seiner Zeilen umbricht, so dass er hier weitergeht\"",
                "language 0 English", "language 1 Deutsch"}));
}

TEST_F(Convert, XliffTargetsThatStillNeedWorkAreNotImported) {
  String xliff = R"(<?xml version="1.0" encoding="UTF-8"?>
<xliff version="1.2" xmlns="urn:oasis:names:tc:xliff:document:1.2">
  <file original="App.LAN" source-language="English" target-language="Deutsch" datatype="plaintext">
    <body>
      <group id="TForm1Polyverb1">
        <trans-unit id="TForm1Polyverb1|Button1.Caption" xml:space="preserve">
          <source>&amp;Save</source>
          <target state="translated">&amp;Speichern</target>
        </trans-unit>
        <trans-unit id="TForm1Polyverb1|Button2.Caption" xml:space="preserve">
          <source>&amp;Close</source>
          <target state="needs-translation">&amp;Close</target>
        </trans-unit>
        <trans-unit id="TForm1Polyverb1|Label1.Caption" xml:space="preserve">
          <source> Name: </source>
          <target state="final"> Name: </target>
        </trans-unit>
        <trans-unit id="TForm1Polyverb1|Label2.Caption">
          <source>Size</source>
          <target>Größe</target>
        </trans-unit>
        <trans-unit id="TForm1Polyverb1|Label3.Caption">
          <source>Colour</source>
          <target state="needs-review-translation">Farbe</target>
        </trans-unit>
      </group>
    </body>
  </file>
</xliff>
)";
  TRun run = RunTool({"convert", Write("de.xlf", xliff), Path("Out.LAN")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Err, Path("de.xlf") +
                         ": line 12: TForm1Polyverb1|Button2.Caption (Deutsch) is "
                         "needs-translation: not imported\n" +
                         Path("de.xlf") +
                         ": line 24: TForm1Polyverb1|Label3.Caption (Deutsch) is "
                         "needs-review-translation: not imported\n");
  // A refused target costs only the translation; the source text is imported all the same, so
  // Button2 and Label3 have a value 0 and no value 1. Label1 keeps the spaces around its text.
  EXPECT_EQ(WithoutTimeStamp(FileContent(Path("Out.LAN"))),
            (std::vector<String>{"TForm1Polyverb1|Button1.Caption 0 = \"&Save\"",
                                 "TForm1Polyverb1|Button1.Caption 1 = \"&Speichern\"",
                                 "TForm1Polyverb1|Button2.Caption 0 = \"&Close\"",
                                 "TForm1Polyverb1|Label1.Caption 0 = \" Name: \"",
                                 "TForm1Polyverb1|Label1.Caption 1 = \" Name: \"",
                                 "TForm1Polyverb1|Label2.Caption 0 = \"Size\"",
                                 "TForm1Polyverb1|Label2.Caption 1 = \"Größe\"",
                                 "TForm1Polyverb1|Label3.Caption 0 = \"Colour\"",
                                 "language 0 English", "language 1 Deutsch"}));
}

// Unlike PO, one XLIFF file takes all the languages, so a single conversion each way is enough. An
// XML reader turns a bare CR LF into LF, so the Deutsch Memo1 text also shows whether the CR is
// kept.
TEST_F(Convert, XliffRoundTripKeepsEveryLanguageAndWhiteSpace) {
  String app = Write("App.LAN", AppLan(true));
  TRun toXliff = RunTool({"convert", app, Path("App.xlf")});
  ASSERT_EQ(toXliff.Code, 0) << toXliff.Err;
  String xliff = Read("App.xlf");
  // Stands for a missing translation, such as Polski's Label1. The state matters on the way back:
  // it keeps the empty target from being imported as an empty text.
  EXPECT_TRUE(Contains(xliff, "<target state=\"needs-translation\" />")) << xliff;
  TRun back = RunTool({"convert", Path("App.xlf"), Path("Back.LAN"), "--languages-from", app});
  ASSERT_EQ(back.Code, 0) << back.Err;
  EXPECT_EQ(FileContent(Path("Back.LAN")), FileContent(app));
}

// "Zażółć gęślą jaźń" and its capitals, as code page 1250 stores them.
const char* const kPolish1250 =
    "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1 \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
// The same text as kPolish1250, letter for letter; change the two together.
const char* const kPolishUtf8 = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";

TEST_F(Convert, APolishTextInCodePage1250ComesBackByteForByte) {
  String app = Write("App.LAN", LanFileOf({{0, "English", ""}, {1, "Polski", ""}},
                                          {{"TForm1Polyverb1",
                                            {{0, "Label1", "Caption", -1, "Sample"},
                                             {1, "Label1", "Caption", -1, kPolish1250}}}}));
  // With a single translation, App.po is written under the name given, without the language put
  // into it as for App.LAN with three. The second pass writes over Back.LAN from the first.
  for (const char* exchange : {"App.po", "App.xlf"}) {
    TRun out = RunTool({"convert", app, Path(exchange), "--codepage", "Polski=1250"});
    ASSERT_EQ(out.Code, 0) << exchange << ": " << out.Err;
    EXPECT_TRUE(Contains(Read(exchange), kPolishUtf8)) << Read(exchange);
    // The code page is needed in both directions: exchange files are UTF-8, and without the option
    // the UTF-8 bytes would go into Back.LAN as they are.
    TRun back = RunTool({"convert", Path(exchange), Path("Back.LAN"), "--codepage", "Polski=1250",
                         "--languages-from", app});
    ASSERT_EQ(back.Code, 0) << exchange << ": " << back.Err;
    EXPECT_EQ(Read("Back.LAN"), Read("App.LAN")) << exchange;
  }
}

TEST_F(Convert, ATextThatCannotBeConvertedIsAnErrorNamingItsKey) {
  // Converted below without --codepage, so its bytes are taken for UTF-8. The first that does not
  // fit is \xBF, after "Za": offset 2, as the message counts from 0.
  String polish = Write("Polish.LAN", LanFileOf({{0, "English", ""}, {1, "Polski", ""}},
                                                {{"TForm1Polyverb1",
                                                  {{0, "Exit1", "Caption", -1, "Exit"},
                                                   {1, "Exit1", "Caption", -1, kPolish1250}}}}));
  // 0x98 is no character of code page 1250.
  String undefined = Write(
      "Undefined.LAN",
      LanFileOf({{0, "English", ""}, {1, "Polski", ""}},
                {{"TForm1Polyverb1",
                  {{0, "Exit1", "Caption", -1, "Exit"}, {1, "Exit1", "Caption", -1, "Wy\x98"}}}}));
  // Code page 1250 has ś but no snowman. The offset counts UTF-8 bytes, and ś takes two, so the
  // snowman after "Wyjście " is at byte 9, though it is the ninth character and would be 8 by
  // characters.
  String snowman = Write("snowman.po",
                         "msgid \"\"\nmsgstr \"\"\n\"X-Polyverb-Language: Polski\\n\"\n\n"
                         "msgctxt \"TForm1Polyverb1|Exit1.Caption\"\nmsgid \"Exit\"\n"
                         "msgstr \"Wyjście ☃\"\n");
  String lineBreak =
      Write("Lines.LAN", LanFileOf({{0, "English", ""}},
                                   {{"TForm1Polyverb1", {{0, "Memo1", "Lines", 0, "One\nTwo"}}}}));
  // Says is the whole of the expected error output but for its final newline. Only the PO case
  // starts with a file and line; the others name the text by section, component, property and
  // language.
  struct Case {
    std::vector<String> Args;
    String Says;
  } cases[] = {
      {{"convert", polish, Path("Out.po")},
       "TForm1Polyverb1|Exit1.Caption (Polski): the text is not UTF-8 (byte 2); name its code "
       "page with --codepage Polski=CP"},
      {{"convert", undefined, Path("Out.po"), "--codepage", "Polski=1250"},
       "TForm1Polyverb1|Exit1.Caption (Polski): the text cannot be converted from CP1250 to "
       "UTF-8 (byte 2)"},
      {{"convert", snowman, Path("Out.LAN"), "--codepage", "Polski=1250"},
       snowman + ": line 5: TForm1Polyverb1|Exit1.Caption (Polski): the text cannot be converted "
                 "from UTF-8 to CP1250 (byte 9)"},
      {{"convert", lineBreak, Path("Out.lng")},
       "TForm1Polyverb1|Memo1.Lines[0] (English): the text holds a line break or zero byte, "
       "which a text language file cannot hold"},
  };
  for (const Case& c : cases) {
    // Exit code 1 is for a text that cannot be converted; a section that does not exist gives 2,
    // as the next test shows.
    TRun run = RunTool(c.Args);
    EXPECT_EQ(run.Code, 1) << c.Says;
    EXPECT_EQ(run.Err, c.Says + "\n");
    EXPECT_EQ(run.Out, "");
  }
  // Nothing was written.
  EXPECT_EQ(dir.Names(),
            (std::vector<String>{"Lines.LAN", "Polish.LAN", "Undefined.LAN", "snowman.po"}));
}

TEST_F(Convert, KeepsTheSectionsAndLanguagesAskedFor) {
  String app = Write("App.LAN", AppLan(false));
  TRun run = RunTool(
      {"convert", app, Path("Part.lng"), "--section", "TForm2Polyverb1", "--language", "Polski"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // English was not asked for but comes along, as the base that the translation belongs to. The
  // text is compared whole, so nothing of TForm1Polyverb1 or Deutsch may be left in.
  EXPECT_EQ(Read("Part.lng"),
            "[TForm2Polyverb1.English]\nForm2.Caption=About\n"
            "\n[TForm2Polyverb1.Polski]\nForm2.Caption=O programie\n");
  // An unknown section is an error, while an unknown language, tried next, is allowed for PO
  // output.
  TRun unknown = RunTool({"convert", app, Path("Part.lng"), "--section", "TForm9Polyverb1"});
  EXPECT_EQ(unknown.Code, 2);
  EXPECT_EQ(unknown.Err, app + ": no section TForm9Polyverb1\n");
  // A PO file may start a language the file does not have yet.
  TRun greek = RunTool({"convert", app, Path("el.po"), "--language", "Greek"});
  ASSERT_EQ(greek.Code, 0) << greek.Err;
  EXPECT_TRUE(Contains(Read("el.po"), "\"X-Polyverb-Language: Greek\\n\"\n"));
}

}  // namespace
