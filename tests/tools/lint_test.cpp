// lint: a table of texts that pass and fail each check, and the command's
// report and exit codes.

#include "tools/lan/lint.h"

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

std::vector<String> Checks(const String& Base, const String& Text) {
  TUserStringKnown known = [](std::string_view Name) { return Name == "Title"; };
  std::vector<String> checks;
  for (const TLintFinding& finding : LintTranslation(Base, Text, known))
    checks.push_back(finding.Check);
  return checks;
}

TEST(LintChecks, TextsThatPassAndFailEachCheck) {
  using V = std::vector<String>;
  struct Case {
    const char* Base;
    const char* Text;
    V Found;
  } cases[] = {
      // Accelerators: single marks count; "&&" and references do not.
      {"&Save", "&Speichern", {}},
      {"&Save", "Speichern", {"accelerator"}},
      {"&Save", "&Spei &chern", {"accelerator"}},
      // The component reads "&Spei&" as a reference, so this shows no accelerator.
      {"&Save", "&Spei&chern", {"accelerator", "reference"}},
      {"Tom && Jerry", "Tom && Jerry", {}},
      {"Tom && Jerry", "&Tom und Jerry", {"accelerator"}},
      {"&Edit &Title&", "&Bearbeiten &Title&", {}},
      // Format specifiers: the same arguments of the same types, in any order.
      {"%d files in %s", "%1:s enthält %0:d Dateien", {}},
      {"%-10.2f%% done", "%-8.2f%% fertig", {}},
      {"%*d items", "%*d Elemente", {}},
      {"50% done", "50 % fertig", {}},
      {"%s files", "%d Dateien", {"format"}},
      {"%d files in %s", "%s enthält %d Dateien", {"format"}},
      {"%0:s of %1:s", "%0:s von %0:s", {"format"}},
      {"%s", "%s %s", {"format"}},
      {"Pointer %p", "Zeiger", {"format"}},
      // White space at either end.
      {" padded ", " gepolstert ", {}},
      {" Name", "Name", {"leading-space"}},
      {"Name", "Name ", {"trailing-space"}},
      // Ending punctuation; the ellipsis character counts as "...".
      {"Open...", "Öffnen…", {}},
      {"Save?", "Αποθήκευση;", {}},
      {"Name: ", "Name: ", {}},
      {"Open...", "Öffnen", {"punctuation"}},
      {"Done.", "Fertig!", {"punctuation"}},
      {"Name", "Name:", {"punctuation"}},
      // References name a user-defined string of the language or the base.
      {"Hello &Title&", "Hallo &Title&", {}},
      {"Hello &Title&", "Hallo &Titel&", {"reference"}},
      // An empty translation of a non-empty text, and nothing else about it.
      {"&Cancel.", "", {"empty"}},
      {"", "", {}},
      {"&Open %s...", "Öffnen %d", {"accelerator", "format", "punctuation"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Checks(c.Base, c.Text), c.Found) << c.Base << " / " << c.Text;
}

String LintFile() {
  return LanFileOf({{0, "English", ""}, {1, "Deutsch", ""}},
                   {{"TForm1Polyverb1",
                     {{0, "Button1", "Caption", -1, "&Save"},
                      {0, "Label1", "Caption", -1, "Hello &Title&"},
                      {0, "Polyverb1", "#Title", -1, "Editor"},
                      {0, "Polyverb1", "#Greeting", -1, "Hi &Nobody&"},
                      {1, "Button1", "Caption", -1, "Speichern"},
                      {1, "Label1", "Caption", -1, "Hallo &Titel&"},
                      {1, "Polyverb1", "#Titel", -1, "Bearbeiter"}}}});
}

using Lint = LanToolFiles;

TEST_F(Lint, ReportsALinePerFindingAndExitsWithOne) {
  String file = Write("App.LAN", LintFile());
  TRun run = RunTool({"lint", file});
  EXPECT_EQ(run.Code, 1) << run.Err;
  // The translation's own user-defined strings count, and the base text's references are checked.
  EXPECT_EQ(run.Out,
            "TForm1Polyverb1 [English] Polyverb1.#Greeting: reference: &Nobody& names no "
            "user-defined string of the language or the base language\n"
            "TForm1Polyverb1 [Deutsch] Button1.Caption: accelerator: the base text has 1 "
            "accelerator mark, the translation 0\n" +
                file + ": 2 findings\n");
  TRun json = RunTool({"lint", file, "--json"});
  EXPECT_EQ(json.Code, 1);
  EXPECT_TRUE(Contains(json.Out,
                       "{\"section\": \"TForm1Polyverb1\", \"language\": \"Deutsch\", "
                       "\"key\": \"Button1.Caption\", \"check\": \"accelerator\", "))
      << json.Out;
}

TEST_F(Lint, ExitsWithZeroWhenCleanAndTwoWhenItCannotRead) {
  TRun clean = RunTool({"lint", Write("Clean.lng",
                                      "[F1P1.English]\nA.Caption=&Yes\n"
                                      "[F1P1.Deutsch]\nA.Caption=&Ja\n")});
  EXPECT_EQ(clean.Code, 0) << clean.Out << clean.Err;
  EXPECT_EQ(clean.Out, Path("Clean.lng") + ": 0 findings\n");
  TRun bad = RunTool({"lint", Write("Bad.lng", "[F1P1.Deutsch]\nA.Items%x=Ja\n")});
  EXPECT_EQ(bad.Code, 2);
  EXPECT_EQ(bad.Err, Path("Bad.lng") + ": line 2: the index of \"A.Items%x\" is not a number\n");
  EXPECT_EQ(RunTool({"lint", Path("Missing.LAN")}).Code, 2);
  EXPECT_EQ(RunTool({"lint", Path("Missing.LAN"), "--verbose"}).Code, 2);
}

}  // namespace
