// merge: translations from other files into a language file, conflicts and
// how --prefer settles them.

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

// Deutsch has no Label1 and an empty Label2. Both count as gaps that a merge fills without a
// conflict; only Button1, where both sides have a text and the texts differ, is one.
String Target() {
  return LanFileOf({{0, "English", ""}, {1, "Deutsch", ""}},
                   {{"TForm1Polyverb1",
                     {{0, "Button1", "Caption", -1, "&Save"},
                      {0, "Label1", "Caption", -1, "File"},
                      {0, "Label2", "Caption", -1, "Size"},
                      {1, "Button1", "Caption", -1, "&Speichern"},
                      {1, "Label2", "Caption", -1, ""}}}});
}

// Differs on Button1, adds Label1 and Label2, a Polski section and a new form.
const char* const kSource =
    "[TForm1Polyverb1.Deutsch]\n"
    "Button1.Caption=&Sichern\n"
    "Label1.Caption=Datei\n"
    "Label2.Caption=Größe\n"
    "[TForm1Polyverb1.Polski]\n"
    "Button1.Caption=&Zapisz\n"
    "Label1.Caption=\n"
    "[TForm2Polyverb1.Deutsch]\n"
    "Form2.Caption=Über\n";

using Merge = LanToolFiles;

// Without --prefer the target's text stays, just as with --prefer target, and the report reads the
// same. Only the exit code tells them apart: 1 says that a conflict was left for someone to
// settle.
TEST_F(Merge, AConflictIsReportedAndSettledByPrefer) {
  struct Case {
    std::vector<String> Prefer;
    int Code;
    const char* Button;
    const char* Settled;
  } cases[] = {
      {{}, 1, "&Speichern", "kept the target's"},
      {{"--prefer", "target"}, 0, "&Speichern", "kept the target's"},
      {{"--prefer", "source"}, 0, "&Sichern", "took the source's"},
  };
  for (const Case& c : cases) {
    // Merge writes its result into the target, so each case needs a fresh copy; otherwise the text
    // taken in one case would be the starting point of the next.
    String target = Write("App.LAN", Target());
    String source = Write("de.lng", kSource);
    std::vector<String> args = {"merge", target, source};
    args.insert(args.end(), c.Prefer.begin(), c.Prefer.end());
    TRun run = RunTool(args);
    EXPECT_EQ(run.Code, c.Code) << c.Settled << run.Err;
    EXPECT_TRUE(Contains(run.Out,
                         "conflict: TForm1Polyverb1|Button1.Caption (Deutsch): target "
                         "\"&Speichern\", " +
                             source + " \"&Sichern\": " + c.Settled + "\n"))
        << run.Out;
    // Reads the target back from disk, so the checks below see what was saved and not only what
    // was reported.
    std::vector<String> content = FileContent(target);
    auto has = [&](const String& Line) {
      return std::find(content.begin(), content.end(), Line) != content.end();
    };
    // The number after the key is the language ID. Deutsch keeps 1 from the target, while Polski,
    // which only the source has, is added as 2.
    EXPECT_TRUE(has("TForm1Polyverb1|Button1.Caption 1 = \"" + String(c.Button) + "\""));
    // Whatever the choice, the texts without a conflict come in, languages too.
    for (const char* line : {"TForm1Polyverb1|Label1.Caption 1 = \"Datei\"",
                             "TForm1Polyverb1|Label2.Caption 1 = \"Größe\"",
                             "TForm1Polyverb1|Button1.Caption 2 = \"&Zapisz\"",
                             "TForm2Polyverb1|Form2.Caption 1 = \"Über\"", "language 2 Polski"})
      EXPECT_TRUE(has(line)) << line;
    // An empty text in a source translates nothing.
    EXPECT_FALSE(has("TForm1Polyverb1|Label1.Caption 2 = \"\""));
  }
}

// The five texts are &Sichern, Datei, Größe, &Zapisz and Über. The replaced conflict counts among
// them, and the empty Polski Label1 does not.
TEST_F(Merge, ReportsWhatItDid) {
  String target = Write("App.LAN", Target());
  TRun run = RunTool({"merge", target, Write("de.lng", kSource), "--prefer", "source"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_TRUE(Contains(run.Out, target + ": 5 texts merged, language Polski added, 1 conflict "
                                         "(the sources' texts taken)\n"))
      << run.Out;
  // After the first run the target already holds the source's texts, so repeating the merge finds
  // no conflict and changes nothing, even without --prefer.
  TRun again = RunTool({"merge", target, Path("de.lng")});
  EXPECT_EQ(again.Code, 0) << again.Err;
  EXPECT_EQ(again.Out, target + ": 0 texts merged\n");
}

// The comparison covers the whole file. New keys go below the last key of their section, ahead of
// the blank line that follows it, and new sections go to the end, each after a blank line. The
// comment, the spaces around "=" and the section [Other] stay as they were.
TEST_F(Merge, ATextTargetKeepsItsOtherLines) {
  String target = Write("App.lng",
                        "; translated by hand\n"
                        "[TForm1Polyverb1.English]\n"
                        "Button1.Caption=&Save\n"
                        "\n"
                        "[TForm1Polyverb1.Deutsch]\n"
                        "Button1.Caption = &Speichern\n"
                        "\n"
                        "[Other]\n"
                        "x=y\n");
  // No --prefer is given, so the conflict on Button1 makes the code 1, yet the other texts are
  // still written.
  TRun run = RunTool({"merge", target, Write("de.lng", kSource)});
  EXPECT_EQ(run.Code, 1) << run.Err;
  EXPECT_EQ(Read("App.lng"),
            "; translated by hand\n"
            "[TForm1Polyverb1.English]\n"
            "Button1.Caption=&Save\n"
            "\n"
            "[TForm1Polyverb1.Deutsch]\n"
            "Button1.Caption = &Speichern\n"
            "Label1.Caption=Datei\n"
            "Label2.Caption=Größe\n"
            "\n"
            "[Other]\n"
            "x=y\n"
            "\n"
            "[TForm1Polyverb1.Polski]\n"
            "Button1.Caption=&Zapisz\n"
            "\n"
            "[TForm2Polyverb1.Deutsch]\n"
            "Form2.Caption=Über\n");
}

TEST_F(Merge, RefusesWhatItCannotMergeInto) {
  String target = Write("App.LAN", Target());
  // The Write calls run while the table is built, so de.lng and de.po exist before the first case
  // runs. The missing-target check below relies on that de.lng as well.
  struct Case {
    std::vector<String> Args;
    const char* Says;
  } cases[] = {
      {{"merge", target}, "wrong number of file names"},
      {{"merge", target, Write("de.lng", kSource), "--prefer", "both"},
       "--prefer takes source or target, not both"},
      {{"merge", Write("de.po", ""), target}, "the target of merge is a language file"},
      {{"merge", target, target}, "is also a source"},
  };
  for (const Case& c : cases) {
    TRun run = RunTool(c.Args);
    EXPECT_EQ(run.Code, 2) << c.Says;
    EXPECT_TRUE(Contains(run.Err, c.Says)) << run.Err;
  }
  TRun missing = RunTool({"merge", Path("Missing.LAN"), Path("de.lng")});
  EXPECT_EQ(missing.Code, 2);
  EXPECT_EQ(missing.Err, Path("Missing.LAN") + ": cannot be read: File not found\n");
  // No refusal may touch the target. Target() gives the same bytes on each call because its time
  // stamp is a constant, so a plain comparison is enough.
  EXPECT_EQ(Read("App.LAN"), Target());
}

}  // namespace
