// stats and untranslated, and the translator's round trip through a text file.

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

// English, Deutsch and Polski; Deutsch leaves a list line empty and lacks the
// user-defined string, Polski has one text.
String AppLan() {
  // The expected counts below come from this data: English has four texts in the first section and
  // one in the second, which makes the five keys. The Deutsch "Name:" equals the base text and
  // still counts as translated, so equal texts are not taken for missing ones.
  return LanFileOf({{0, "English", ""}, {1, "Deutsch", ""}, {2, "Polski", ""}},
                   {{"TForm1Polyverb1",
                     {{0, "Button1", "Caption", -1, "&Save"},
                      {0, "Label1", "Caption", -1, "Name:"},
                      {0, "ListBox1", "Items", 0, "First"},
                      {0, "Polyverb1", "#Title", -1, "Editor"},
                      {1, "Button1", "Caption", -1, "&Speichern"},
                      {1, "Label1", "Caption", -1, "Name:"},
                      {1, "ListBox1", "Items", 0, ""},
                      {2, "Button1", "Caption", -1, "&Zapisz"}}},
                    {"TForm2Polyverb1",
                     {{0, "Form2", "Caption", -1, "About"}, {1, "Form2", "Caption", -1, "Über"}}}});
}

using Stats = LanToolFiles;

// A key is missing when its text is absent or empty, but an empty text is still a value. In the
// first section Deutsch has 3 values and 2 missing for 4 keys, since the empty list line counts in
// both columns. Complete is the share of keys not missing: (4 - 2) / 4 gives 50.0%, and over all
// sections (5 - 2) / 5 gives 60.0%.
TEST_F(Stats, CountsValuesAndMissingTextsPerSectionAndLanguage) {
  TRun run = RunTool({"stats", Write("App.LAN", AppLan())});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out, Path("App.LAN") +
                         ": 2 sections, 3 languages, base language English\n"
                         "section TForm1Polyverb1: 4 keys\n"
                         "  English  4 values  source\n"
                         "  Deutsch  3 values  2 missing  50.0% complete\n"
                         "  Polski   1 value   3 missing  25.0% complete\n"
                         "section TForm2Polyverb1: 1 key\n"
                         "  English  1 value   source\n"
                         "  Deutsch  1 value   0 missing  100.0% complete\n"
                         "  Polski   0 values  1 missing  0.0% complete\n"
                         "all sections: 5 keys\n"
                         "  English  5 values  source\n"
                         "  Deutsch  4 values  2 missing  60.0% complete\n"
                         "  Polski   1 value   4 missing  20.0% complete\n");
}

TEST_F(Stats, JsonHoldsTheSameNumbers) {
  TRun run = RunTool({"stats", Write("App.LAN", AppLan()), "--json"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // Only fragments are compared, so fields may be added elsewhere in the output, but the names,
  // order and spacing inside these pieces are fixed.
  for (const char* part :
       {"\"base\": \"English\"", "{\"section\": \"TForm2Polyverb1\", \"keys\": 1",
        "{\"language\": \"Deutsch\", \"id\": 1, \"source\": false, \"values\": 3, \"missing\": 2, "
        "\"complete\": 50.0}",
        "\"total\": {\"keys\": 5"})
    EXPECT_TRUE(Contains(run.Out, part)) << part << "\n" << run.Out;
}

// English is the base wherever it stands in the file. Without English the first language found is
// taken, here Polski, and --base overrides that choice.
TEST_F(Stats, TheBaseLanguageOfATextFile) {
  String deutschFirst = "[F1P1.Deutsch]\nA.Caption=Ja\n[F1P1.English]\nA.Caption=Yes\n";
  String noEnglish = "[F1P1.Polski]\nA.Caption=Tak\n[F1P1.Deutsch]\nA.Caption=Ja\n";
  struct Case {
    const char* Name;
    String Bytes;
    std::vector<String> Options;
    const char* Base;
  } cases[] = {
      // A component reading the file keeps English as its base.
      {"DeutschFirst.lng", deutschFirst, {}, "base language English"},
      {"NoEnglish.lng", noEnglish, {}, "base language Polski"},
      {"Named.lng", noEnglish, {"--base", "Deutsch"}, "base language Deutsch"},
  };
  for (const Case& c : cases) {
    std::vector<String> args = {"stats", Write(c.Name, c.Bytes)};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    TRun run = RunTool(args);
    EXPECT_EQ(run.Code, 0) << c.Name << ": " << run.Err;
    EXPECT_TRUE(Contains(run.Out, c.Base)) << c.Name << ": " << run.Out;
  }
}

TEST_F(Stats, ASectionBeforeTheLanguageListAndValuesOfNoListedLanguage) {
  // Not as a save writes it: a form's section first, and a value of language ID 9.
  String first = TBytes()
                     .Value(0, "Yes", "Button1", "Caption", -1)
                     .Value(1, "Ja", "Button1", "Caption", -1)
                     .Value(9, "Oui", "Button1", "Caption", -1)
                     .Number(0)
                     .Bytes;
  // The empty Deutsch text is the only one for its key, which gives 1 missing and 0.0% complete.
  String second = TBytes()
                      .Value(0, "No", "Button2", "Caption", -1)
                      .Value(1, "", "Button2", "Caption", -1)
                      .Number(0)
                      .Bytes;
  // The first section's language IDs can be matched to names only once the list after it has been
  // read. A reader that looked them up on the way would find no language for them.
  String file = TBytes()
                    .Text(kLanHeader)
                    .Section("TForm1Polyverb1", first)
                    .Section("Languages:", LanguagesBody({{0, "English"}, {1, "Deutsch"}}))
                    .Section("TForm2Polyverb1", second)
                    .Number(0)
                    .Bytes;
  TRun run = RunTool({"stats", Write("Odd.LAN", file)});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The value of ID 9 adds neither a key nor a language line; it shows up only in the note on the
  // error stream.
  EXPECT_TRUE(Contains(run.Out,
                       "section TForm1Polyverb1: 1 key\n"
                       "  English  1 value   source\n"
                       "  Deutsch  1 value   0 missing  100.0% complete\n"
                       "section TForm2Polyverb1: 1 key\n"
                       "  English  1 value   source\n"
                       "  Deutsch  1 value   1 missing  0.0% complete\n"))
      << run.Out;
  // The whole error output is compared, so the note must appear exactly once. It is no failure:
  // the exit code is still 0.
  EXPECT_EQ(run.Err, Path("Odd.LAN") +
                         ": the values of language ID 9 belong to no language of the list; only a "
                         "binary file keeps them\n");
}

// These commands answer 2 for a file they cannot read, where check answers 1 for a missing or cut
// file.
TEST_F(Stats, AFileThatCannotBeReadExitsWithTwo) {
  TRun missing = RunTool({"stats", Path("Missing.LAN")});
  EXPECT_EQ(missing.Code, 2);
  EXPECT_EQ(missing.Err, Path("Missing.LAN") + ": cannot be read: File not found\n");
  // 150 bytes is less than the whole file, so reading runs out of data. The offset itself is left
  // out of the expected text, so it may change with the layout.
  TRun damaged = RunTool({"stats", Write("Cut.LAN", AppLan().substr(0, 150))});
  EXPECT_EQ(damaged.Code, 2);
  EXPECT_TRUE(Contains(damaged.Err, Path("Cut.LAN") + ": Stream read error at byte offset"))
      << damaged.Err;
}

using Untranslated = LanToolFiles;

// An absent text and an empty one are listed alike: Items[0] is empty in Deutsch and #Title is not
// there at all. Missing texts are a result, not a fault, so the code is 0.
TEST_F(Untranslated, ListsWhatALanguageLacksBesideTheBaseText) {
  TRun run = RunTool({"untranslated", Write("App.LAN", AppLan()), "--language", "Deutsch"});
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "TForm1Polyverb1|ListBox1.Items[0]  \"First\"\n"
            "TForm1Polyverb1|Polyverb1.#Title  \"Editor\"\n"
            "Deutsch lacks 2 of 5 texts\n");
}

TEST_F(Untranslated, WritesATextFileReadyForATranslator) {
  String app = Write("App.LAN", AppLan());
  TRun run = RunTool({"untranslated", app, "--language", "Deutsch", "--out", Path("de.lng")});
  EXPECT_EQ(run.Code, 0) << run.Err;
  // The base text goes into a comment line above its key, so a reader of the file does not take it
  // for a translation. The index is written as %0, the form text files use, while the listing
  // shows [0]. TForm2Polyverb1 lacks nothing in Deutsch and gets no section.
  EXPECT_EQ(Read("de.lng"),
            "[TForm1Polyverb1.Deutsch]\n"
            "; \"First\"\n"
            "ListBox1.Items%0=\n"
            "; \"Editor\"\n"
            "Polyverb1.#Title=\n");
  // A language the file does not have yet lacks every text.
  TRun russian = RunTool({"untranslated", app, "--language", "Russian", "--out", Path("ru.lng")});
  EXPECT_EQ(russian.Code, 0) << russian.Err;
  EXPECT_TRUE(Contains(russian.Out, "Russian lacks 5 of 5 texts")) << russian.Out;
  // Each section with something missing gets its own heading, so the second form appears here
  // although it was left out for Deutsch.
  EXPECT_TRUE(Contains(Read("ru.lng"), "[TForm2Polyverb1.Russian]\n; \"About\"\nForm2.Caption=\n"));
}

TEST_F(Untranslated, RefusesTheBaseLanguageAndABinaryOutput) {
  String app = Write("App.LAN", AppLan());
  // The cases are the base language itself, no language at all, and an output file named .LAN. The
  // last one names a language that would otherwise be accepted, so only the output can be the
  // reason for the refusal.
  for (const std::vector<String>& args : std::vector<std::vector<String>>{
           {"untranslated", app, "--language", "English"},
           {"untranslated", app},
           {"untranslated", app, "--language", "Deutsch", "--out", Path("de.LAN")}}) {
    TRun run = RunTool(args);
    EXPECT_EQ(run.Code, 2) << args.back();
    EXPECT_TRUE(Contains(run.Err, "usage: polyverb-lan")) << run.Err;
  }
}

// The README's round trip: the translator gets what is missing, fills it in,
// and the translations come back into the language file.
TEST_F(Untranslated, TheTranslatorsRoundTrip) {
  String app = Write("App.LAN", AppLan());
  // The rest of the test edits de.lng, so a failure here stops the test at once.
  ASSERT_EQ(RunTool({"untranslated", app, "--language", "Deutsch", "--out", Path("de.lng")}).Code,
            0);
  String edited = Read("de.lng");
  // The key with its "=" is 17 characters long, and replacing 0 characters inserts the text right
  // behind it. The next key has the same length. Its position is looked up after this insertion,
  // because the inserted text moves it.
  edited.replace(edited.find("ListBox1.Items%0=") + 17, 0, "Erste");
  edited.replace(edited.find("Polyverb1.#Title=") + 17, 0, "Bearbeiter");
  Write("de.lng", edited);
  TRun merge = RunTool({"merge", app, Path("de.lng")});
  // Both texts were empty or absent in the target, so filling them in raises no conflict and needs
  // no --prefer.
  EXPECT_EQ(merge.Code, 0) << merge.Err;
  EXPECT_EQ(merge.Out, app + ": 2 texts merged\n");
  // Stats reads the merged file from disk again. Deutsch goes from 3 values to 4, because the
  // empty list line was already counted as a value and only #Title is new.
  TRun stats = RunTool({"stats", app});
  EXPECT_TRUE(Contains(stats.Out,
                       "section TForm1Polyverb1: 4 keys\n"
                       "  English  4 values  source\n"
                       "  Deutsch  4 values  0 missing  100.0% complete\n"))
      << stats.Out;
  // Merging in place must leave nothing behind, such as a temporary or backup copy, beside the two
  // files.
  EXPECT_EQ(dir.Names(), (std::vector<String>{"App.LAN", "de.lng"}));
}

}  // namespace
