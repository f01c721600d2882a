/*
 * Runs the tool's dump and check commands in-process and compares their exit codes and printed
 * text, then tests the quoting of values on its own. SoundLanFile builds a well-formed binary file
 * in memory; dump must list its content, check must accept it, and two damaged copies of it must
 * be refused. Text files are given as literals. Each test writes its files to the scratch
 * directory first and then passes their paths to RunTool. Code 0 means success, 1 a faulty or
 * unreadable file, and 2 wrong usage.
 */
#include "tools/lan/lan_tool.h"

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

// English, Deutsch with a flag, and two values of TForm1Polyverb1.
String SoundLanFile() {
  String languages = TBytes().Text("36000.5").Number(1).Language(0, "English").Bytes;
  // Deutsch is spelled out number by number because its record ends in 1, which announces an icon,
  // and the icon's bytes must follow at once. LanFileOf writes the same layout, with 0 for no
  // icon.
  languages += TBytes().Number(1).Number(0).Number(1).Text("Deutsch").Number(1).Bytes;
  languages += String(766, '\0');
  // Ends the language list. The values below and the file itself are closed by a 0 in the same
  // way.
  languages += TBytes().Number(0).Bytes;
  String values = TBytes()
                      .Value(1, "Abbrechen", "Button1", "Caption", -1)
                      .Value(1, "Zweite \"Zeile\"", "ListBox1", "Items", 1)
                      .Number(0)
                      .Bytes;
  return TBytes()
      .Text(kLanHeader)
      .Section("Languages:", languages)
      .Section("TForm1Polyverb1", values)
      .Number(0)
      .Bytes;
}

class LanToolTest : public testing::Test {
 protected:
  // Returns the full path, so a call can stand directly in an argument list.
  String Write(const String& Name, const String& Bytes) {
    String path = dir / Name;
    WriteBytes(path, Bytes);
    return path;
  }
  TScratchDir dir;
};

TEST_F(LanToolTest, DumpListsSectionsLanguagesAndValues) {
  String path = Write("App.LAN", SoundLanFile());
  TRun run = RunTool({"dump", path});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The pieces are looked up one by one, so their order is not checked. Those with byte offsets
  // stop before the number that depends on the sizes of the sections.
  for (const char* line :
       {"section \"Languages:\" (bytes 53..", "  language 0 \"English\"\n",
        "  language 1 \"Deutsch\", icon at byte ", "section \"TForm1Polyverb1\"",
        "  [1 Deutsch] Button1.Caption = \"Abbrechen\"\n",
        "  [1 Deutsch] ListBox1.Items[1] = \"Zweite \\\"Zeile\\\"\"\n", "  (2 values)\n"})
    EXPECT_NE(run.Out.find(line), String::npos) << line << "\n" << run.Out;
}

TEST_F(LanToolTest, DumpListsATextFileBySectionAndLanguage) {
  String path = Write("App.lng",
                      "[TForm1Polyverb1.Deutsch]\n"
                      "Button1.Caption=Abbrechen\n"
                      "ListBox1.Items%2=Dritte\n"
                      "[Other]\n"
                      "x=y\n");
  TRun run = RunTool({"dump", path});
  EXPECT_EQ(run.Code, 0) << run.Err;
  for (const char* line :
       {"section [TForm1Polyverb1.Deutsch]: component section TForm1Polyverb1, language "
        "\"Deutsch\"",
        "  Button1.Caption = \"Abbrechen\"\n", "  ListBox1.Items[2] = \"Dritte\"\n",
        "section [Other] (not a component's section; left alone)"})
    EXPECT_NE(run.Out.find(line), String::npos) << line << "\n" << run.Out;
}

TEST_F(LanToolTest, CheckNamesTheFirstFault) {
  String sound = SoundLanFile();
  // The end offset of the first section, pointed past the end of the file.
  String pastEnd = sound;
  // The first section starts at byte 53, as the dump test shows, so these are its third and fourth
  // bytes. A header of another length would move them.
  pastEnd[55] = '\x7F';
  pastEnd[56] = '\x7F';
  // The file cut in the middle of the values.
  String cut = sound.substr(0, sound.size() - 20);
  struct Case {
    const char* Name;
    String Bytes;
    int Code;
    const char* Says;
  } cases[] = {
      {"Sound.LAN", sound, 0, "sound"},
      {"NoHeader.LAN", "Hello", 1, "byte 0: the file does not start with the language-file header"},
      {"PastEnd.LAN", pastEnd, 1, "byte offset"},
      {"Cut.LAN", cut, 1, "byte offset"},
      {"Sound.txt", "[F1P1.Deutsch]\nButton1.Caption=Abbrechen\n", 0, "sound"},
      {"BadIndex.txt", "[F1P1.Deutsch]\nButton1.Caption=A\nListBox1.Items%x=B\n", 1,
       "line 3: the index of \"ListBox1.Items%x\" is not a number"},
      {"NoDot.txt", "[F1P1.Deutsch]\n\nCaption=A\n", 1, "line 3: the key \"Caption\" has no"},
  };
  for (const Case& c : cases) {
    TRun run = RunTool({"check", Write(c.Name, c.Bytes)});
    EXPECT_EQ(run.Code, c.Code) << c.Name << ": " << run.Err;
    // Both streams are joined, so the test leaves open which of them carries the verdict.
    EXPECT_NE((run.Out + run.Err).find(c.Says), String::npos)
        << c.Name << ": " << run.Out << run.Err;
  }
}

TEST_F(LanToolTest, UsageErrorsPrintUsageAndMissingFilesFail) {
  for (const std::vector<String>& args : std::vector<std::vector<String>>{
           {}, {"dump"}, {"list", "x.LAN"}, {"check", "a.LAN", "b.LAN"}}) {
    TRun run = RunTool(args);
    EXPECT_EQ(run.Code, 2);
    EXPECT_NE(run.Err.find("usage: polyverb-lan dump FILE"), String::npos);
  }
  // An unreadable file is a failed check, code 1, not a usage error. The stats, lint and merge
  // tests expect 2 for a missing file.
  TRun missing = RunTool({"check", dir / "Missing.LAN"});
  EXPECT_EQ(missing.Code, 1);
  EXPECT_NE(missing.Err.find("cannot be read"), String::npos) << missing.Err;
}

// FileContent quotes values with the same function, so the lines the merge tests expect depend on
// these rules too. Bytes that are not UTF-8 become four characters each: the five Greek bytes give
// 20, plus the two quotes.
TEST(LanToolQuoteTest, KeepsUtf8AndEscapesTheRest) {
  struct Case {
    String Bytes;
    const char* Quoted;
  } cases[] = {
      {"Anuluj", "\"Anuluj\""},
      {"Ελληνικά", "\"Ελληνικά\""},
      {"\xC1\xEA\xF5\xF1\xEF", "\"\\xC1\\xEA\\xF5\\xF1\\xEF\""},  // Greek in code page 1253
      {"a\tb\r\n\"c\"\\", "\"a\\tb\\r\\n\\\"c\\\"\\\\\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteText(c.Bytes), c.Quoted);
}

}  // namespace
