// The demo form, headless: switching by focusing the memos, the owner-drawn
// main menu in each language's character set, and the stored table.

#include <cairo.h>
#include <gtest/gtest.h>

#include "demo/demo_snapshots.h"
#include "demo/language_table.h"
#include "demo/unit1.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/menu_tracker.h"
#include "platform/controls/application.h"
#include "platform/graphics/charset.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/recording_dc.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/form_file.h"
#include "platform/testkit/testkit.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

constexpr int kFileMenu = 0;
constexpr int kLanguageMenu = 2;

// The text of a recorded DrawText or TextOut call.
String TextOf(const TDrawRecord& Record) {
  // The text runs from the first quote to the next quote followed by a comma, so an apostrophe
  // inside a word does not end it. Without an opening quote, open + 1 wraps round to 0, but the
  // check below still gives an empty text.
  size_t open = Record.Call.find('\'');
  size_t close = Record.Call.find("',", open + 1);
  if (open == String::npos || close == String::npos) return {};
  return Record.Call.substr(open + 1, close - open - 1);
}

bool IsDrawText(const TDrawRecord& Record) {
  return Record.Call.starts_with("DrawText(");
}

bool OwnerDrawn(HMENU Menu, int Position) {
  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE;
  EXPECT_TRUE(GetMenuItemInfo(Menu, UINT(Position), TRUE, &info));
  return info.fType & MFT_OWNERDRAW;
}

std::vector<String> EntryTexts(HMENU Menu) {
  std::vector<String> texts;
  for (const TMenuEntry& entry : ReadMenu(Menu)) texts.push_back(entry.Text);
  return texts;
}

// Each test gets a new form, shown and with its queued messages handled. Switches collects what
// the form's translator reports, as "Russian ok" or "Russian failed".
class DemoFormTest : public testing::Test {
 protected:
  void SetUp() override {
    form = TCustomForm::Create<TForm1>(Application);
    // The form's own handler must go on running, or a switch would lose whatever it does. The
    // replacement notes the event and then passes it on.
    TTranslatedEvent original = form->Polyverb1->OnTranslated;
    form->Polyverb1->OnTranslated = [this, original](TObject* Sender, const String& Name,
                                                     bool Successful) {
      Switches.push_back(Name + (Successful ? " ok" : " failed"));
      original(Sender, Name, Successful);
    };
    form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    CancelMenu();
    form->Free();
    DestroyAllWindows();
  }

  // Every drawing call made while the form is rendered with a menu of its
  // menu bar dropped down.
  TDrawLog RenderWithMenuOpen(int Position) {
    EXPECT_TRUE(OpenMenuBarItem(form->Handle(), Position));
    // The recorder is set only after the menu is open, so the log holds the calls of this one
    // rendering and not those of the opening.
    TDrawLog log;
    SetDefaultDCRecorder(&log);
    cairo_surface_destroy(RenderWindowToSurface(form->Handle()));
    // The recorder is a pointer to the local log, so it has to be taken away before the method
    // returns; later drawing would write through it.
    SetDefaultDCRecorder(nullptr);
    CancelMenu();
    return log;
  }

  // The texts the form drew for its menu items (its WM_DRAWITEM), in order.
  std::vector<String> MenuTextsDrawn(const TDrawLog& Log, Byte Charset) {
    // A text counts when its DrawText record ends in 0 and the character set's number: for
    // RUSSIAN_CHARSET, 204, the record must end in ",0,204)". Texts drawn in another character set
    // drop out, so a wrong set shows up as a shorter list.
    std::vector<String> texts;
    for (const TDrawRecord& record : Log)
      if (IsDrawText(record) && record.Call.ends_with(",0," + std::to_string(Charset) + ")"))
        texts.push_back(TextOf(record));
    return texts;
  }

  TForm1* form = nullptr;
  std::vector<String> Switches;
};

TEST_F(DemoFormTest, FocusingTheRussianMemoSwitchesTheFormToRussian) {
  Click(form->Memo4->Handle());
  EXPECT_EQ(Switches, std::vector<String>{"Russian ok"});
  EXPECT_EQ(form->Caption(), "This is a multi lingual testform [Russian]");
  // A caption is held in the bytes of its character set, so the expected word is encoded first.
  // The drawing log further down is compared with the plain text instead.
  EXPECT_EQ(form->File1->Caption(), EncodeText("досье", RUSSIAN_CHARSET));
  EXPECT_EQ(form->Label6->Font()->Charset(), RUSSIAN_CHARSET);

  std::vector<TMenuEntry> languages = ReadMenu(form->Language1->Handle());
  // The entries run opposite to the table, where English is 0, Polish 1, Russian 2 and Greek 3.
  ASSERT_EQ(EntryTexts(form->Language1->Handle()),
            (std::vector<String>{"Greek", "Russian", "Polish", "English"}));
  for (const TMenuEntry& entry : languages)
    EXPECT_EQ(entry.Checked, entry.Text == "Russian") << entry.Text;

  TDrawLog log = RenderWithMenuOpen(kLanguageMenu);
  // The menu bar, then the dropped-down Language menu, all in Cyrillic.
  EXPECT_EQ(MenuTextsDrawn(log, RUSSIAN_CHARSET),
            (std::vector<String>{"досье", "редактировать", "Естественная", "подсказка", "Greek",
                                 "Russian", "Polish", "English"}));
  // The check mark of the radio entries is a letter, drawn just before its entry's text.
  auto russian = std::find_if(log.begin(), log.end(), [](const TDrawRecord& r) {
    return IsDrawText(r) && TextOf(r) == "Russian";
  });
  ASSERT_NE(russian, log.end());
  auto mark = std::find_if(log.begin(), log.end(), [](const TDrawRecord& r) {
    return r.Call.starts_with("TextOut(") && TextOf(r) == "O";
  });
  ASSERT_NE(mark, log.end()) << "no check mark drawn";
  EXPECT_EQ(mark->Charset, RUSSIAN_CHARSET);
  // A DrawText between the mark and the word "Russian" would mean that the mark stands before an
  // earlier entry, such as Greek.
  EXPECT_TRUE(std::none_of(std::next(mark), russian, IsDrawText))
      << "the mark is not Russian's: " << mark->Call;
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(), [](const TDrawRecord& r) { return TextOf(r) == "O"; }),
      1);
}

// One language and what its menus must show. The captions are plain text because they are compared
// with the drawing log.
struct TLanguageCase {
  const char* Language;
  int Memo;  // 1..4
  Byte Charset;
  const char* FileCaption;
  const char* OpenCaption;
  const char* ExitCaption;
  const char* LanguageCaption;
};

// GoogleTest finds this by argument type and prints the language's name for a case instead of its
// raw bytes.
void PrintTo(const TLanguageCase& Case, std::ostream* Out) {
  *Out << Case.Language;
}

class DemoLanguageTest : public DemoFormTest, public testing::WithParamInterface<TLanguageCase> {};

TEST_P(DemoLanguageTest, MenusAreDrawnInTheLanguagesCharacterSet) {
  const TLanguageCase& c = GetParam();
  TMemo* memos[] = {form->Memo1, form->Memo2, form->Memo3, form->Memo4};
  // From another language, so that English switches too.
  if (c.Memo == 1) Click(form->Memo2->Handle());
  // Forgets the extra switch to Polish made for the English case, so that one report is expected
  // whatever the language.
  Switches.clear();
  Click(memos[c.Memo - 1]->Handle());
  EXPECT_EQ(Switches, std::vector<String>{String(c.Language) + " ok"});
  EXPECT_EQ(form->Label6->Font()->Charset(), c.Charset);
  EXPECT_EQ(form->Label6->Font()->Name(), "Arial");

  // The list holds the bar first, 0 to 3, then the open File menu, 4 and 5. The size is asserted
  // before the indexing and checked exactly afterwards.
  std::vector<String> bar = MenuTextsDrawn(RenderWithMenuOpen(kFileMenu), c.Charset);
  ASSERT_GE(bar.size(), 6u) << "the bar's four items and File's two";
  EXPECT_EQ(bar[0], c.FileCaption);
  EXPECT_EQ(bar[2], c.LanguageCaption);
  EXPECT_EQ(bar[4], c.OpenCaption);
  EXPECT_EQ(bar[5], c.ExitCaption);
  EXPECT_EQ(bar.size(), 6u) << "the separator is not drawn by the form";

  // Every text the language shows in Label6's font has a glyph for each letter.
  TRecordingDC dc;
  // Missing glyphs are counted against the font selected into the device context, so the label's
  // font must go in before the loop.
  SelectObject(dc.Handle(), form->Label6->Font()->Handle());
  std::vector<String> texts{form->Label6->Caption()};
  for (TMenuItem* top : {form->File1, form->Edit1, form->Language1, form->Help1}) {
    texts.push_back(top->Caption());
    for (int j = 0; j < top->Count(); ++j) texts.push_back(top->Items(j)->Caption());
  }
  for (const String& text : texts)
    EXPECT_EQ(GetMissingGlyphCount(dc.Handle(), text.data(), int(text.size())), 0)
        << DecodeText(text, c.Charset);
}

// The last argument names each case after its language, which gives test names ending in /Greek
// and so on. GoogleTest requires these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Languages, DemoLanguageTest,
    testing::Values(
        TLanguageCase{"English", 1, ANSI_CHARSET, "File", "&Open", "Exit", "Language"},
        TLanguageCase{"Polish", 2, EASTEUROPE_CHARSET, "Zbiór", "Otwierac", "Wyjść", "Jezyk"},
        // Greek has no text of its own for the Language menu: the base language's shows.
        TLanguageCase{"Greek", 3, GREEK_CHARSET, "Αρχείο", "Άνοιγμα", "Έξοδος", "Language"},
        TLanguageCase{"Russian", 4, RUSSIAN_CHARSET, "досье", "открытый", "выход", "Естественная"}),
    [](const testing::TestParamInfo<TLanguageCase>& info) { return info.param.Language; });

TEST_F(DemoFormTest, FocusingTheMemoOfTheCurrentLanguageChangesNothing) {
  String caption = form->Caption();
  Click(form->Memo1->Handle());
  EXPECT_TRUE(Switches.empty());
  EXPECT_EQ(form->Caption(), caption);
  // The menu stays drawn by the system until the first switch.
  EXPECT_FALSE(ReadMenu(form->MainMenu1->Handle()).empty());
  EXPECT_FALSE(OwnerDrawn(form->MainMenu1->Handle(), 0));

  // Changes the language by a direct call instead of a click. Whatever that call recorded is
  // cleared, so the empty list below speaks for the click on Memo3 alone.
  form->Polyverb1->SetLanguage("Greek", false);
  Switches.clear();
  Click(form->Memo3->Handle());
  EXPECT_TRUE(Switches.empty());
  EXPECT_EQ(form->Caption(), "This is a multi lingual testform [Greek]");
}

TEST_F(DemoFormTest, EverySwitchMakesTheFreshLanguageEntriesOwnerDrawn) {
  // Memo1 comes last because English is already current at the start; in this order each of the
  // four clicks is a real switch, hence four reports.
  for (TMemo* memo : {form->Memo2, form->Memo3, form->Memo4, form->Memo1}) {
    Click(memo->Handle());
    HMENU bar = form->MainMenu1->Handle();
    for (int i = 0; i < GetMenuItemCount(bar); ++i) EXPECT_TRUE(OwnerDrawn(bar, i)) << i;
    for (TMenuItem* top : {form->File1, form->Edit1, form->Language1, form->Help1})
      for (int j = 0; j < top->Count(); ++j) {
        bool line = top->Items(j)->Caption() == "-";
        EXPECT_EQ(OwnerDrawn(top->Handle(), j), !line) << top->Name() << " " << j;
      }
  }
  EXPECT_EQ(Switches.size(), 4u);
}

// Covers an item on the bar, items one level below it, a separator and a language entry. An ID
// that belongs to the popup menu or to no item gives an empty text.
TEST_F(DemoFormTest, FindMenuCaptionLooksTwoLevelsDeepInTheMainMenuOnly) {
  Click(form->Memo4->Handle());
  struct {
    UINT ID;
    String Caption;
  } cases[] = {
      {form->MenuItemID(form->Help1), EncodeText("подсказка", RUSSIAN_CHARSET)},
      {form->MenuItemID(form->Open1), EncodeText("открытый", RUSSIAN_CHARSET)},
      {form->MenuItemID(form->N1), "-"},
      {form->MenuItemID(form->Language1->Items(1)), "Russian"},
      {form->Test21->Command(), ""},  // the popup menu is not searched
      {0xFFFF, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(form->FindMenuCaption(c.ID), c.Caption) << c.ID;
}

// The four memos hold identical bytes, and the font's character set decides which letters they
// show. The first byte, C7, reads as Ç in the Western and Central European sets, as Η in Greek and
// as З in Russian.
TEST_F(DemoFormTest, TheMemosShowTheSameBytesInFourScripts) {
  struct {
    TMemo* Memo;
    Byte Charset;
    String FirstLine;
  } cases[] = {
      {form->Memo1, ANSI_CHARSET, "Çüéâäàåçêëèïî"},
      {form->Memo2, EASTEUROPE_CHARSET, "Çüéâäŕĺçęëčďî"},
      {form->Memo3, GREEK_CHARSET, "Ηόιβδΰεηκλθοξ"},
      {form->Memo4, RUSSIAN_CHARSET, "Зьйвдаезклипо"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Memo->Name());
    EXPECT_EQ(c.Memo->Font()->Charset(), c.Charset);
    EXPECT_EQ(c.Memo->Font()->Name(), "Arial");
    EXPECT_EQ(c.Memo->Font()->Height(), -11);
    EXPECT_EQ(c.Memo->Lines()->Count(), 8);
    EXPECT_EQ(c.Memo->Text(), form->Memo1->Text());
    bool drawn = false;
    for (const TDrawRecord& record : RecordPainting(c.Memo->Handle(), true))
      drawn = drawn || (TextOf(record) == c.FirstLine && record.Charset == c.Charset);
    EXPECT_TRUE(drawn) << "first line not drawn as " << c.FirstLine;
  }
  EXPECT_EQ(form->Memo1->Lines()->Strings(0), EncodeText("Çüéâäàåçêëèïî", ANSI_CHARSET));
}

TEST_F(DemoFormTest, TheTableHoldsFourLanguagesAndGreekLacksTheLanguageMenu) {
  TPolyverb* p = form->Polyverb1;
  EXPECT_EQ(p->FindLanguage("English", true), 0);
  EXPECT_EQ(p->FindLanguage("Polish", true), 1);
  EXPECT_EQ(p->FindLanguage("Russian", true), 2);
  EXPECT_EQ(p->FindLanguage("Greek", true), 3);
  std::map<Integer, int> values;
  bool greekLanguage1 = false;
  for (int i = 0; i < p->ItemCount(); ++i)
    if (const TLangItem* item = p->Item(i); item && item->Kind == lkValue) {
      ++values[item->ID];
      EXPECT_EQ(item->PropName, "Caption");
      greekLanguage1 = greekLanguage1 || (item->ID == 3 && item->CompName == "Language1");
    }
  // Greek, ID 3, has 9 instead of 10: the caption of Language1 is the one it lacks.
  EXPECT_EQ(values, (std::map<Integer, int>{{0, 10}, {1, 10}, {2, 10}, {3, 9}}));
  EXPECT_FALSE(greekLanguage1);
  // Polish is stored in code page 1250.
  form->Polyverb1->SetLanguage("Polish", false);
  // In code page 1250 the byte 9C is ś and E6 is ć, which makes "Wyjść".
  EXPECT_EQ(form->Exit1->Caption(), "Wyj\x9c\xe6");
  // The literal is split after \xb9 because the c of "cy" is a hex digit and would be read as part
  // of the escape.
  EXPECT_EQ(form->Label6->Caption(),
            "Probka program t\xb3umacz\xb9"
            "cy Polysk");
}

TEST(DemoFormFile, StoredLanguagesDataIsWhatTheGeneratorMakes) {
  const String* text = FindFormResource("TForm1");
  ASSERT_NE(text, nullptr);
  // Works on a copy, so the stored text stays unchanged as the thing to compare with.
  String regenerated = *text;
  ASSERT_TRUE(ReplaceLanguagesDataBlock(regenerated, DemoLanguagesDataBlock()));
  EXPECT_EQ(regenerated, *text) << "run polydemo_languages demo/unit1.pfm";
}

TEST_F(DemoFormTest, SnapshotsShowEachLanguageWithBothMenusOpen) {
  String directory = IncludeTrailingPathDelimiter(testing::TempDir()) + "demo_snapshots";
  std::vector<TDemoSnapshot> snapshots = TakeDemoSnapshots(form, directory);
  ASSERT_EQ(snapshots.size(), 4u);
  const char* order[] = {"English", "Polish", "Greek", "Russian"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(snapshots[i].Language, order[i]);
    // The first snapshot needs no switch and the other three need one each, which is why Switches
    // ends with three entries.
    EXPECT_EQ(snapshots[i].Switched, i > 0) << "English is current from the start";
    EXPECT_EQ(snapshots[i].Successful, i > 0);
    for (const String& png : {snapshots[i].LanguageMenuPng, snapshots[i].FileMenuPng}) {
      // On a failed load cairo returns a surface that carries the error, not null, so asking for
      // its status and destroying it are valid in either case.
      cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
      EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << png;
      EXPECT_GE(cairo_image_surface_get_width(image), form->Width()) << png;
      cairo_surface_destroy(image);
    }
    EXPECT_NE(DescribeSnapshot(snapshots[i]).find(order[i]), String::npos);
  }
  EXPECT_EQ(form->Caption(), "This is a multi lingual testform [Russian]");
  EXPECT_EQ(ActiveMenuTracking(), nullptr) << "every menu is closed again";
  EXPECT_EQ(Switches, (std::vector<String>{"Polish ok", "Greek ok", "Russian ok"}));
}

}  // namespace
