/*
 * Builds .LAN files byte by byte, runs TPolyverb's save, load, copy, delete and search on them,
 * and compares the resulting bytes, tables and messages. TBytes assembles an image, WriteBytes
 * stores it, and SectionNames and SectionBodies take a file apart again through ListLanSections.
 * The LanFile fixture holds a scratch directory, a session that catches message boxes and one
 * loaded form; FindInOtherForms adds a shared file with several sections. A section's key is the
 * form's class name followed by the component's name, so the form classes here decide which
 * sections a component treats as its own.
 */
#include <gtest/gtest.h>

#include "language_file_test_support.h"
#include "platform/controls/button.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/string_list.h"
#include "polyverb_test_support.h"
#include "runtime/lan_file_layout.h"
#include "runtime/language_file_io.h"

namespace {

// With a component named Polyverb1 this class gives the key TLanForm1Polyverb1. The form texts and
// the section names in the tests spell the class name out, so they must change together with it.
class TLanForm1 : public TForm {
  DECLARE_CLASS(TLanForm1, TForm)

 public:
  using TForm::TForm;
};
REGISTER_CLASS(TLanForm1)

// An inherited form: its component reads the sections of both form classes.
class TLanForm2 : public TLanForm1 {
  DECLARE_CLASS(TLanForm2, TLanForm1)

 public:
  using TLanForm1::TLanForm1;
};
REGISTER_CLASS(TLanForm2)

const char* const kForm2Text =
    "object LanForm2: TLanForm2\n"
    "  object Button1: TButton\n"
    "    Caption = 'Cancel'\n"
    "  end\n"
    "  object Polyverb1: TPolyverb\n"
    "  end\n"
    "end\n";

// A form of the base class, whose component reads one section only.
const char* const kForm1Text =
    "object LanForm1: TLanForm1\n"
    "  object Button1: TButton\n"
    "    Caption = 'Cancel'\n"
    "  end\n"
    "  object Polyverb1: TPolyverb\n"
    "  end\n"
    "end\n";

void ReadImage(TPolyverb& Polyverb, const String& Bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), static_cast<Longint>(Bytes.size()));
  // Writing leaves the position at the end; without going back to the start the read would find no
  // bytes.
  stream.SetPosition(0);
  Polyverb.ReadLanguagesData(&stream);
}

// English and Deutsch, stamped 36000.5, and the German caption of Button1.
void BuildExampleTable(TPolyverb& Polyverb) {
  // The language block is followed at once by the values, and the single 0 word stands for an
  // empty value list.
  ReadImage(Polyverb, TBytes().Bytes + LanguagesBody({{0, "English"}, {1, "Deutsch"}}) +
                          TBytes().Number(0).Bytes);
  // ID 1 ties the text to Deutsch.
  AddValue(Polyverb, 1, "Button1", "Caption", -1, "Abbrechen");
}

// Keeps the file order of the sections, which the map of SectionBodies loses. A failed listing
// marks the test as failed but does not end it.
std::vector<String> SectionNames(const String& FileName) {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  std::vector<TLanSection> sections;
  EXPECT_TRUE(ListLanSections(&stream, sections));
  std::vector<String> names;
  for (const TLanSection& section : sections) names.push_back(section.Name);
  return names;
}

// The body bytes of each section of a file image, by name.
std::map<String, String> SectionBodies(const String& Bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), static_cast<Longint>(Bytes.size()));
  stream.SetPosition(0);
  std::vector<TLanSection> sections;
  EXPECT_TRUE(ListLanSections(&stream, sections));
  // Looking up a name that has no section with [] yields an empty string, and of two sections with
  // the same name the later one would win.
  std::map<String, String> bodies;
  // Both offsets count from the start of the image, and End is the first byte after the body. In
  // the worked example below, the second section has its body at 136 and its end at 172, so 36
  // bytes are cut out.
  for (const TLanSection& s : sections)
    bodies[s.Name] =
        Bytes.substr(static_cast<size_t>(s.BodyStart), static_cast<size_t>(s.End - s.BodyStart));
  return bodies;
}

// Gives each language as its ID, a space and its name, such as "1 Deutsch", in table order, so one
// comparison checks IDs, names and order together.
std::vector<String> LanguageNames(const TPolyverb& Polyverb) {
  std::vector<String> names;
  for (int i = 0; i < Polyverb.ItemCount(); ++i)
    if (const TLangItem* item = Polyverb.Item(i); item && item->Kind == lkLanguage)
      names.push_back(std::to_string(item->ID) + " " + item->Text);
  return names;
}

// Returns the first value with this language ID, component and property, or null. The index is not
// compared, so several lines of one property cannot be told apart here. Use the result before the
// form is freed.
const TLangItem* FindValue(const TPolyverb& Polyverb, Integer ID, const String& Comp,
                           const String& Prop) {
  for (int i = 0; i < Polyverb.ItemCount(); ++i)
    if (const TLangItem* item = Polyverb.Item(i); item && item->Kind == lkValue && item->ID == ID &&
                                                  item->CompName == Comp && item->PropName == Prop)
      return item;
  return nullptr;
}

// Keeps track of one form at a time. A test that loads forms in a loop must free each one and
// reset the pointer before the next, because TearDown frees just the last one assigned.
class LanFile : public testing::Test {
 protected:
  void TearDown() override {
    // A failed ASSERT leaves the test early, with its form still to be freed. The pointer is null
    // when the test has freed the form itself or loaded none.
    if (form) form->Free();
    DestroyAllWindows();
  }
  TPolyverb* LoadForm2() {
    // Stored in the fixture before the component is looked up, so the form is freed whatever
    // happens next in the test.
    form = LoadForm<TLanForm2>(kForm2Text);
    return PolyverbOf(form);
  }
  TScratchDir dir;
  // Any message box that nobody expects fails the test.
  TTestkitSession session;
  TForm* form = nullptr;
};

// ---- Writing -------------------------------------------------------------------------------

TEST_F(LanFile, TheWorkedExampleByteForByte) {
  TPolyverb p(nullptr);
  BuildExampleTable(p);
  String file = dir / "EXAMPLE.LAN";
  ASSERT_TRUE(p.SaveToLanFile(file, "TForm1Polyverb1"));

  TBytes expected;
  // The header is a text with a one-byte length in front, 1 + 52 bytes, so the first section
  // starts at 53. A section opens with a word 1, a four-byte end offset and its name: 2 + 4 + 11
  // bytes put the body of "Languages:" at 70.
  expected.Text(kLanHeader);                                 // 0
  // The end offset 114 counts from the start of the file and points at the opening word of the
  // next section.
  expected.Number(1).Long(114).Text("Languages:");           // 53
  expected.Text("36000.5").Number(1);                        // 70
  expected.Language(0, "English").Language(1, "Deutsch");    // 80, 96
  expected.Number(0);                                        // 112
  // From 114, 2 + 4 + 16 bytes lead to the body at 136. The value record takes four words and
  // three texts with their length bytes, 8 + 10 + 8 + 8 = 34, and ends at 170.
  expected.Number(1).Long(172).Text("TForm1Polyverb1");      // 114
  expected.Value(1, "Abbrechen", "Button1", "Caption", -1);  // 136
  // The first 0 word ends the values, the second says that no further section follows. The end
  // offset 172 lies between the two.
  expected.Number(0);                                        // 170
  expected.Number(0);                                        // 172
  ASSERT_EQ(expected.Bytes.size(), 174u);
  EXPECT_EQ(ReadBytes(file), expected.Bytes);
  // A single name in the directory also shows that saving left no temporary file behind.
  EXPECT_EQ(dir.Names(), std::vector<String>{"EXAMPLE.LAN"});
}

TEST_F(LanFile, SavingKeepsEveryOtherFormsSectionByteForByte) {
  // Form A's body is far longer than a few kilobytes and holds a long text.
  TBytes bodyA;
  // At about 30 bytes a record the body comes to roughly 95,000 bytes, so the end offsets behind
  // it no longer fit into 16 bits.
  for (int i = 0; i < 3000; ++i) bodyA.Value(1, "Text " + std::to_string(i), "Label", "Caption", i);
  // A length of 300 does not fit into one byte, so this text needs the long form of the length.
  bodyA.Value(1, String(300, 'x'), "Memo1", "Lines", 0).Number(0);
  String bodyC = TBytes().Value(2, "Zamknij", "Button2", "Caption", -1).Number(0).Bytes;
  String oldOwn = TBytes().Value(1, "Alt", "Button1", "Caption", -1).Number(0).Bytes;
  TBytes old;
  // The saver's section lies between two foreign ones, and the old language list has Polski under
  // ID 2, so replaced parts can be told from copied ones.
  old.Text(kLanHeader)
      .Section("Languages:", LanguagesBody({{0, "English"}, {2, "Polski"}}))
      .Section("TFormAPolyverb1", bodyA.Bytes)
      .Section("TForm1Polyverb1", oldOwn)
      .Section("TFormCPolyverb1", bodyC)
      .Number(0);
  String file = dir / "SHARED.LAN";
  WriteBytes(file, old.Bytes);

  TPolyverb p(nullptr);
  BuildExampleTable(p);
  ASSERT_TRUE(p.SaveToLanFile(file, "TForm1Polyverb1"));

  String saved = ReadBytes(file);
  // The saver's section moves up behind the languages, and the foreign sections follow in their
  // old order.
  EXPECT_EQ(SectionNames(file), (std::vector<String>{"Languages:", "TForm1Polyverb1",
                                                     "TFormAPolyverb1", "TFormCPolyverb1"}));
  auto bodies = SectionBodies(saved);
  // Bodies are compared and not the whole file, because the end offsets in front of them change
  // when sections move.
  EXPECT_EQ(bodies["TFormAPolyverb1"], bodyA.Bytes);
  EXPECT_EQ(bodies["TFormCPolyverb1"], bodyC);
  // The language list is the saver's, and so is its own section.
  EXPECT_EQ(bodies["Languages:"], LanguagesBody({{0, "English"}, {1, "Deutsch"}}));
  EXPECT_EQ(bodies["TForm1Polyverb1"],
            TBytes().Value(1, "Abbrechen", "Button1", "Caption", -1).Number(0).Bytes);
  // The two zero bytes are built by count, since a literal "\0\0" would be taken as an empty
  // string.
  EXPECT_EQ(saved.substr(saved.size() - 2), String(2, '\0'));
  EXPECT_EQ(dir.Names(), std::vector<String>{"SHARED.LAN"});
}

TEST_F(LanFile, DeletingASectionKeepsTheOthers) {
  String file = dir / "SHARED.LAN";
  TBytes old;
  old.Text(kLanHeader)
      .Section("Languages:", LanguagesBody({{0, "English"}}))
      .Section("TLanForm2Polyverb1",
               TBytes().Value(1, "Mine", "Button1", "Caption", -1).Number(0).Bytes)
      .Section("TGoneFormPolyverb1",
               TBytes().Value(1, "Gone", "Label1", "Caption", -1).Number(0).Bytes)
      .Section("TFormCPolyverb1", TBytes().Number(0).Bytes)
      .Number(0);
  WriteBytes(file, old.Bytes);
  TPolyverb* p = LoadForm2();
  p->SetLanguageFile(file);
  // The call takes no file name and works on the file assigned just before. The named section
  // belongs to neither of the component's form classes, so its own section has to survive.
  p->DeleteFromLanFile("TGoneFormPolyverb1");
  EXPECT_EQ(SectionNames(file),
            (std::vector<String>{"Languages:", "TLanForm2Polyverb1", "TFormCPolyverb1"}));
  EXPECT_EQ(SectionBodies(ReadBytes(file))["TLanForm2Polyverb1"],
            TBytes().Value(1, "Mine", "Button1", "Caption", -1).Number(0).Bytes);
}

TEST_F(LanFile, AFileThatCannotBeWrittenIsReported) {
  TPolyverb p(nullptr);
  // Nothing creates the directory "missing", so the target cannot be opened.
  String file = dir.Path() + "/missing/MAIN.LAN";
  String shown;
  // Queued before the call, because the box opens while SaveToLanFile runs. Its text arrives in
  // shown.
  QueueMessageBoxAnswer(shown);
  EXPECT_FALSE(p.SaveToLanFile(file, "TForm1Polyverb1"));
  EXPECT_EQ(shown, "TPolyverb File error (" + file + "): Path not found");
}

// ---- Reading -------------------------------------------------------------------------------

TEST_F(LanFile, ReadingTakesTheLanguagesAndTheOwnSectionAndStopsThere) {
  // Language 0 is Nederlands here, so a list taken from the file can be told from the initial one
  // with English.
  String languages = LanguagesBody({{0, "Nederlands"}, {1, "Deutsch"}});
  String own = TBytes().Value(1, "Abbrechen", "Button1", "Caption", -1).Number(0).Bytes;
  String other = TBytes().Value(1, "Fremd", "Button1", "Caption", -1).Number(0).Bytes;
  struct TCase {
    const char* Order;
    std::vector<String> Sections;
    // The languages expected after reading. With the own section first, reading stops before it
    // gets to "Languages:", and the table keeps its initial "0 English".
    std::vector<String> Languages;
  } cases[] = {
      {"languages first",
       {"Languages:", "TLanForm1Polyverb1", "TOtherPolyverb1"},
       {"0 Nederlands", "1 Deutsch"}},
      {"own section first", {"TLanForm1Polyverb1", "Languages:"}, {"0 English"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Order);
    TBytes bytes;
    bytes.Text(kLanHeader);
    // "Fremd" has the same language, component and property as "Abbrechen", so a reader that took
    // the wrong section would deliver the wrong text.
    for (const String& name : c.Sections)
      bytes.Section(name, name == "Languages:"        ? languages
                          : name == "TOtherPolyverb1" ? other
                                                      : own);
    String file = dir / "READ.LAN";
    WriteBytes(file, bytes.Number(0).Bytes);
    // Assigned to the fixture at once, so TearDown frees the form if an ASSERT below ends the
    // test.
    TPolyverb* p = PolyverbOf(form = LoadForm<TLanForm1>(kForm1Text));
    p->SetLanguageFile(file);
    ASSERT_TRUE(p->LoadFromLanFile(file, "TLanForm1Polyverb1"));
    EXPECT_EQ(LanguageNames(*p), c.Languages);
    const TLangItem* value = FindValue(*p, 1, "Button1", "Caption");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Text, "Abbrechen");
    EXPECT_FALSE(p->ReadingFile());
    // The age of the file read is remembered; while it matches, a language switch has no reason to
    // read the file again.
    EXPECT_EQ(p->LanguageFileAge(), FileAge(file));
    form->Free();
    form = nullptr;
  }
}

TEST_F(LanFile, AFileThatIsNotALanguageFileLeavesTheTableAsItWas) {
  TPolyverb* p = LoadForm2();
  // Gives the table content that differs from its initial state, so a load that cleared it before
  // looking at the header would show.
  ASSERT_TRUE(p->AddLanguage("Polski", nullptr));
  AddValue(*p, 1, "Button1", "Caption", -1, "Anuluj");
  int count = p->ItemCount();
  // The second file opens with a text of 52 characters, as long as the real header, so the length
  // fits and the content alone decides.
  struct TCase {
    const char* Name;
    String Bytes;
  } cases[] = {
      {"text", "Hello, this is not a language file at all.\n"},
      {"other header", TBytes().Text(String(52, 'T')).Number(0).Bytes},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    String file = dir / "OTHER.LAN";
    WriteBytes(file, c.Bytes);
    EXPECT_FALSE(p->LoadFromLanFile(file, "TLanForm2Polyverb1"));
    EXPECT_EQ(p->ItemCount(), count);
    EXPECT_EQ(LanguageNames(*p), (std::vector<String>{"0 English", "1 Polski"}));
  }
  // A file that does not exist is no error: nothing is shown, nothing read.
  EXPECT_FALSE(p->LoadFromLanFile(dir / "NONE.LAN", "TLanForm2Polyverb1"));
  EXPECT_EQ(p->ItemCount(), count);
}

TEST_F(LanFile, IsLanguageFileLooksAtTheHeader) {
  // A header and the closing 0 word are enough: a file without sections is still a language file.
  TBytes valid;
  valid.Text(kLanHeader).Number(0);
  WriteBytes(dir / "VALID.LAN", valid.Bytes);
  WriteBytes(dir / "OTHER.LAN", "Just some text");
  EXPECT_TRUE(TPolyverb::IsLanguageFile(dir / "VALID.LAN"));
  EXPECT_FALSE(TPolyverb::IsLanguageFile(dir / "OTHER.LAN"));
  EXPECT_FALSE(TPolyverb::IsLanguageFile(dir / "NONE.LAN"));
  // Files too short for a header are no language files either.
  struct TCase {
    // The cases stop at successive points of the header: 0x34 is its length 52 with no text behind
    // it, 20 bytes hold the length and 19 characters, and 0xFF announces a four-byte length of
    // which one byte is there.
    const char* Name;
    String Bytes;
  } shortFiles[] = {
      {"empty", ""},
      {"a length alone", String(1, '\x34')},
      {"a header cut short", valid.Bytes.substr(0, 20)},
      {"a long length cut short", "\xFF\x34"},
  };
  for (const TCase& c : shortFiles) {
    WriteBytes(dir / "SHORT.LAN", c.Bytes);
    EXPECT_FALSE(TPolyverb::IsLanguageFile(dir / "SHORT.LAN")) << c.Name;
  }
}

// ---- Damaged files -------------------------------------------------------------------------

// A valid file and ways of damaging it. A full check (the layout functions
// on every section) raises the stream read error naming a byte offset for
// each. The reader raises for damage it meets before it reaches its own
// section. A writer walks every section: damage to the sections' structure
// raises and leaves the file alone; another form's body is copied as it is.
TEST_F(LanFile, DamagedFiles) {
  // Closing is the word after the last section, 0 in a valid file. The own section comes last, so
  // a reader has to get past the two others first.
  auto build = [](const String& OwnBody, int Closing) {
    TBytes b;
    b.Text(kLanHeader)
        .Section("Languages:", LanguagesBody({{0, "English"}, {1, "Deutsch"}}))
        .Section("TOtherPolyverb1",
                 TBytes().Value(1, "Fremd", "Label1", "Caption", -1).Number(0).Bytes)
        .Section("TLanForm2Polyverb1", OwnBody)
        .Number(Closing);
    return b.Bytes;
  };
  const String ownBody = TBytes().Value(1, "Mein", "Button1", "Caption", -1).Number(0).Bytes;
  const String g = build(ownBody, 0);
  // The section starts at 53 and its name fills the bytes 59 to 69, so the values 53 and 60 in the
  // cases below point at its start and into its name.
  const size_t languagesEnd = 55;  // where "Languages:" keeps its end offset
  // Where "Languages:" ends, the next section begins, here at 114. Two bytes of the offset are
  // enough in so small a file, and the casts keep a char of 0x80 or more from being widened to a
  // negative number.
  const size_t otherStart = static_cast<size_t>(uint8_t(g[55]) | uint8_t(g[56]) << 8);
  // Overwrites four bytes, low byte first, in a copy of the valid file. The length stays the same,
  // so each case has one damaged spot and nothing else moves.
  auto withLong = [&g](size_t At, uint32_t Value) {
    String b = g;
    for (int i = 0; i < 4; ++i) b[At + i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
    return b;
  };
  auto withWord = [&g](size_t At, int Value) {
    String b = g;
    b[At] = static_cast<char>(Value & 0xFF);
    b[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
    return b;
  };
  // Written out word by word because the length is untrue: 0xFF announces a four-byte length, here
  // 0xFFFFFFF0, while four characters follow.
  String longTextBody = TBytes().Number(1).Number(1).Number(1).Bytes + "\xFF\xF0\xFF\xFF\xFF" +
                        "Mein" + TBytes().Number(0).Bytes;
  String oddKindBody = TBytes().Number(1).Number(7).Number(1).Text("Mein").Number(0).Bytes;
  String shortTextBody = ownBody;
  // Marker, kind and ID take the bytes 0 to 5, so the length byte of the text is at index 6.
  shortTextBody[6] = '\xC8';  // the length of "Mein" becomes 200
  struct TCase {
    const char* Damage;
    String Bytes;
    // Loading and saving can differ. A closing word of 7 lies behind the own section, so loading
    // succeeds and saving raises. A value of kind 7 is the reverse: saving under another key
    // copies that body without parsing it.
    bool LoadRaises;
    bool SaveRaises;
  } cases[] = {
      {"end offset beyond the file", withLong(languagesEnd, 100000), true, true},
      {"end offset back at the section's start", withLong(languagesEnd, 53), true, true},
      {"end offset inside the name", withLong(languagesEnd, 60), true, true},
      {"end offset negative", withLong(languagesEnd, 0xFFFFFFF0u), true, true},
      {"next section's end offset pointing back", withLong(otherStart + 2, 55), true, true},
      {"a marker that is neither 0 nor 1", withWord(otherStart, 2), true, true},
      {"truncated inside the own section", g.substr(0, g.find("Mein") + 2), true, true},
      {"truncated before the closing word", g.substr(0, g.size() - 1), false, true},
      {"a closing word that is not 0", build(ownBody, 7), false, true},
      {"own text longer than its section", build(shortTextBody, 0), true, false},
      {"own text with a huge long length", build(longTextBody, 0), true, false},
      {"own value of an unknown kind", build(oddKindBody, 0), true, false},
      // A value record where a language belongs: kind 1, ID 0.
      {"a value in the language block",
       [&] {
         // Saving does not raise for this file, since the writer puts its own language list in
         // place of the damaged one.
         TBytes b;
         b.Text(kLanHeader)
             .Section("Languages:", TBytes()
                                        .Text("36000.5")
                                        .Number(1)
                                        .Language(0, "English")
                                        .Number(1)
                                        .Number(1)
                                        .Number(0)
                                        .Text("Etykieta")
                                        .Number(0)
                                        .Number(0)
                                        .Bytes)
             .Section("TLanForm2Polyverb1", ownBody)
             .Number(0);
         return b.Bytes;
       }(),
       true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Damage);
    String file = dir / "DAMAGED.LAN";
    WriteBytes(file, c.Bytes);

    TMemoryStream stream;
    stream.LoadFromFile(file);
    try {
      std::vector<TLanSection> sections;
      // Follows the end offsets from section to section, so a break in that chain raises here
      // already. Damage inside a body shows up in the parsers below.
      ListLanSections(&stream, sections);
      for (const TLanSection& s : sections) {
        // The listing has moved the stream, so it is set to the body before each parser runs.
        stream.SetPosition(s.BodyStart);
        if (s.Name == "Languages:")
          ParseLanguagesBody(&stream, s.End);
        else
          ParseValuesBody(&stream, s.End);
      }
      // Reached when nothing was raised; without it a damaged file that passes the check would go
      // unnoticed.
      ADD_FAILURE() << "the check found nothing";
    } catch (const EReadError& error) {
      // Searching backwards from position 0 tests for a prefix; the offset behind it depends on
      // the damage.
      EXPECT_EQ(error.Message().rfind("Stream read error at byte offset ", 0), 0u)
          << error.Message();
    }

    TPolyverb* p = LoadForm2();
    if (c.LoadRaises)
      EXPECT_THROW(p->LoadFromLanFile(file, "TLanForm2Polyverb1"), EReadError);
    else
      EXPECT_TRUE(p->LoadFromLanFile(file, "TLanForm2Polyverb1"));
    // Holds after an exception too, so a failed read has to reset the flag on its way out.
    EXPECT_FALSE(p->ReadingFile());
    // The key TNewFormPolyverb1 is not in the file, so the existing form sections are all foreign
    // to this save.
    if (c.SaveRaises) {
      EXPECT_THROW(p->SaveToLanFile(file, "TNewFormPolyverb1"), EReadError);
      EXPECT_EQ(ReadBytes(file), c.Bytes);
    } else {
      ASSERT_TRUE(p->SaveToLanFile(file, "TNewFormPolyverb1"));
      auto bodies = SectionBodies(ReadBytes(file));
      EXPECT_EQ(bodies["TLanForm2Polyverb1"], SectionBodies(c.Bytes)["TLanForm2Polyverb1"]);
    }
    // A temporary file left by a failed save would show up here as a second name.
    EXPECT_EQ(dir.Names(), std::vector<String>{"DAMAGED.LAN"});
    form->Free();
    form = nullptr;
  }
}

// A name relative to the program's directory reaches the same file as the
// expanded one, for the functions that take an old file or a target.
TEST_F(LanFile, CopyAndReplaceTakeNamesInTheProgramsDirectory) {
  TPolyverb* p = LoadForm2();
  // Runs at the same time share the program's directory, so the process ID keeps their files
  // apart.
  const String prefix = "lan_file_test_" + std::to_string(getpid());
  const String old = prefix + ".LAN";
  TBytes bytes;
  bytes.Text(kLanHeader)
      .Section("Languages:", LanguagesBody({{0, "English"}, {1, "Deutsch"}}))
      .Section("TOtherPolyverb1", TBytes().Value(1, "Fremd", "Label1", "Caption", -1).Number(0).Bytes)
      .Number(0);
  WriteBytes(p->AppDir() + old, bytes.Bytes);
  TMemoryStream copied;
  EXPECT_TRUE(p->CopyForeignSections("TLanForm2Polyverb1", &copied, "%EXEPath%" + old));
  // The copied bytes contain zeros, so the string is built with an explicit size.
  String text(static_cast<const char*>(copied.Memory()), static_cast<size_t>(copied.Size()));
  EXPECT_NE(text.find("TOtherPolyverb1"), String::npos);
  EXPECT_NE(text.find("Fremd"), String::npos);

  const String temp = prefix + ".TMP";
  WriteBytes(p->AppDir() + temp, "new content");
  // The content is no language file, which shows that replacing does not look at the format. The
  // temporary file is used up and must be gone afterwards.
  EXPECT_TRUE(p->ReplaceFileFromTemp("%EXEPath%" + temp, "%EXEPath%" + old));
  EXPECT_EQ(ReadBytes(p->AppDir() + old), "new content");
  EXPECT_FALSE(FileExists(p->AppDir() + temp));
  // The file lies outside the scratch directory, so the test removes it itself.
  DeleteFile(p->AppDir() + old);
}

// ---- Other forms ---------------------------------------------------------------------------

class FindInOtherForms : public LanFile {
 protected:
  void SetUp() override {
    // The three texts differ, so a search that matched the wrong property or language would return
    // a visibly wrong one.
    auto values = [](const String& Text) {
      return TBytes()
          .Value(1, Text, "Button1", "Caption", -1)
          .Value(1, Text + " hint", "Button1", "Hint", -1)
          .Value(2, Text + " zwei", "Button1", "Caption", -1)
          .Number(0)
          .Bytes;
    };
    TBytes bytes;
    bytes.Text(kLanHeader)
        .Section("Languages:", LanguagesBody({{0, "English"}, {1, "Deutsch"}, {2, "Polski"}}))
        // The asking component's own sections, under both form class keys.
        .Section("TLanForm1Polyverb1", values("Cancel"))
        .Section("TLanForm2Polyverb1", values("Cansel"))
        .Section("TOtherPolyverb1", values("Abbrechen"))
        .Section("TThirdPolyverb1", TBytes()
                                        .Value(1, "Cancell", "Edit1", "Text", -1)
                                        .Value(1, "Kansel", "Label1", "Caption", -1)
                                        .Value(1, "Cancel", "Label2", "Hint", -1)
                                        .Value(1, "Cancel", "Label3", "Caption", 0)
                                        .Value(2, "Cancel", "Label4", "Caption", -1)
                                        .Value(1, "Cancel", "Label5", "Caption", -1)
                                        .Number(0)
                                        .Bytes)
        .Number(0);
    WriteBytes(dir / "SHARED.LAN", bytes.Bytes);
    // The form's class derives from TLanForm1, so the search has to pass over two sections and not
    // just one.
    p = LoadForm2();
    p->SetLanguageFile(dir / "SHARED.LAN");
  }
  TPolyverb* p = nullptr;
};

TEST_F(FindInOtherForms, TheSameComponentAndPropertyInOtherFormsOnly) {
  String value = "before";
  // Both own sections come first in the file and hold a Button1.Caption too, so "Abbrechen" shows
  // that they were passed over.
  p->FindInOtherForms(1, "Button1", "Caption", value, false, nullptr);
  EXPECT_EQ(value, "Abbrechen");
  // No section has a Button9: a search without a match empties the value.
  p->FindInOtherForms(1, "Button9", "Caption", value, false, nullptr);
  EXPECT_EQ(value, "");
}

TEST_F(FindInOtherForms, CaptionsAndTextsThatSoundAlike) {
  TStringList matches;
  String value = "Cancel";
  // In this mode the incoming value is the text to compare with, and the matches go to the list.
  // Cancell has the code C524 like Cancel, while Kansel has K524, because the first letter is part
  // of the code.
  p->FindInOtherForms(1, "", "", value, true, &matches);
  EXPECT_EQ(value, "Cancel");
  std::vector<String> found;
  for (int i = 0; i < matches.Count(); ++i) found.push_back(matches.Strings(i));
  // Not the own sections' Cancel and Cansel, not a hint, not another first
  // letter, not another language; duplicates stay.
  EXPECT_EQ(found, (std::vector<String>{"Cancell", "Cancel", "Cancel"}));
}

TEST_F(FindInOtherForms, WithoutALanguageFileNothingChanges) {
  // An empty name detaches the file. The value then stays, unlike after a search that finds no
  // match.
  p->SetLanguageFile("");
  String value = "kept";
  p->FindInOtherForms(1, "Button1", "Caption", value, false, nullptr);
  EXPECT_EQ(value, "kept");
}

// ---- Names and sounds ----------------------------------------------------------------------

TEST(LanFileNames, ExpandLanguageFileNameReplacesTheFirstMarker) {
  TPolyverb p(nullptr);
  const String app = p.AppDir();
  // With an empty directory the expected names would look as if the marker had merely been
  // dropped.
  ASSERT_FALSE(app.empty());
  // Of these 300 characters 255 remain: the part behind the marker is cut at that length.
  String tail300(300, 'n');
  struct TCase {
    String Name;
    String Expanded;
  } cases[] = {
      {"%EXEPath%MAIN.LAN", app + "MAIN.LAN"},
      {"%exepath%main.lan", app + "main.lan"},
      {"lang/%ExEpAtH%x.LAN", "lang/" + app + "x.LAN"},
      {"%EXEPATH%a%EXEPATH%b", app + "a%EXEPATH%b"},
      {"/data/MAIN.LAN", "/data/MAIN.LAN"},
      {"%EXEPATH%" + tail300, app + String(255, 'n')},
  };
  for (const TCase& c : cases) EXPECT_EQ(p.ExpandLanguageFileName(c.Name), c.Expanded) << c.Name;
}

TEST(LanFileNames, SoundexCodes) {
  struct TCase {
    // In Cancel the C stays, n gives 5, c gives 2 and l gives 4; in Cansel the s gives 2 as well.
    // In Tymczak c, z and k all give 2 and count once, so T52 is filled up with a 0. An & is
    // skipped, and without a letter just the padding is left.
    const char* Text;
    const char* Code;
  } cases[] = {
      {"Cancel", "C524"},
      {"Cansel", "C524"},
      {"cancel", "C524"},
      {"&Open", "O150"},
      {"Open", "O150"},
      {"Robert", "R163"},
      {"Rupert", "R163"},
      // Repeated digits collapse across vowels too.
      {"Tymczak", "T520"},
      {"A", "A000"},
      {"&&", "000"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TPolyverb::SoundexCode(c.Text), c.Code) << c.Text;
  EXPECT_TRUE(TPolyverb::SoundsAlike("Cancel", "Cansel"));
  EXPECT_TRUE(TPolyverb::SoundsAlike("&Open", "Open"));
  // Close has the code C420, against C524 for Cancel.
  EXPECT_FALSE(TPolyverb::SoundsAlike("Cancel", "Close"));
}

// ---- Texts with line breaks ---------------------------------------------------------------

// The binary layout stores a text with its length: line breaks are bytes
// like any other. (Memo1 is not on the form: its values come back detached.)
TEST_F(LanFile, TextsWithLineBreaksAreStoredAsTheyAre) {
  // The second text looks like a section heading and an entry of the text format, which must mean
  // nothing in the binary one.
  const String texts[] = {"zwei\nZeilen", "First line\r\n[TOtherFormPolyverb1.Deutsch]\r\nX=1",
                          "\r", "ends with a break\n"};
  TPolyverb p(nullptr);
  ASSERT_TRUE(p.AddLanguage("Deutsch", nullptr));
  for (size_t i = 0; i < std::size(texts); ++i)
    AddValue(p, 1, "Memo1", "Lines", static_cast<Integer>(i), texts[i]);
  String file = dir / "BREAKS.LAN";
  ASSERT_TRUE(p.SaveToLanFile(file, "TLanForm1Polyverb1"));
  TPolyverb* read = PolyverbOf(form = LoadForm<TLanForm1>(kForm1Text));
  ASSERT_TRUE(read->LoadFromLanFile(file, "TLanForm1Polyverb1"));
  for (size_t i = 0; i < std::size(texts); ++i) {
    // FindValue does not help here: it accepts lkValue alone and ignores the index, which is what
    // tells these texts apart.
    const TLangItem* found = nullptr;
    for (int at = 0; at < read->ItemCount(); ++at)
      if (const TLangItem* item = read->Item(at);
          item && item->Kind != lkLanguage && item->Index == static_cast<Integer>(i))
        found = item;
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->Text, texts[i]);
  }
}

}  // namespace
