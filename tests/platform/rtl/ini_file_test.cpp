/*
 * Runs the ini-file code on real files in a scratch directory, through both the TIniFile class and
 * the Windows-style profile functions. Write tests compare the whole file byte for byte, so
 * comments, blank lines, line breaks and unknown lines count as part of the result. Read tests fix
 * the rules for trimming, letter case, duplicates and defaults. Tests that depend on the Windows
 * directory steer it through environment variables, which a scoped helper puts back at the end of
 * its block.
 */
#include "platform/rtl/ini_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/rtl/file_system.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/windows_directory.h"
#include "support/scratch_dir.h"

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // A null Value unsets the variable, which lets a test force the fallback to the next one.
  ScopedEnv(const char* Name, const char* Value) : FName(Name) {
    // The text is copied at once, because the pointer from getenv may stop being valid when setenv
    // or unsetenv changes the environment.
    if (const char* Old = getenv(Name)) FOld = Old;
    if (Value != nullptr)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~ScopedEnv() {
    if (FOld)
      setenv(FName.c_str(), FOld->c_str(), 1);
    else
      unsetenv(FName.c_str());
  }

 private:
  String FName;
  // Empty when the variable did not exist, which is not the same as a variable set to an empty
  // text; the destructor unsets it in the first case and sets it in the second.
  std::optional<String> FOld;
};

// Replaces any earlier content. Binary mode keeps line breaks as given, and the stream closes on
// return, so the bytes are written out before the code under test opens the file.
void WriteBytes(const String& FileName, const String& Bytes) {
  std::ofstream Out(FileName, std::ios::binary);
  Out << Bytes;
}

// A file that cannot be opened reads as an empty string, so an empty result does not prove that
// the file exists.
String ReadBytes(const String& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return String(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// A text language file as a translator keeps it: comments, blank lines, a
// line that is neither header nor key, and a Russian text in code page 1251.
const String LanguageFile =
    "; Translations of Form1\n"
    "[TForm1Polyverb1.Deutsch]\n"
    "Button1.Caption = Abbrechen\n"
    "; the list box\n"
    "ListBox1.Items%0=Erste Zeile\n"
    "\n"
    "[TForm1Polyverb1.Russian]\n"
    "Button1.Caption=\xCE\xF2\xEC\xE5\xED\xE0\n"
    "not a key line\n"
    "\n"
    "\n"
    "[Other]\n"
    "Key=Value\n";

TEST(IniFileWrite, KeepsEveryOtherLineByteForByte) {
  struct Case {
    const char* What;
    const char* Section;
    // Null together with a null Value deletes the whole section.
    const char* Key;
    const char* Value;  // null deletes the key
    String Expected;
  };
  // The literals break after \xDF because a hex escape takes in every hex digit that follows, and
  // the "e" of "en" would become part of it. A new key goes below "not a key line" but above the
  // blank lines that end the section. Deleting the Russian section takes its two trailing blank
  // lines along, while the blank line before its header stays, since it belongs to the section
  // above.
  const Case Cases[] = {
      {"update in place, blanks around = kept", "TForm1Polyverb1.Deutsch", "Button1.Caption",
       "Schlie\xDF"
       "en",
       "; Translations of Form1\n"
       "[TForm1Polyverb1.Deutsch]\n"
       "Button1.Caption = Schlie\xDF"
       "en\n"
       "; the list box\n"
       "ListBox1.Items%0=Erste Zeile\n"
       "\n"
       "[TForm1Polyverb1.Russian]\n"
       "Button1.Caption=\xCE\xF2\xEC\xE5\xED\xE0\n"
       "not a key line\n"
       "\n"
       "\n"
       "[Other]\n"
       "Key=Value\n"},
      {"lookup ignores case, the key keeps its spelling", "tform1polyverb1.DEUTSCH",
       "listbox1.items%0", "Zeile eins",
       "; Translations of Form1\n"
       "[TForm1Polyverb1.Deutsch]\n"
       "Button1.Caption = Abbrechen\n"
       "; the list box\n"
       "ListBox1.Items%0=Zeile eins\n"
       "\n"
       "[TForm1Polyverb1.Russian]\n"
       "Button1.Caption=\xCE\xF2\xEC\xE5\xED\xE0\n"
       "not a key line\n"
       "\n"
       "\n"
       "[Other]\n"
       "Key=Value\n"},
      {"missing key goes after the section's last line", "TForm1Polyverb1.Russian",
       "Label1.Caption", "\xCC\xE5\xF2\xEA\xE0",
       "; Translations of Form1\n"
       "[TForm1Polyverb1.Deutsch]\n"
       "Button1.Caption = Abbrechen\n"
       "; the list box\n"
       "ListBox1.Items%0=Erste Zeile\n"
       "\n"
       "[TForm1Polyverb1.Russian]\n"
       "Button1.Caption=\xCE\xF2\xEC\xE5\xED\xE0\n"
       "not a key line\n"
       "Label1.Caption=\xCC\xE5\xF2\xEA\xE0\n"
       "\n"
       "\n"
       "[Other]\n"
       "Key=Value\n"},
      {"missing section goes at the end", "TForm2Polyverb1.Deutsch", "Edit1.Text", "Hallo",
       LanguageFile + "\n"
                      "[TForm2Polyverb1.Deutsch]\n"
                      "Edit1.Text=Hallo\n"},
      {"deleting a key removes its line only", "TForm1Polyverb1.Deutsch", "Button1.Caption",
       nullptr,
       "; Translations of Form1\n"
       "[TForm1Polyverb1.Deutsch]\n"
       "; the list box\n"
       "ListBox1.Items%0=Erste Zeile\n"
       "\n"
       "[TForm1Polyverb1.Russian]\n"
       "Button1.Caption=\xCE\xF2\xEC\xE5\xED\xE0\n"
       "not a key line\n"
       "\n"
       "\n"
       "[Other]\n"
       "Key=Value\n"},
      {"deleting a section removes it up to the next header", "TFORM1POLYVERB1.RUSSIAN", nullptr,
       nullptr,
       "; Translations of Form1\n"
       "[TForm1Polyverb1.Deutsch]\n"
       "Button1.Caption = Abbrechen\n"
       "; the list box\n"
       "ListBox1.Items%0=Erste Zeile\n"
       "\n"
       "[Other]\n"
       "Key=Value\n"},
  };
  TScratchDir Scratch;
  String Name = Scratch.Path("form1.txt");
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // Each case starts from the same bytes, so the order of the table does not matter.
    WriteBytes(Name, LanguageFile);
    EXPECT_TRUE(WritePrivateProfileString(C.Section, C.Key, C.Value, Name.c_str()));
    EXPECT_EQ(ReadBytes(Name), C.Expected);
  }
}

TEST(IniFileWrite, LineBreaksAndFileEnds) {
  struct Case {
    const char* What;
    // Empty means that the file does not exist before the write.
    String Before;
    const char* Section;
    String After;
  };
  // Added lines take over the line break the file already uses. A new section is set off by one
  // blank line, and none is added if the file already ends with one. A last line without a break
  // stays that way when a key is appended ("a=1" then "k=v"), but a new section does end with a
  // break. The "k=top" line above the first header belongs to no section, so writing k to S leaves
  // it alone and creates the section.
  const Case Cases[] = {
      {"new file", "", "S", "[S]\nk=v\n"},
      {"CRLF file keeps CRLF", "[S]\r\na=1\r\n", "S", "[S]\r\na=1\r\nk=v\r\n"},
      {"CRLF file, new section", "[S]\r\na=1\r\n", "T", "[S]\r\na=1\r\n\r\n[T]\r\nk=v\r\n"},
      {"no line break at the end", "[S]\na=1", "S", "[S]\na=1\nk=v"},
      {"no line break at the end, new section", "[S]\na=1", "T", "[S]\na=1\n\n[T]\nk=v\n"},
      {"file ends with a blank line", "[S]\na=1\n\n", "T", "[S]\na=1\n\n[T]\nk=v\n"},
      {"section without keys", "[S]\n\n[T]\n", "S", "[S]\nk=v\n\n[T]\n"},
      {"lines before the first section", "; top\nk=top\n", "S", "; top\nk=top\n\n[S]\nk=v\n"},
  };
  TScratchDir Scratch;
  String Name = Scratch.Path("breaks.ini");
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // Removes what the previous case left behind; a case with an empty Before would otherwise
    // start from that file.
    DeleteFile(Name);
    if (!C.Before.empty()) WriteBytes(Name, C.Before);
    EXPECT_TRUE(WritePrivateProfileString(C.Section, "k", "v", Name.c_str()));
    EXPECT_EQ(ReadBytes(Name), C.After);
  }
}

TEST(IniFileWrite, WritingTheSameValueLeavesTheFileAlone) {
  TScratchDir Scratch;
  String Name = Scratch.Path("same.ini");
  TIniFile Ini(Name);
  ASSERT_TRUE(Ini.WriteString("S", "k", "v"));
  Int64 Age = FileAge(Name);
  // Section and key differ in case only and the value is equal, so this counts as no change: it
  // reports success without touching the file.
  ASSERT_TRUE(Ini.WriteString("s", "K", "v"));
  EXPECT_EQ(FileAge(Name), Age);
  ASSERT_TRUE(Ini.WriteString("S", "k", "w"));
  // Serves as the control: a real change does move the age within the test's running time, so the
  // equal age above means that nothing was written.
  EXPECT_GT(FileAge(Name), Age);
}

TEST(IniFileWrite, RefusedWhileAnotherOpenDeniesWrite) {
  TScratchDir Scratch;
  String Name = Scratch.Path("held.ini");
  WriteBytes(Name, "[S]\nk=old\n");
  // The handle shuts out writers for as long as it is open; a negative value would mean that the
  // open itself failed.
  Integer Reader = FileOpen(Name, fmOpenRead | fmShareDenyWrite);
  ASSERT_GE(Reader, 0);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", Name.c_str()));
  // Read straight after the refused call, before a later call can replace the error code.
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  FileClose(Reader);
  EXPECT_EQ(ReadBytes(Name), "[S]\nk=old\n");
  // The same call succeeds once the handle is closed, which shows that the open handle was the
  // only obstacle.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "new", Name.c_str()));
  EXPECT_EQ(ReadBytes(Name), "[S]\nk=new\n");
}

TEST(IniFileWrite, ThroughASymbolicLinkTheLinkStays) {
  TScratchDir Scratch;
  WriteBytes(Scratch.Path("real.ini"), "[S]\nk=old\n");
  std::filesystem::create_symlink(Scratch.Path("real.ini"), Scratch.Path("link.ini"));
  EXPECT_TRUE(TIniFile(Scratch.Path("link.ini")).WriteString("S", "k", "new"));
  // A write that put a new file in place of the given path would turn the link into a plain file
  // and leave real.ini with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(Scratch.Path("link.ini")));
  EXPECT_EQ(ReadBytes(Scratch.Path("real.ini")), "[S]\nk=new\n");
}

TEST(IniFileRead, TrimmedCaseInsensitiveFirstMatchWins) {
  TScratchDir Scratch;
  String Name = Scratch.Path("read.ini");
  // The text packs several rules together: a key above the first header, blanks inside and around
  // the brackets, text after the closing bracket, a commented key, the key Caption twice in
  // different case, and a second header for the same section.
  WriteBytes(Name,
             "k=outside any section\r\n"
             "  [ Main ]  trailing text\r\n"
             "  Caption  =  Guten Tag  \r\n"
             "Empty=\r\n"
             ";Commented=1\r\n"
             "caption=second\r\n"
             "Number= 42 \r\n"
             "Hex=$1F\r\n"
             "Text=abc\r\n"
             "[main]\r\n"
             "Late=not read\r\n");
  TIniFile Ini(Name);
  struct Case {
    const char* Section;
    const char* Key;
    const char* Expected;
  };
  // A key with nothing after the = exists, so it yields "" and not the default. Late gives the
  // default because lookup stops at the first section of that name; the second [main] is not
  // merged into it.
  const Case Cases[] = {
      {"Main", "Caption", "Guten Tag"},
      {"MAIN", "CAPTION", "Guten Tag"},
      {"main", "Empty", ""},
      {"Main", "Commented", "default"},
      {"Main", "Late", "default"},
      {"Missing", "Caption", "default"},
      {"Main", "k", "default"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "default"), C.Expected) << C.Section << "/" << C.Key;
  EXPECT_EQ(Ini.ReadInteger("Main", "Number", -1), 42);
  // A leading $ marks hex: $1F is 16 + 15 = 31.
  EXPECT_EQ(Ini.ReadInteger("Main", "Hex", -1), 31);
  // Text that is not a number yields the default, even though the key exists.
  EXPECT_EQ(Ini.ReadInteger("Main", "Text", -1), -1);
  EXPECT_EQ(Ini.ReadInteger("Main", "Missing", 7), 7);
  // The stored value is 42, so a number other than 1 also reads as true.
  EXPECT_TRUE(Ini.ReadBool("Main", "Number", false));
  EXPECT_FALSE(Ini.ReadBool("Main", "Missing", false));
  EXPECT_TRUE(Ini.SectionExists("MAIN"));
  EXPECT_FALSE(Ini.SectionExists("Missing"));
  EXPECT_TRUE(Ini.ValueExists("main", "empty"));

  std::vector<String> Keys;
  Ini.ReadSection("main", Keys);
  // The second "caption" and the commented line are left out, and names keep the spelling of the
  // file.
  EXPECT_EQ(Keys, (std::vector<String>{"Caption", "Empty", "Number", "Hex", "Text"}));
  std::vector<String> Values;
  Ini.ReadSectionValues("Main", Values);
  // Entries are rebuilt from the trimmed key and value, so the blanks around = in the file do not
  // show up here.
  EXPECT_EQ(Values, (std::vector<String>{"Caption=Guten Tag", "Empty=", "Number=42", "Hex=$1F",
                                         "Text=abc"}));
  std::vector<String> Sections;
  Ini.ReadSections(Sections);
  // Both headers count as one section, listed once with the trimmed spelling of the first.
  EXPECT_EQ(Sections, (std::vector<String>{"Main"}));
}

TEST(IniFileRead, KeysOfASectionComeInFileOrderWithAppendedKeysLast) {
  TScratchDir Scratch;
  TIniFile Ini(Scratch.Path("order.ini"));
  ASSERT_TRUE(Ini.WriteString("TForm1Polyverb1.Deutsch", "Zeta.Caption", "1"));
  ASSERT_TRUE(Ini.WriteString("TForm1Polyverb1.English", "Alpha.Caption", "2"));
  ASSERT_TRUE(Ini.WriteString("TForm1Polyverb1.Deutsch", "Alpha.Caption", "3"));
  // Overwriting changes the value in place, so Zeta.Caption stays first in the order checked
  // below.
  ASSERT_TRUE(Ini.WriteInteger("TForm1Polyverb1.Deutsch", "Zeta.Caption", -5));
  ASSERT_TRUE(Ini.WriteBool("TForm1Polyverb1.Deutsch", "Middle.Visible", true));

  TStringList Keys;
  // Must be gone after the read: ReadSection replaces the list's contents and does not append to
  // them.
  Keys.Add("stale");
  Ini.ReadSection("TForm1Polyverb1.Deutsch", &Keys);
  ASSERT_EQ(Keys.Count(), 3);
  EXPECT_EQ(Keys[0], "Zeta.Caption");
  EXPECT_EQ(Keys[1], "Alpha.Caption");
  EXPECT_EQ(Keys[2], "Middle.Visible");
  EXPECT_EQ(Ini.ReadInteger("TForm1Polyverb1.Deutsch", "Zeta.Caption", 0), -5);

  TStringList Sections;
  Ini.ReadSections(&Sections);
  ASSERT_EQ(Sections.Count(), 2);
  EXPECT_EQ(Sections[0], "TForm1Polyverb1.Deutsch");
  EXPECT_EQ(Sections[1], "TForm1Polyverb1.English");

  TStringList Values;
  Ini.ReadSectionValues("TForm1Polyverb1.English", &Values);
  ASSERT_EQ(Values.Count(), 1);
  EXPECT_EQ(Values[0], "Alpha.Caption=2");

  ASSERT_TRUE(Ini.DeleteKey("TForm1Polyverb1.Deutsch", "alpha.caption"));
  ASSERT_TRUE(Ini.EraseSection("TForm1Polyverb1.English"));
  // The blank line that separated the two sections survives, because it belongs to the remaining
  // section and not to the erased one.
  EXPECT_EQ(ReadBytes(Scratch.Path("order.ini")),
            "[TForm1Polyverb1.Deutsch]\n"
            "Zeta.Caption=-5\n"
            "Middle.Visible=1\n"
            "\n");
}

TEST(ProfileFunctions, BufferedReadsCutAtTheBufferSize) {
  TScratchDir Scratch;
  String Name = Scratch.Path("buffer.ini");
  WriteBytes(Name, "[Default]\nLong=" + String(300, 'x') + "\nLanguage=German\n[Second]\n");
  char Buffer[255];
  // Of the 255 bytes one is kept for the ending null, so 254 of the 300 characters fit. The result
  // counts the copied characters without that null.
  EXPECT_EQ(GetPrivateProfileString("Default", "Long", "", Buffer, 255, Name.c_str()), 254u);
  EXPECT_EQ(String(Buffer), String(254, 'x'));
  EXPECT_EQ(GetPrivateProfileString("default", "LANGUAGE", "English", Buffer, 255, Name.c_str()),
            6u);
  EXPECT_STREQ(Buffer, "German");
  // The key is missing, so the default "-1" is copied and its length of 2 returned.
  EXPECT_EQ(GetPrivateProfileString("Default", "LastLanguageID", "-1", Buffer, 255, Name.c_str()),
            2u);
  EXPECT_STREQ(Buffer, "-1");
  // A null default acts like an empty one.
  EXPECT_EQ(GetPrivateProfileString("Default", "Missing", nullptr, Buffer, 255, Name.c_str()), 0u);
  EXPECT_STREQ(Buffer, "");

  // Null key: the key names; null section: the section names.
  EXPECT_EQ(GetPrivateProfileString("Default", nullptr, "", Buffer, 255, Name.c_str()), 14u);
  // Each name ends in a null and one more null closes the list. The result leaves out that last
  // one: 4 + 1 + 8 + 1 = 14. Comparing with an explicit length is needed because a plain C string
  // would end after "Long".
  EXPECT_EQ(String(Buffer, 15), String("Long\0Language\0\0", 15));
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", Buffer, 255, Name.c_str()), 15u);
  EXPECT_EQ(String(Buffer, 16), String("Default\0Second\0\0", 16));
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", Buffer, 10, Name.c_str()), 8u);
  // With 10 bytes, two are kept for the closing nulls, which leaves 8: "Default" and its own null
  // fill them, and nothing of "Second" fits.
  EXPECT_EQ(String(Buffer, 10), String("Default\0\0\0", 10));
}

// Leading digits count and the rest is dropped, so " 12 apples" gives 12. Text without digits
// gives 0, and the default is used only for a missing key. TIniFile::ReadInteger differs here: it
// returns the default for such text.
TEST(ProfileFunctions, Integers) {
  TScratchDir Scratch;
  String Name = Scratch.Path("int.ini");
  WriteBytes(Name, "[S]\nA= 12 apples\nB=-3\nC=x\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "A", 5, Name.c_str()), 12);
  EXPECT_EQ(GetPrivateProfileInt("S", "B", 5, Name.c_str()), -3);
  EXPECT_EQ(GetPrivateProfileInt("S", "C", 5, Name.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "D", 5, Name.c_str()), 5);
}

// Profiles named without a directory live in the Windows directory.
TEST(ProfileFunctions, WinIniAndBareNamesLiveInTheWindowsDirectory) {
  TScratchDir Scratch;
  // Moves the Windows directory into the scratch directory, so that the test writes no profile in
  // the user's own one.
  ScopedEnv WinDir("POLYVERB_WINDIR", Scratch.Path("windows").c_str());
  EXPECT_TRUE(WriteProfileString("intl", "sDecimal", ","));
  EXPECT_TRUE(WriteProfileString("intl", "sThousand", "."));
  // With all three arguments null the call succeeds and changes nothing; both keys are still in
  // the file afterwards.
  EXPECT_TRUE(WriteProfileString(nullptr, nullptr, nullptr));
  EXPECT_EQ(ReadBytes(Scratch.Path("windows/WIN.INI")), "[intl]\nsDecimal=,\nsThousand=.\n");
  char Buffer[16];
  EXPECT_EQ(GetProfileString("INTL", "SDECIMAL", "", Buffer, sizeof Buffer), 1u);
  EXPECT_STREQ(Buffer, ",");

  EXPECT_TRUE(WritePrivateProfileString("Default", "Language", "German", "POLYVERB.INI"));
  // The bare name leads the class to the same file that the function above has just written.
  TIniFile Ini("POLYVERB.INI");
  EXPECT_EQ(Ini.ReadString("Default", "Language", "English"), "German");
  EXPECT_EQ(ReadBytes(Scratch.Path("windows/POLYVERB.INI")), "[Default]\nLanguage=German\n");
  // A name that contains a directory comes back unchanged, even a relative one.
  EXPECT_EQ(ProfileFileName("dir/x.ini"), "dir/x.ini");
}

// Deleting something that is not there counts as success and must not leave an empty file behind.
// Writing a value is different: it needs the file, and a missing parent directory is reported as
// an error and not created.
TEST(ProfileFunctions, DeletingFromAMissingFileCreatesNothing) {
  TScratchDir Scratch;
  String Name = Scratch.Path("none.ini");
  EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, Name.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, Name.c_str()));
  EXPECT_FALSE(FileExists(Name));
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", Scratch.Path("nodir/x.ini").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(WindowsDirectory, ChosenFromTheEnvironmentAndCreated) {
  TScratchDir Scratch;
  {
    // The trailing slash is dropped from the result, and both missing levels, a and b, are
    // created.
    ScopedEnv WinDir("POLYVERB_WINDIR", Scratch.Path("a/b/").c_str());
    EXPECT_EQ(GetWindowsDirectory(), Scratch.Path("a/b"));
    EXPECT_TRUE(DirectoryExists(Scratch.Path("a/b")));
  }
  {
    // The first variable has to be unset, or it would win over XDG_CONFIG_HOME.
    ScopedEnv WinDir("POLYVERB_WINDIR", nullptr);
    ScopedEnv Config("XDG_CONFIG_HOME", Scratch.Path("config").c_str());
    EXPECT_EQ(GetWindowsDirectory(), Scratch.Path("config/polyverb"));
    EXPECT_TRUE(DirectoryExists(Scratch.Path("config/polyverb")));
  }
  {
    ScopedEnv WinDir("POLYVERB_WINDIR", nullptr);
    // A relative path is passed over, and the choice falls through to .config below HOME.
    ScopedEnv Config("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnv Home("HOME", Scratch.Path("home").c_str());
    EXPECT_EQ(GetWindowsDirectory(), Scratch.Path("home/.config/polyverb"));
  }
}

}  // namespace
