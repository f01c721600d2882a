/*
 * Covers the text form of a language table: SaveToTextFile writes a section per language, headed
 * by the component's key, a dot and the language name, and LoadFromTextFile merges such sections
 * back into the table. Expected bytes are spelled out or produced by the profile functions on a
 * second file. Tests of LoadFromTextFile take their component from a form built from kFormText, so
 * that values have controls to belong to; others use a bare component. The later tests count file
 * calls and check that texts and indexes the format cannot hold are refused.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <cstring>

#include "language_file_test_support.h"
#include "platform/controls/button.h"
#include "platform/controls/list_box.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/ini_file.h"
#include "platform/rtl/string_list.h"
#include "polyverb_test_support.h"
#include "runtime/language_file_io.h"
#include "runtime/position_index.h"
#include "runtime/text_file_layout.h"

namespace {

// The class name also stands in kFormText, in kKey and in the section headers written out in the
// tests, so it can only be renamed in all of them together.
class TTextForm1 : public TForm {
  DECLARE_CLASS(TTextForm1, TForm)

 public:
  using TForm::TForm;
};
REGISTER_CLASS(TTextForm1)

const char* const kFormText =
    "object TextForm1: TTextForm1\n"
    "  object Button1: TButton\n"
    "    Caption = 'Cancel'\n"
    "  end\n"
    "  object ListBox1: TListBox\n"
    "    Items.Strings = (\n"
    "      'one'\n"
    "      'two')\n"
    "  end\n"
    "  object Polyverb1: TPolyverb\n"
    "  end\n"
    "end\n";

// The form's class name followed directly by the component's name. A header adds a dot and the
// language, as in [TTextForm1Polyverb1.Deutsch].
const char* const kKey = "TTextForm1Polyverb1";

// Builds the language entry by hand, because AddLanguage picks the smallest free ID itself and
// could not give 41 or 32767 in a fresh table.
void AddLanguageWithID(TPolyverb& Polyverb, Integer ID, const String& Name) {
  TLangItem* item = Polyverb.NewItem();
  item->Kind = lkLanguage;
  item->ID = ID;
  item->Text = Name;
  Polyverb.Languages()->Add(item);
  // The entry went straight into the list, so the component has to be told that its table is
  // different now.
  Polyverb.TableChanged();
}

// Values of a language as "Comp.Prop%Index=Text" lines, in table order.
std::vector<String> ValuesOf(const TPolyverb& Polyverb, const String& Language) {
  // Stays -1 when the language is not in the table, and the test for id >= 0 below then keeps the
  // result empty. The name must match in case.
  Integer id = -1;
  for (int i = 0; i < Polyverb.ItemCount(); ++i)
    if (const TLangItem* item = Polyverb.Item(i);
        item && item->Kind == lkLanguage && item->Text == Language)
      id = item->ID;
  std::vector<String> values;
  for (int i = 0; i < Polyverb.ItemCount(); ++i)
    if (const TLangItem* item = Polyverb.Item(i);
        item && item->Kind == lkValue && item->ID == id && id >= 0)
      values.push_back(TextValueKey(item->CompName, item->PropName, item->Index) + "=" +
                       item->Text);
  return values;
}

// The caller owns the list; the test cases hold it in a unique_ptr.
TStringList* ListOf(std::initializer_list<const char*> Lines) {
  auto* list = new TStringList;
  for (const char* line : Lines) list->Add(line);
  return list;
}

class TextFile : public testing::Test {
 protected:
  // Frees the form a test left loaded. A test that frees it earlier has to set the pointer to
  // null, or it would be freed twice here.
  void TearDown() override {
    if (form) form->Free();
    DestroyAllWindows();
  }
  // The component returned belongs to the form and is gone once the form is freed. The form
  // pointer is overwritten, so free an earlier form before calling this again. Refresh decides
  // whether a later read also binds the values to the controls.
  TPolyverb* LoadTextForm(bool Refresh = false) {
    form = LoadForm<TTextForm1>(kFormText);
    TPolyverb* p = PolyverbOf(form);
    p->SetRefreshAfterRead(Refresh);
    return p;
  }
  TScratchDir dir;
  TTestkitSession session;
  TTextForm1* form = nullptr;
};

// ---- Writing -------------------------------------------------------------------------------

TEST_F(TextFile, SectionsPerLanguageAndKeysPerValue) {
  TPolyverb p(nullptr);
  ASSERT_TRUE(p.AddLanguage("Deutsch", nullptr));
  AddValue(p, 0, "Button1", "Caption", -1, "Cancel");
  AddValue(p, 1, "Button1", "Caption", -1, "Abbrechen");
  AddValue(p, 1, "ListBox1", "Items", 0, "Erste Zeile");
  AddValue(p, 1, "Polyverb1", "#Greeting", -1, "Guten Tag");
  AddValue(p, 1, "ListBox1", "Items", 2, "Dritte");
  // Filter is only the label shown when a case fails. A null Languages means every language;
  // otherwise names are matched without regard to case. Lines follow table order rather than being
  // grouped by component, which is why Items%2 comes after the greeting, and an index of -1 writes
  // no % part.
  struct TCase {
    const char* Filter;
    std::unique_ptr<TStringList> Languages;
    String Expected;
  } cases[] = {
      {"all languages", nullptr,
       "[TTextForm1Polyverb1.English]\n"
       "Button1.Caption=Cancel\n"
       "\n"
       "[TTextForm1Polyverb1.Deutsch]\n"
       "Button1.Caption=Abbrechen\n"
       "ListBox1.Items%0=Erste Zeile\n"
       "Polyverb1.#Greeting=Guten Tag\n"
       "ListBox1.Items%2=Dritte\n"},
      {"deutsch in any case", std::unique_ptr<TStringList>(ListOf({"DEUTSCH"})),
       "[TTextForm1Polyverb1.Deutsch]\n"
       "Button1.Caption=Abbrechen\n"
       "ListBox1.Items%0=Erste Zeile\n"
       "Polyverb1.#Greeting=Guten Tag\n"
       "ListBox1.Items%2=Dritte\n"},
      {"no language of the table", std::unique_ptr<TStringList>(ListOf({"Polski"})), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Filter);
    String file = dir / "LANG.TXT";
    // A save merges into the file it finds, so the sections of the case before would turn up in
    // the bytes compared.
    std::filesystem::remove(file);
    EXPECT_TRUE(p.SaveToTextFile(file, kKey, c.Languages.get()));
    EXPECT_EQ(ReadBytes(file), c.Expected);
    // Nothing to write makes no file.
    EXPECT_EQ(std::filesystem::exists(file), !c.Expected.empty());
  }
}

TEST_F(TextFile, EveryLanguageIDIsWritten) {
  TPolyverb p(nullptr);
  // The IDs lie far apart, so a save that counted up from 0 by the number of languages would miss
  // them. English has no values here and therefore gets no section.
  AddLanguageWithID(p, 41, "Klingon");
  AddLanguageWithID(p, 32767, "Last");
  AddValue(p, 41, "Button1", "Caption", -1, "Qagh");
  AddValue(p, 32767, "Button1", "Caption", -1, "End");
  String file = dir / "LANG.TXT";
  ASSERT_TRUE(p.SaveToTextFile(file, kKey, nullptr));
  EXPECT_EQ(ReadBytes(file),
            "[TTextForm1Polyverb1.Klingon]\nButton1.Caption=Qagh\n\n"
            "[TTextForm1Polyverb1.Last]\nButton1.Caption=End\n");
}

// One save must leave the bytes that the profile functions leave when they
// write the same values one key at a time, whatever the file held before.
TEST_F(TextFile, SavingEqualsKeyByKeyProfileWrites) {
  TPolyverb p(nullptr);
  AddLanguageWithID(p, 1, "Deutsch");
  // The dot inside the name checks that a section name is not cut at its last dot.
  AddLanguageWithID(p, 2, "Fran.cais");
  // The values are picked to be awkward: blanks around a text, an equals sign in a name, brackets
  // in a text, bytes beyond ASCII and a zero byte inside a text. Button1.Caption comes three times
  // for Deutsch, once in capitals, so later values must replace earlier ones just as successive
  // profile writes do.
  struct TValue {
    Integer ID;
    const char* Comp;
    const char* Prop;
    Integer Index;
    String Text;
  } values[] = {
      {1, "Button1", "Caption", -1, "Abbrechen"},
      {1, "ListBox1", "Items", 0, "  Erste  "},
      {0, "Button1", "Caption", -1, "Cancel"},
      {2, "Label1", "Caption", -1, "\xC3\x89tiquette"},
      {1, "Memo1", "Lines", 3, "zwei=mit [Klammer]"},
      {1, "Label2", "Caption", -1, "nach dem Umbruch"},
      {1, "BUTTON1", "CAPTION", -1, "Gross"},
      {1, "Weird=Key", "Prop", -1, "v"},
      {1, "Label3", "Caption", -1, String("cut\0off", 7)},
      {1, "Button1", "Caption", -1, "Abbrechen 2"},
  };
  for (const TValue& v : values) AddValue(p, v.ID, v.Comp, v.Prop, v.Index, v.Text);
  // What the file holds before the save. Together these try line breaks of both kinds, a last line
  // without one, a section that occurs twice, and keys that stand outside any section.
  struct TFixture {
    const char* Name;
    const char* Bytes;  // null: no file
  } fixtures[] = {
      {"no file", nullptr},
      {"empty file", ""},
      {"line breaks CR LF, keys in other case, blanks and comments",
       "[TTextForm1Polyverb1.Deutsch]\r\n  button1.caption =  Alt  ; \r\nOther=1\r\n\r\n"
       "[Else]\r\nX=1\r\n"},
      {"no line break at the end", "; comment\n[TTextForm1Polyverb1.English]\nButton1.Caption=Old"},
      {"a blank last line without a line break", "[TTextForm1Polyverb1.Deutsch]\nA=1\n   "},
      {"a header alone", "[TTextForm1Polyverb1.Deutsch]"},
      {"the same section twice",
       "[TTextForm1Polyverb1.Deutsch]\nA=1\n\n[ttextform1polyverb1.deutsch]\nButton1.Caption="
       "zwei\n"},
      {"keys before any section and a line that is neither key nor header",
       "Button1.Caption=outside\n[TTextForm1Polyverb1.Deutsch]\n[ListBox1.Items%0=x\n"},
  };
  for (const TFixture& f : fixtures) {
    SCOPED_TRACE(f.Name);
    String file = dir / "LANG.TXT";
    String replay = dir / "REPLAY.TXT";
    std::filesystem::remove(file);
    std::filesystem::remove(replay);
    // Both files start from the same bytes. A null pointer leaves both absent, which is a
    // different case from the empty file.
    if (f.Bytes) {
      WriteBytes(file, f.Bytes);
      WriteBytes(replay, f.Bytes);
    }
    ASSERT_TRUE(p.SaveToTextFile(file, kKey, nullptr));
    // Indexed by language ID, so the order has to follow the IDs given above: 0 English, 1
    // Deutsch, 2 Fran.cais.
    const char* sections[] = {"TTextForm1Polyverb1.English", "TTextForm1Polyverb1.Deutsch",
                              "TTextForm1Polyverb1.Fran.cais"};
    // Written in the order of the table, with the languages mixed. In a new file Deutsch therefore
    // comes first, since the first value is its own, and English follows although its ID is lower.
    // The save has to arrive at the same order.
    for (const TValue& v : values)
      ASSERT_TRUE(WritePrivateProfileString(sections[v.ID],
                                            TextValueKey(v.Comp, v.Prop, v.Index).c_str(),
                                            v.Text.c_str(), replay.c_str()));
    EXPECT_EQ(ReadBytes(file), ReadBytes(replay));
  }
}

// Section and key names are hashed eight bytes at a time with ASCII capitals
// made small: each byte value at each place of a word turns out as the
// profile functions compare it, so no spelling of a name is missed.
TEST(TextFileNames, EveryByteAtEveryPlaceOfAWordIsFoldedAsTheProfileFunctionsFoldIt) {
  for (int value = 0; value < 256; ++value) {
    for (int place = 0; place < 8; ++place) {
      // The neighbours sit at the edges: @ and [ lie just outside the capitals, ` and { just
      // outside the small letters, and 0xC1 is an A with its high bit set. Arithmetic on the whole
      // word that carried into the next byte, or overlooked the high bit, would alter one of them.
      unsigned char bytes[8] = {'a', 'Z', '@', '[', 0x80, 0xC1, '`', '{'};
      bytes[place] = static_cast<unsigned char>(value);
      uint64_t word;
      // Copying through memory keeps the bytes in their places, so place i can be compared
      // whatever the byte order of the machine.
      std::memcpy(&word, bytes, 8);
      unsigned char folded[8];
      uint64_t result = LowerAsciiWord(word);
      std::memcpy(folded, &result, 8);
      for (int i = 0; i < 8; ++i) {
        // Unsigned, so that bytes from 0x80 up compare as large numbers. Only A to Z may change:
        // Z, 90, becomes z, 122, while 0xC1 stays as it is.
        unsigned char c = bytes[i];
        EXPECT_EQ(folded[i], c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c)
            << "byte " << value << " at " << place << ", place " << i;
      }
    }
  }
  // The name has 20 characters: two full words and a rest of four bytes, so the shorter tail must
  // be folded too.
  EXPECT_EQ(FoldedTextHash("Label12345.CAPTION%7"), FoldedTextHash("lABEL12345.caption%7"));
}

// ---- Reading -------------------------------------------------------------------------------

const char* const kFile =
    "[TTextForm1Polyverb1.Deutsch]\n"
    "Button1.Caption=Abbrechen\n"
    "ListBox1.Items%1=  Zweite  \n"
    "NoDotKey=ignored\n"
    "  [TTextForm1Polyverb1.Hidden]\n"
    "Button1.Caption=never\n"
    "[TTextForm1Polyverb1.Fran.cais]\n"
    "Button1.Caption=Annuler\n"
    "[TOtherPolyverb1.Deutsch]\n"
    "Button1.Caption=Fremd\n";

// From kFile, "Zweite" loses the blanks around it, NoDotKey gives no value since it names no
// property, and the section of TOtherPolyverb1 is left alone although its language is Deutsch as
// well. The filter ignores case but wants the whole name: "Fran" does not select "Fran.cais".
TEST_F(TextFile, ReadingAddsUnknownLanguagesAndFiltersByWholeNames) {
  struct TCase {
    const char* Filter;
    std::unique_ptr<TStringList> Languages;
    std::vector<String> Deutsch;
    std::vector<String> Francais;
  } cases[] = {
      {"all",
       nullptr,
       {"Button1.Caption=Abbrechen", "ListBox1.Items%1=Zweite"},
       {"Button1.Caption=Annuler"}},
      {"one, in another case",
       std::unique_ptr<TStringList>(ListOf({"fran.CAIS"})),
       {},
       {"Button1.Caption=Annuler"}},
      {"part of a name", std::unique_ptr<TStringList>(ListOf({"Fran"})), {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Filter);
    String file = dir / "LANG.TXT";
    WriteBytes(file, kFile);
    // Reading adds languages and values to the table, so each case starts from a newly loaded
    // form.
    TPolyverb* p = LoadTextForm();
    EXPECT_TRUE(p->LoadFromTextFile(file, kKey, c.Languages.get()));
    EXPECT_EQ(ValuesOf(*p, "Deutsch"), c.Deutsch);
    EXPECT_EQ(ValuesOf(*p, "Fran.cais"), c.Francais);
    // An indented header is not found, so its section is not read.
    EXPECT_LT(p->FindLanguage("Hidden", false), 0);
    // A language that the filter leaves out is not even added as an entry without values.
    EXPECT_EQ(p->FindLanguage("Deutsch", false) >= 0, !c.Deutsch.empty());
    form->Free();
    form = nullptr;
  }
}

TEST_F(TextFile, ReadingMergesIntoTheTable) {
  String file = dir / "LANG.TXT";
  WriteBytes(file, kFile);
  TPolyverb* p = LoadTextForm();
  ASSERT_TRUE(p->AddLanguage("Deutsch", nullptr));
  // FindLanguage gives the position here, which is what Item takes; AddValue wants the ID stored
  // in that entry.
  Integer id = p->Item(p->FindLanguage("Deutsch", false))->ID;
  AddValue(*p, id, "Button1", "Caption", -1, "Alt");
  // The file does not mention this value, so a read must leave it in place: it merges and does not
  // replace the language as a whole.
  AddValue(*p, id, "Label9", "Caption", -1, "bleibt");
  ASSERT_TRUE(p->LoadFromTextFile(file, kKey, nullptr));
  // The value from the file replaces the equal one and goes to the end.
  EXPECT_EQ(ValuesOf(*p, "Deutsch"),
            (std::vector<String>{"Label9.Caption=bleibt", "Button1.Caption=Abbrechen",
                                 "ListBox1.Items%1=Zweite"}));
  // Replacing an equal value frees the old entry, and the slot it leaves must be packed away
  // before the read returns.
  for (int i = 0; i < p->ItemCount(); ++i) ASSERT_NE(p->Item(i), nullptr) << "a slot left empty";
}

TEST_F(TextFile, ReadingBindsTheValuesWhenAskedTo) {
  String file = dir / "LANG.TXT";
  WriteBytes(file, kFile);
  TPolyverb* p = LoadTextForm(true);
  ASSERT_TRUE(p->LoadFromTextFile(file, kKey, nullptr));
  ASSERT_GE(p->FindLanguage("Fran.cais", false), 0);
  auto* button = dynamic_cast<TButton*>(form->FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  // The values came in after the form was loaded, so the button's caption changes only if the read
  // tied them to the controls.
  EXPECT_TRUE(p->SetLanguage("Fran.cais", false));
  EXPECT_EQ(button->Caption(), "Annuler");
}

TEST_F(TextFile, SavingKeepsWhatTheTableNoLongerHas) {
  String file = dir / "LANG.TXT";
  TPolyverb* p = LoadTextForm();
  ASSERT_TRUE(p->AddLanguage("Deutsch", nullptr));
  Integer id = p->Item(p->FindLanguage("Deutsch", false))->ID;
  AddValue(*p, id, "Button1", "Caption", -1, "Abbrechen");
  TLangItem* gone = AddValue(*p, id, "ListBox1", "Items", 0, "Erste");
  ASSERT_TRUE(p->SaveToTextFile(file, kKey, nullptr));
  // FreeItemAt takes a position, hence the search in the list. The pointer must not be used after
  // this line.
  p->FreeItemAt(p->Languages()->IndexOf(gone));
  p->PackTable();
  ASSERT_TRUE(p->SaveToTextFile(file, kKey, nullptr));
  // A save writes the keys the table has and removes none, so a value deleted from the table stays
  // in the file.
  EXPECT_NE(ReadBytes(file).find("ListBox1.Items%0=Erste"), String::npos);
  // As a consequence, reading the file again brings the deleted value back.
  ASSERT_TRUE(p->LoadFromTextFile(file, kKey, nullptr));
  EXPECT_EQ(ValuesOf(*p, "Deutsch"),
            (std::vector<String>{"Button1.Caption=Abbrechen", "ListBox1.Items%0=Erste"}));
}

TEST_F(TextFile, ABadIndexStopsTheReadingWithTheConversionError) {
  String file = dir / "LANG.TXT";
  WriteBytes(file,
             "[TTextForm1Polyverb1.Deutsch]\n"
             "Button1.Caption=Abbrechen\n"
             "Label1.Caption%x=kaputt\n"
             "Label2.Caption=nie\n");
  TPolyverb* p = LoadTextForm();
  // Values are taken over line by line: the one before the bad index stays in the table and the
  // one after it is never reached.
  EXPECT_THROW(p->LoadFromTextFile(file, kKey, nullptr), EConvertError);
  EXPECT_EQ(ValuesOf(*p, "Deutsch"), std::vector<String>{"Button1.Caption=Abbrechen"});
  // The table has to be packed on the way out through the exception as well.
  for (int i = 0; i < p->ItemCount(); ++i) ASSERT_NE(p->Item(i), nullptr) << "a slot left empty";
}

TEST_F(TextFile, AFileWithoutTheComponentsSectionsChangesNothing) {
  String file = dir / "LANG.TXT";
  WriteBytes(file, "[TOtherPolyverb1.Deutsch]\nButton1.Caption=Fremd\n");
  TPolyverb* p = LoadTextForm();
  int count = p->ItemCount();
  // Finding no section for the component counts as success, and Deutsch is not added on account of
  // the other component's section.
  EXPECT_TRUE(p->LoadFromTextFile(file, kKey, nullptr));
  EXPECT_EQ(p->ItemCount(), count);
}

TEST_F(TextFile, AMissingFileIsReported) {
  TPolyverb* p = LoadTextForm();
  String file = dir / "NONE.TXT";
  String shown;
  // Has to be queued before the read: it answers the message box and puts the text of the box into
  // shown.
  QueueMessageBoxAnswer(shown);
  EXPECT_FALSE(p->LoadFromTextFile(file, kKey, nullptr));
  EXPECT_EQ(shown, "TPolyverb File error (" + file + "): File not found");
}

TEST_F(TextFile, SectionNamesByTheColumnOneScan) {
  String file = dir / "LANG.TXT";
  WriteBytes(file,
             "[TTextForm1Polyverb1.Deutsch] trailing text\r\n"
             " [TTextForm1Polyverb1.Indented]\r\n"
             "[TTextForm1Polyverb1.Fran.cais]\r\n"
             "[NoDot]\r\n"
             "[]\r\n"
             "[TOther.Polski]\r\n"
             "key=[TTextForm1Polyverb1.Inline]\r\n");
  TPolyverb p(nullptr);
  // A header counts only when its bracket is the first character of the line; text or a carriage
  // return after the closing bracket does no harm. With kKey the answer is what follows the key
  // and its dot, so "Fran.cais" stays whole. Unlike the language filter, the key is compared with
  // regard to case, and the version in small letters finds nothing.
  struct TCase {
    const char* SectionName;
    std::vector<String> Names;
  } cases[] = {
      {"",
       {"TTextForm1Polyverb1.Deutsch", "TTextForm1Polyverb1.Fran.cais", "NoDot", "TOther.Polski"}},
      {kKey, {"Deutsch", "Fran.cais"}},
      {"ttextform1polyverb1", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SectionName);
    TStringList list;
    ASSERT_TRUE(p.GetTextSectionNames(file, &list, c.SectionName));
    std::vector<String> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Strings(i));
    EXPECT_EQ(names, c.Names);
  }
}

// ---- One read and one write -------------------------------------------------------------

struct TCallCount {
  // The counters are static because the hooks are plain functions without an object. Nothing sets
  // them back to zero, so another test that used them would have to do so first.
  static inline String Target;
  static inline int TargetOpens = 0;
  static inline int TempCreates = 0;
  static inline int Renames = 0;
  static int Open(const char* Path, int Flags, mode_t Mode) {
    if (Path == Target) ++TargetOpens;
    // O_EXCL asks for a file that must not exist yet, which marks the creation of the temporary
    // file.
    if (Flags & O_EXCL) ++TempCreates;
    // The call is passed on to the system's version, so the save really takes place while it is
    // being counted.
    return SystemLanguageFileCalls().Open(Path, Flags, Mode);
  }
  static int Rename(const char* From, const char* To) {
    ++Renames;
    return SystemLanguageFileCalls().Rename(From, To);
  }
};

TEST_F(TextFile, ASaveReadsTheFileOnceAndReplacesItOnce) {
  TPolyverb p(nullptr);
  AddLanguageWithID(p, 1, "Deutsch");
  // The IDs alternate between 0 and 1, giving 250 values to each language. With so many, a save
  // that opened the file once per key would show in the counts.
  for (int i = 0; i < 500; ++i) AddValue(p, i % 2, "Label" + std::to_string(i), "Caption", -1, "x");
  String file = dir / "LANG.TXT";
  WriteBytes(file, "[TTextForm1Polyverb1.Deutsch]\nLabel1.Caption=old\n");
  // canonical fails for a path that does not exist, so the file has to be written first.
  TCallCount::Target = std::filesystem::canonical(file).string();
  LanguageFileCalls().Open = TCallCount::Open;
  LanguageFileCalls().Rename = TCallCount::Rename;
  bool saved = p.SaveToTextFile(file, kKey, nullptr);
  // Has to come before the assertion: a failing ASSERT_TRUE leaves the test at once, and the
  // counting hooks would stay in place for the tests after it.
  RestoreLanguageFileCalls();
  ASSERT_TRUE(saved);
  EXPECT_EQ(TCallCount::TargetOpens, 1);
  EXPECT_EQ(TCallCount::TempCreates, 1);
  EXPECT_EQ(TCallCount::Renames, 1);
  // The temporary file has been renamed over the target, so no second name remains in the
  // directory.
  EXPECT_EQ(dir.Names(), std::vector<String>{"LANG.TXT"});
}

// ---- Texts a text file cannot hold --------------------------------------------------------

// A line break would end the value and make the rest a line of its own: a
// key, or a section of another form. Such a save writes nothing, names the
// first value that holds one, and leaves the table as it was.
TEST_F(TextFile, ATextWithALineBreakIsNeverWritten) {
  const char* const old = "[TTextForm1Polyverb1.Deutsch]\nButton1.Caption=Alt\n";
  struct TCase {
    const char* Name;
    String Text;
    Integer Index;
  } cases[] = {
      {"a line feed", "zwei\nZeilen", 3},
      {"carriage return and line feed",
       "First line\r\n[TOtherFormPolyverb1.Deutsch]\r\nButton1.Caption=injected", -1},
      {"a carriage return alone", "eins\r[TOtherFormPolyverb1.Deutsch]", 0},
      {"a break at the end", "Zeile\n", 7},
  };
  for (const TCase& c : cases) {
    // Run once over an existing file, whose bytes must stay the same, and once without a file,
    // where none may appear.
    for (bool existing : {true, false}) {
      SCOPED_TRACE(String(c.Name) + (existing ? ", into a file" : ", no file yet"));
      String file = dir / "LANG.TXT";
      std::filesystem::remove(file);
      if (existing) WriteBytes(file, old);
      TPolyverb p(nullptr);
      AddLanguageWithID(p, 1, "Deutsch");
      AddValue(p, 1, "Button1", "Caption", -1, "Abbrechen");
      AddValue(p, 1, "Memo1", "Lines", c.Index, c.Text);
      // A second text with a break: the message must name Memo1, the first in table order, and not
      // this one.
      AddValue(p, 1, "Label1", "Caption", -1, "also\nbroken, but second");
      int count = p.ItemCount();
      String shown;
      QueueMessageBoxAnswer(shown);
      EXPECT_FALSE(p.SaveToTextFile(file, kKey, nullptr));
      // The message mentions the index only for values that have one; for -1 that part is left
      // out.
      String index = c.Index >= 0 ? ", index " + std::to_string(c.Index) : String();
      EXPECT_EQ(shown, "TPolyverb File error (" + file + "): The text of component Memo1, " +
                           "property Lines" + index +
                           ", language Deutsch holds a line break, which a text language file "
                           "cannot store");
      if (existing)
        EXPECT_EQ(ReadBytes(file), old);
      else
        EXPECT_FALSE(std::filesystem::exists(file));
      // No temporary file may be left behind by the refused save either.
      EXPECT_EQ(dir.Names(), existing ? std::vector<String>{"LANG.TXT"} : std::vector<String>{});
      EXPECT_EQ(p.ItemCount(), count);
      // The table still holds both texts with their breaks; the refusal neither drops nor shortens
      // them.
      EXPECT_EQ(ValuesOf(p, "Deutsch"),
                (std::vector<String>{"Button1.Caption=Abbrechen",
                                     TextValueKey("Memo1", "Lines", c.Index) + "=" + c.Text,
                                     "Label1.Caption=also\nbroken, but second"}));
    }
  }
  // A language not written, or a text cut at its zero byte before the break, is no hindrance.
  TPolyverb p(nullptr);
  AddLanguageWithID(p, 1, "Deutsch");
  AddLanguageWithID(p, 2, "Polski");
  AddValue(p, 1, "Button1", "Caption", -1, "Abbrechen");
  AddValue(p, 2, "Memo1", "Lines", 0, "dwie\nlinie");
  // The nine bytes are "cut", a zero, a line feed and "here". Writing stops at the zero, so the
  // break behind it would never get into the file.
  AddValue(p, 1, "Label1", "Caption", -1, String("cut\0\nhere", 9));
  // Leaves Polski out of the save, so the break in its text is not looked at.
  std::unique_ptr<TStringList> deutsch(ListOf({"Deutsch"}));
  String file = dir / "LANG.TXT";
  std::filesystem::remove(file);
  ASSERT_TRUE(p.SaveToTextFile(file, kKey, deutsch.get()));
  EXPECT_EQ(ReadBytes(file),
            "[TTextForm1Polyverb1.Deutsch]\nButton1.Caption=Abbrechen\nLabel1.Caption=cut\n");
}

// An index is an Integer: one of more digits than fit is a conversion error
// like any other bad index, found without arithmetic overflowing on the way.
TEST_F(TextFile, AnIndexOfManyDigitsIsAConversionError) {
  // The limit is 2147483647, and one more must throw. Counting digits is not enough: thirteen
  // digits with leading zeros are a valid 12. Nor is looking for a negative result: 77777777777
  // cut to 32 bits would be 468366449, a positive number that looks like a good index.
  struct TCase {
    const char* Key;
    Integer Index;  // -2: EConvertError
  } cases[] = {
      {"ListBox1.Items%0", 0},
      {"ListBox1.Items%999999999", 999999999},
      {"ListBox1.Items%2147483647", 2147483647},
      {"ListBox1.Items%0000000000012", 12},
      {"ListBox1.Items%2147483648", -2},
      {"ListBox1.Items%77777777777", -2},
      {"ListBox1.Items%99999999999999999999999", -2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    TTextValueKey value;
    // The marker is -2 because -1 already stands for a value without an index.
    if (c.Index == -2) {
      EXPECT_THROW(SplitTextValueKey(c.Key, value), EConvertError);
    } else {
      ASSERT_TRUE(SplitTextValueKey(c.Key, value));
      EXPECT_EQ(value.Index, c.Index);
    }
  }
  String file = dir / "LANG.TXT";
  WriteBytes(file,
             "[TTextForm1Polyverb1.Deutsch]\n"
             "Button1.Caption=Abbrechen\n"
             "ListBox1.Items%77777777777=lang\n");
  TPolyverb* p = LoadTextForm();
  EXPECT_THROW(p->LoadFromTextFile(file, kKey, nullptr), EConvertError);
  // The same error on the way through a file: the reading stops there and keeps the value it had
  // taken before.
  EXPECT_EQ(ValuesOf(*p, "Deutsch"), std::vector<String>{"Button1.Caption=Abbrechen"});
}

}  // namespace
