// The PO and XLIFF readers refuse what they cannot read, naming the line.

#include <gtest/gtest.h>

#include "tools/lan_tool_test_support.h"

namespace {

// Four lines; the entries of a case start on line 5.
const String kPoHeader = "msgid \"\"\nmsgstr \"\"\n\"X-Polyverb-Language: Deutsch\\n\"\n\n";
const String kEntry = "msgctxt \"F1P1|A.Caption\"\nmsgid \"Yes\"\n";

using ExchangeReaders = LanToolFiles;

TEST_F(ExchangeReaders, APoFileThatCannotBeReadNamesTheLine) {
  struct Case {
    String Bytes;
    // Must follow the file's path and ": " directly, but may be only the start of the message. The
    // two cases about the header's own content expect no line number.
    String Says;
  } cases[] = {
      {kPoHeader + kEntry + "msgstr \"Ja\n", "line 7: a string in double quotes is expected"},
      {kPoHeader + kEntry + "msgstr \"J\\qa\"\n", "line 7: unknown escape \\q"},
      {kPoHeader + kEntry + "msgstr \"Ja\\\"\n", "line 7: the string ends in a backslash"},
      {kPoHeader + "msgstr \"Ja\"\n", "line 5: msgstr before msgid"},
      {kPoHeader + kEntry, "line 6: the entry has no msgstr"},
      {kPoHeader + kEntry + "msgstr \"Ja\"\nJa\n", "line 8: \"Ja\" is no PO keyword"},
      {kPoHeader + "msgid \"Yes\"\nmsgstr \"Ja\"\n",
       "line 5: the entry's msgctxt names no key (SECTION|Component.Property[Index])"},
      {kPoHeader + "msgctxt \"F1P1|A.Items[x]\"\nmsgid \"Yes\"\nmsgstr \"Ja\"\n",
       "line 5: the entry's msgctxt names no key"},
      {kPoHeader + kEntry + "msgid_plural \"Yeses\"\nmsgstr[0] \"Ja\"\nmsgstr[1] \"Jas\"\n",
       "line 5: plural forms (msgid_plural) are not read"},
      {kPoHeader + kEntry + "msgstr \"Ja\"\n\n" + kEntry + "msgstr \"Jawohl\"\n",
       "line 9: a second entry for F1P1|A.Caption"},
      {"msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-2\\n\"\n",
       "the header's charset is iso-8859-2; only UTF-8 PO files are read"},
      {kEntry + "msgstr \"Ja\"\n",
       "the header names no language (X-Polyverb-Language or Language)"},
  };
  for (const Case& c : cases) {
    // Write runs while the argument list is built, so the file is there before the tool starts.
    // Out.LAN is only a name here; the test does not create it.
    TRun run = RunTool({"convert", Write("de.po", c.Bytes), Path("Out.LAN")});
    EXPECT_EQ(run.Code, 2) << c.Says;
    EXPECT_TRUE(Contains(run.Err, Path("de.po") + ": " + c.Says)) << c.Says << "\n" << run.Err;
  }
}

TEST_F(ExchangeReaders, AnXliffFileThatCannotBeReadNamesTheLine) {
  auto xliff = [](const String& Version, const String& Unit) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xliff version=\"" + Version +
           "\">\n<file source-language=\"English\" target-language=\"Deutsch\"><body>\n" + Unit +
           "\n</body></file></xliff>\n";
  };
  String unit =
      "<trans-unit id=\"F1P1|A.Caption\"><source>Yes</source><target>Ja</target></trans-unit>";
  struct Case {
    String Bytes;
    String Says;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<xliff version=\"1.2\"><file>\n</xliff>\n",
       "line 3: not XML: Start-end tags mismatch"},
      {xliff("2.0", unit), "line 2: XLIFF 2.0 is not read; 1.2 is"},
      {xliff("1.2", "<trans-unit id=\"Button1\"><source>Yes</source></trans-unit>"),
       "line 4: the trans-unit id \"Button1\" names no key"},
      {xliff("1.2",
             "<trans-unit id=\"F1P1|A.Caption\"><source>Yes</source>\n"
             "<target state=\"final\">J<g id=\"1\">a</g></target></trans-unit>"),
       "line 5: F1P1|A.Caption: inline markup <g> is not read"},
      {xliff("1.2", unit + unit), "line 4: a second trans-unit for F1P1|A.Caption"},
      {"<?xml version=\"1.0\"?>\n<xliff version=\"1.2\"><file source-language=\"English\">"
       "<body/></file></xliff>\n",
       "line 2: the <file> has no target-language"},
  };
  for (const Case& c : cases) {
    TRun run = RunTool({"convert", Write("de.xlf", c.Bytes), Path("Out.LAN")});
    EXPECT_EQ(run.Code, 2) << c.Says;
    EXPECT_TRUE(Contains(run.Err, Path("de.xlf") + ": " + c.Says)) << run.Err;
  }
}

TEST_F(ExchangeReaders, UsageErrorsOfTheCommands) {
  // Lists English alone and has no sections, so English is the only language the convert cases
  // could name from it.
  String app = Write("App.LAN", LanFileOf({{0, "English", ""}}, {}));
  // The whole table is built before the first run, so x.lng already exists, empty, by then. Its
  // case passes the same path twice, naming the file as the source of its own languages.
  for (const std::vector<String>& args : std::vector<std::vector<String>>{
           {"stats"},
           {"stats", app, app},
           {"stats", app, "--json=yes"},
           {"lint", app, "--fast"},
           {"convert", app},
           {"convert", app, Path("x.po"), "--codepage", "Polski"},
           {"convert", app, Path("x.po"), "--codepage", "Polski=NO-SUCH-PAGE"},
           {"convert", app, Path("x.po"), "--language"},
           {"convert", app, Path("x.po")},
           {"convert", app, Path("x.po"), "--language", "English"},
           {"stats", app, "--base", "A", "--base", "B"},
           {"stats", Write("x.lng", ""), "--languages-from", Path("x.lng")},
       }) {
    TRun run = RunTool(args);
    EXPECT_EQ(run.Code, 2) << args.back();
    EXPECT_TRUE(Contains(run.Err, "usage: polyverb-lan dump FILE")) << args.back() << run.Err;
  }
}

}  // namespace
