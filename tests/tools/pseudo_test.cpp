// pseudo: accented, padded, bracketed base texts that keep their marks.

#include "tools/lan/pseudo.h"

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

// The padding is a percentage of the whole base text, marks included, rounded up: 15 characters at
// 40 give 6 tildes, 18 at 10 give 1.8 and so 2. A lone ampersand, a doubled one, a format
// specifier and a word between two ampersands come through unchanged, while an empty text gets no
// brackets at all. The code page literal is split before its e because the hex escape would
// otherwise swallow that letter.
TEST(PseudoText, KeepsMarksIntactAndPadsInsideBrackets) {
  struct Case {
    String Base;
    int Expand;
    String Pseudo;
  } cases[] = {
      {"&Save", 40, "[&Såṽé~~]"},
      {"Save %s as %0:d", 40, "[Šåṽé %s åš %0:d~~~~~~]"},
      {"Hello &Title&", 0, "[Ĥéĺĺö &Title&]"},
      {"Tom && Jerry 100%%", 10, "[Ţöḿ && Ĵéŕŕý 100%%~~]"},
      {"", 40, ""},
      // A text in a Western code page keeps to single bytes.
      {"Gr\xFC\xDF"
       "e",
       40, "[Gr\xFC\xDF\xE9~~]"},
  };
  for (const Case& c : cases) EXPECT_EQ(PseudoText(c.Base, c.Expand), c.Pseudo) << c.Base;
}

using Pseudo = LanToolFiles;

// The tool runs twice on the same file, so the expected lines, padded for 40 and still under
// number 2, show that the second run replaced the texts of the first. The label's 21 characters at
// 40 give 8.4, hence nine tildes.
TEST_F(Pseudo, AddsThenReplacesAPseudoLanguageInEverySection) {
  String file =
      Write("App.LAN", LanFileOf({{0, "English", ""}, {1, "Deutsch", ""}},
                                 {{"TForm1Polyverb1",
                                   {{0, "Button1", "Caption", -1, "&Save"},
                                    {0, "Label1", "Caption", -1, "%s of %0:d in &Title&"},
                                    {1, "Button1", "Caption", -1, "&Speichern"}}},
                                  {"TForm2Polyverb1", {{0, "Form2", "Caption", -1, "About"}}}}));
  for (const char* expand : {"100", "40"}) {
    TRun run = RunTool({"pseudo", file, "--language", "Pseudo", "--expand", expand});
    EXPECT_EQ(run.Code, 0) << run.Err;
  }
  std::vector<String> content = FileContent(file);
  for (const char* line :
       {"language 2 Pseudo", "TForm1Polyverb1|Button1.Caption 2 = \"[&Såṽé~~]\"",
        "TForm1Polyverb1|Label1.Caption 2 = \"[%s öƒ %0:d îñ &Title&~~~~~~~~~]\"",
        "TForm2Polyverb1|Form2.Caption 2 = \"[Åƀöüţ~~]\""})
    EXPECT_NE(std::find(content.begin(), content.end(), line), content.end()) << line;
  // Three base texts give three pseudo texts; the German caption adds none.
  EXPECT_EQ(std::count_if(content.begin(), content.end(),
                          [](const String& Line) { return Line.find(" 2 = ") != String::npos; }),
            3);
}

TEST_F(Pseudo, WritesATextFileAndRefusesTheBaseLanguage) {
  String file = Write("App.lng", "[F1P1.English]\nA.Caption=&Yes\n");
  TRun run = RunTool({"pseudo", file, "--language", "Pseudo"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, file + ": added Pseudo with 1 text\n");
  EXPECT_EQ(Read("App.lng"),
            "[F1P1.English]\nA.Caption=&Yes\n\n[F1P1.Pseudo]\nA.Caption=[&Yéš~~]\n");
  // Refused with code 2: the base language as target, a negative expansion, and no language at
  // all.
  for (const std::vector<String>& args :
       std::vector<std::vector<String>>{{"pseudo", file, "--language", "English"},
                                        {"pseudo", file, "--language", "X", "--expand", "-5"},
                                        {"pseudo", file}}) {
    TRun refused = RunTool(args);
    EXPECT_EQ(refused.Code, 2) << args.back();
    EXPECT_TRUE(Contains(refused.Err, "usage: polyverb-lan")) << refused.Err;
  }
}

}  // namespace
