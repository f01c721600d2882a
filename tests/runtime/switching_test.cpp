/*
 * Switches loaded forms between languages and checks what reaches their controls, the format
 * settings, the system menu and WIN.INI. The fixture loads a form with BuildTable's values;
 * loading binds them to the components and captures the designed texts as English, and SetLanguage
 * then writes the values and reports to Log. Tests that add settings afterwards call
 * RefreshBindings, and CaptureBaseValues where English must be able to bring the old state back.
 * Format settings are global, so the fixture saves and restores them around each test.
 */
#include <gtest/gtest.h>

#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/controls/status_bar.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/ini_file.h"
#include "platform/rtl/locale_settings.h"
#include "polyverb_test_support.h"

namespace {

class TSwitchForm : public TForm {
  DECLARE_CLASS(TSwitchForm, TForm)

 public:
  using TForm::TForm;
  static void Publish(TClassBuilder<TSwitchForm>& c) {
    c.Field("Label1", &TSwitchForm::Label1);
    c.Field("Label2", &TSwitchForm::Label2);
    c.Field("Memo1", &TSwitchForm::Memo1);
    c.Field("StatusBar1", &TSwitchForm::StatusBar1);
    c.Field("Polyverb1", &TSwitchForm::Polyverb1);
    c.Method<TTranslatedEvent>("Translated", &TSwitchForm::Translated);
  }
  // Keeps the outcome in the text, so that a failed switch can be told from a good one in Log.
  void Translated(TObject*, const String& Name, bool Successful) {
    Log.push_back(Name + (Successful ? " ok" : " failed"));
  }
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TMemo* Memo1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPolyverb* Polyverb1 = nullptr;
  std::vector<String> Log;
};
REGISTER_CLASS(TSwitchForm)

class TOtherForm : public TForm {
  // A second class with a table of its own, to see how a switch travels between different forms.
  DECLARE_CLASS(TOtherForm, TForm)

 public:
  using TForm::TForm;
  static void Publish(TClassBuilder<TOtherForm>& c) {
    c.Field("Label1", &TOtherForm::Label1);
    c.Method<TTranslatedEvent>("Translated", &TOtherForm::Translated);
  }
  void Translated(TObject*, const String& Name, bool) { Log.push_back(Name); }
  TLabel* Label1 = nullptr;
  std::vector<String> Log;
};
REGISTER_CLASS(TOtherForm)

// English is designed; Polish translates everything, Greek only the caption of Label1.
void BuildTable(TPolyverb& p) {
  // Polish gets ID 1 and Greek ID 2, the numbers that the values below refer to. ID 0 is the base
  // language.
  p.AddLanguage("Polish", nullptr);
  p.AddLanguage("Greek", nullptr);
  AddValue(p, 1, "Label1", "Caption", -1, "Etykieta");
  // The small letters are on purpose: colour names are recognised in any case.
  AddValue(p, 1, "Label2", "Color", -1, "clred");
  AddValue(p, 1, "Label2", "Alignment", -1, "taCenter");
  AddValue(p, 1, "Label2", "Font", 3, "Liberation Serif");  // Name in the sorted list
  AddValue(p, 1, "Memo1", "Lines", 1, "druga");
  AddValue(p, 1, "StatusBar1", "Panels", 1, "Panel &b&");
  // The form itself is addressed by its class name, so the same table also fits the second
  // instance, SwitchForm2.
  AddValue(p, 1, "TSwitchForm", "Caption", -1, "Formularz");
  AddValue(p, 2, "Label1", "Caption", -1, "Ετικέτα");
  // A colour may also be a plain number: 255 is clRed, whose red part is the low byte.
  AddValue(p, 2, "Label2", "Color", -1, "255");
}

String FormText(const String& Name, const String& ClassName, const String& Extra,
                const String& Data) {
  // Extra adds objects in front of the component, and Data adds properties to it. The class must
  // publish a Translated method, as the text refers to one.
  return "object " + Name + ": " + ClassName +
         "\n"
         "  Caption = 'Designed'\n"
         "  object Label1: TLabel\n"
         "    Caption = 'Label one'\n"
         "  end\n" +
         Extra +
         "  object Polyverb1: TPolyverb\n"
         "    OnTranslated = Translated\n" +
         Data + "  end\nend\n";
}

// The table translates index 1 of the lines and of the panels, that is "two" and "second".
const char* const kSwitchExtra =
    "  object Label2: TLabel\n"
    "    Caption = 'Label two'\n"
    "  end\n"
    "  object Memo1: TMemo\n"
    "    Lines.Strings = (\n"
    "      'one'\n"
    "      'two'\n"
    "      'three')\n"
    "  end\n"
    "  object StatusBar1: TStatusBar\n"
    "    Panels = <\n"
    "      item\n"
    "        Text = 'first'\n"
    "      end\n"
    "      item\n"
    "        Text = 'second'\n"
    "      end>\n"
    "  end\n";

class SwitchingTest : public testing::Test {
 protected:
  void SetUp() override {
    // Taken before the form loads, as a switch may change settings that the whole program shares.
    saved = SaveFormatSettings();
    form = LoadForm<TSwitchForm>(
        FormText("SwitchForm", "TSwitchForm", kSwitchExtra, LanguagesDataText(BuildTable)));
    ASSERT_NE(form, nullptr);
    p = form->Polyverb1;
  }
  void TearDown() override {
    // The additional forms go first and the settings come back last, once no form is left that
    // could change them.
    for (TCustomForm* f : extra) f->Free();
    form->Free();
    DestroyAllWindows();
    RestoreFormatSettings(saved);
  }
  TFormatSettings saved;
  TSwitchForm* form = nullptr;
  TPolyverb* p = nullptr;
  // Forms that a test opens besides the main one. TearDown frees them even when an assertion ends
  // the test early.
  std::vector<TCustomForm*> extra;
};

TEST_F(SwitchingTest, LoadedCapturesTheDesignedTextsAsTheBaseLanguage) {
  EXPECT_EQ(p->CurrentLanguage(), "English");
  EXPECT_EQ(p->Items()->Count(), 3);
  int baseValues = 0;
  for (int i = 0; i < p->ItemCount(); ++i)
    if (const TLangItem* item = p->Item(i); item && item->Kind == lkValue && item->ID == 0) {
      ++baseValues;
      if (item->CompName == "Label1") EXPECT_EQ(item->Text, "Label one");
      if (item->CompName == "TSwitchForm") EXPECT_EQ(item->Text, "Designed");
    }
  // Label1 has one, Label2 three (Color, Alignment, Font), and Memo1, StatusBar1 and the form one
  // each. Greek adds none, as its two properties are also in the Polish set.
  EXPECT_EQ(baseValues, 7);  // one per translated component, property and index
}

TEST_F(SwitchingTest, SwitchWritesEveryKindOfValue) {
  ASSERT_TRUE(p->SetLanguage("Polish", false));
  EXPECT_EQ(form->Label1->Caption(), "Etykieta");
  EXPECT_EQ(form->Label2->Color(), clRed);
  EXPECT_EQ(form->Label2->Alignment(), taCenter);
  EXPECT_EQ(form->Label2->Font()->Name(), "Liberation Serif");
  EXPECT_EQ(form->Memo1->Lines()->Strings(1), "druga");
  // Collection items take the text as stored, references unexpanded.
  EXPECT_EQ(form->StatusBar1->Panels()->Items(1)->Text(), "Panel &b&");
  EXPECT_EQ(form->Caption(), "Formularz");
  EXPECT_EQ(p->CurrentLanguage(), "Polish");
  EXPECT_EQ(form->Log, std::vector<String>{"Polish ok"});
}

// Going through Polish first matters: a property without a Greek value must return to its designed
// state, not keep the Polish one.
TEST_F(SwitchingTest, UntranslatedPropertiesFallBackToTheBaseLanguage) {
  p->SetLanguage("Polish", false);
  ASSERT_TRUE(p->SetLanguage("Greek", false));
  EXPECT_EQ(form->Label1->Caption(), "Ετικέτα");
  EXPECT_EQ(form->Label2->Color(), clRed);  // "255" by number
  EXPECT_EQ(form->Memo1->Lines()->Strings(1), "two");
  EXPECT_EQ(form->Label2->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(form->Caption(), "Designed");
  ASSERT_TRUE(p->SetLanguage("English", false));
  EXPECT_EQ(form->Label1->Caption(), "Label one");
  EXPECT_NE(form->Label2->Color(), clRed);
}

TEST_F(SwitchingTest, AFailedValueMakesTheSwitchUnsuccessfulButTheRestIsWritten) {
  // The memo has three lines, so index 5 has no line to replace, and taSideways is no alignment.
  AddValue(*p, 1, "Memo1", "Lines", 5, "beyond the end");
  AddValue(*p, 1, "Label2", "Alignment", -1, "taSideways");
  // The form was bound while loading, so entries added later have to be bound before a switch can
  // write them.
  p->BindValues();
  EXPECT_FALSE(p->SetLanguage("Polish", false));
  EXPECT_EQ(form->Label1->Caption(), "Etykieta");
  EXPECT_EQ(form->Log, std::vector<String>{"Polish failed"});
}

TEST_F(SwitchingTest, CurrentOrUnknownLanguagesAndEvents) {
  // Asking for the current language returns false without an event, while an unknown name also
  // returns false but is reported as failed.
  EXPECT_FALSE(p->SetLanguage("English", false));
  EXPECT_TRUE(form->Log.empty());
  EXPECT_FALSE(p->SetLanguage("Klingon", false));
  EXPECT_EQ(form->Log, std::vector<String>{"Klingon failed"});
  EXPECT_EQ(p->CurrentLanguage(), "English");
}

TEST_F(SwitchingTest, ValuesOfARemovedComponentDetachAndComeBackWithItsName) {
  form->Label1->Free();
  int detached = 0;
  for (int i = 0; i < p->ItemCount(); ++i)
    if (const TLangItem* item = p->Item(i); item && item->CompName == "Label1") {
      EXPECT_EQ(item->Kind, lkDetached);
      ++detached;
    }
  // The captions in Polish and Greek and the one captured as English.
  EXPECT_EQ(detached, 3);
  EXPECT_TRUE(p->SetLanguage("Polish", false));  // detached values are skipped
  // A named insertion, as the designer makes when a component comes back.
  auto* again = new TLabel(nullptr);
  // Created without an owner and named first, so that InsertComponent brings the name to the form.
  // The name is what the detached values are matched by.
  again->SetName("Label1");
  form->InsertComponent(again);
  again->SetParent(form);
  for (int i = 0; i < p->ItemCount(); ++i)
    if (const TLangItem* item = p->Item(i); item && item->CompName == "Label1")
      EXPECT_EQ(item->Kind, lkValue);
  // Polish is current by now, so this is a real switch, and it writes to the new label.
  p->SetLanguage("Greek", false);
  EXPECT_EQ(again->Caption(), "Ετικέτα");
}

TEST_F(SwitchingTest, UserStringsFallBackAndExpandReferences) {
  // The # marks a user string and is left out when asking for it. Greeting exists in the base
  // language alone, while Name also has a Polish text.
  AddValue(*p, 0, "Polyverb1", "#Greeting", -1, "Hello &Name&!");
  AddValue(*p, 0, "Polyverb1", "#Name", -1, "World");
  AddValue(*p, 1, "Polyverb1", "#Name", -1, "Świat");
  AddValue(*p, 0, "Polyverb1", "#Loop", -1, "&Loop&x");
  EXPECT_EQ(p->GetUserString("Greeting"), "Hello World!");
  p->SetLanguage("Polish", false);
  // The sentence falls back to English, but the reference inside it is looked up in the current
  // language.
  EXPECT_EQ(p->GetUserString("Greeting"), "Hello Świat!");
  EXPECT_EQ(p->GetUserString("Missing"), "");
  // An ampersand without a partner, a pair around an unknown name and an empty pair stay as they
  // are; a known name is replaced, and the text around it is kept.
  struct Case {
    const char* text;
    const char* expanded;
  } cases[] = {{"Save &as", "Save &as"},
               {"&two words& here", "&two words& here"},
               {"&&", "&&"},
               {"[&Name&]", "[Świat]"}};
  for (const Case& c : cases) EXPECT_EQ(p->ExpandUserStrings(c.text), c.expanded) << c.text;
  // A string that refers to itself ends instead of recursing for ever.
  String loop = p->GetUserString("Loop");
  // The x stands behind the reference, so finding it shows that the rest of the text was still
  // handled.
  EXPECT_NE(loop.find('x'), String::npos);
}

TEST_F(SwitchingTest, AReferenceIsExpandedWhereverItLiesInAText) {
  // The look for an ampersand goes eight bytes at a time: a reference at
  // either side of every step boundary, in texts of every length to 24.
  AddValue(*p, 0, "Polyverb1", "#Name", -1, "World");
  int stored = 0;
  // "&Name&" is 6 long, so that is the shortest text that can hold it. Length 6 allows one place
  // and length 24 allows nineteen, 190 texts in all.
  for (size_t length = 6; length <= 24; ++length) {
    for (size_t at = 0; at + 6 <= length; ++at) {
      String before(at, '.'), after(length - at - 6, '.');
      // A new name for each text, because among equal names the first entry is the one found.
      String name = "T" + std::to_string(stored++);
      AddValue(*p, 0, "Polyverb1", "#" + name, -1, before + "&Name&" + after);
      EXPECT_EQ(p->ExpandUserStrings(before + "&Name&" + after), before + "World" + after)
          << length << " " << at;
      EXPECT_EQ(p->GetUserString(name), before + "World" + after) << length << " " << at;
    }
  }
}

TEST_F(SwitchingTest, UserStringIndexKeepsTheFirstMatchAndFollowsChangedEntries) {
  AddValue(*p, 0, "Polyverb1", "#Twice", -1, "first");
  AddValue(*p, 0, "Polyverb1", "#Twice", -1, "second");
  // Enough strings that the index grows several times while it is built.
  for (int i = 0; i < 3000; ++i)
    AddValue(*p, 0, "Polyverb1", "#S" + std::to_string(i), -1, "text " + std::to_string(i));
  EXPECT_EQ(p->GetUserString("Twice"), "first");
  // Samples strings 0, 997, 1994 and 2991, spread over the whole index.
  for (int i = 0; i < 3000; i += 997)
    EXPECT_EQ(p->GetUserString("S" + std::to_string(i)), "text " + std::to_string(i));
  // An entry renamed in place is no longer found by its old name, even before
  // the table is told; once told, the new name finds it.
  TLangItem* renamed = AddValue(*p, 0, "Polyverb1", "#Old", -1, "moved");
  EXPECT_EQ(p->GetUserString("Old"), "moved");
  // Goes past the component, so the index still leads from the old name to this entry. The lookup
  // has to compare the entry's present name to notice.
  renamed->PropName = "#New";
  EXPECT_EQ(p->GetUserString("Old"), "");
  p->TableChanged();
  EXPECT_EQ(p->GetUserString("New"), "moved");
}

TEST_F(SwitchingTest, OtherFormsFollowOnceAndDoNotAnswerBack) {
  auto* other = LoadForm<TOtherForm>(
      FormText("OtherForm", "TOtherForm", "", LanguagesDataText([](TPolyverb& t) {
                 t.AddLanguage("Polish", nullptr);
                 t.AddLanguage("Greek", nullptr);
                 AddValue(t, 1, "Label1", "Caption", -1, "Inna");
               })));
  extra.push_back(other);
  // The second argument passes the switch on to the other forms.
  ASSERT_TRUE(p->SetLanguage("Polish", true));
  EXPECT_TRUE(other->Log.empty()) << "the message is posted, not sent";
  ProcessMessages();
  EXPECT_EQ(other->Log, std::vector<String>{"Polish"});
  EXPECT_EQ(other->Label1->Caption(), "Inna");
  // Still one entry: the other form took the language over without sending it back.
  EXPECT_EQ(form->Log, std::vector<String>{"Polish ok"});
}

TEST_F(SwitchingTest, ANewFormStartsInTheLanguageOfTheOthers) {
  p->SetLanguage("Greek", false);
  auto* other = LoadForm<TOtherForm>(
      FormText("OtherForm", "TOtherForm", "", LanguagesDataText([](TPolyverb& t) {
                 t.AddLanguage("Polish", nullptr);
                 t.AddLanguage("Greek", nullptr);
               })));
  extra.push_back(other);
  // Nothing was switched in the new form; it took Greek from the form already open while it was
  // loading.
  EXPECT_EQ(PolyverbOf(other)->CurrentLanguage(), "Greek");
}

TEST_F(SwitchingTest, DecimalSeparatorValueGovernsLaterFloatsOfTheSameSwitch) {
  // A known start, so that the value captured for English is a point whatever the system's locale.
  DecimalSeparator = '.';
  AddValue(*p, 1, "Polyverb1", "DecimalSeparator", -1, ",");
  // Settings are addressed through the component's own name, and those held in an array end in
  // their index, counted from 1.
  AddValue(*p, 1, "Polyverb1", "ShortDayNames1", -1, "nie");
  AddValue(*p, 1, "Polyverb1", "LongMonthNames12", -1, "grudzień");
  AddValue(*p, 1, "Polyverb1", "CurrencyDecimals", -1, "x");
  p->RefreshBindings();
  // Comes after the binding, since it reads the present settings through the bound entries.
  // Without it English would have no separator to put back.
  p->CaptureBaseValues();
  EXPECT_FALSE(p->SetLanguage("Polish", false));  // CurrencyDecimals "x" fails
  EXPECT_EQ(DecimalSeparator, ',');
  // The conversion reads the global separator, so it now accepts a comma.
  EXPECT_EQ(StrToFloat("1,5"), 1.5);
  EXPECT_EQ(ShortDayNames[1], "nie");
  EXPECT_EQ(LongMonthNames[12], "grudzień");
  p->SetLanguage("English", false);
  EXPECT_EQ(DecimalSeparator, '.');
}

TEST_F(SwitchingTest, SystemMenuCaptionChangesAndComesBack) {
  AddValue(*p, 1, "Polyverb1", "SystemMenuClose", -1, "&Zamknij\tAlt+F4");
  p->RefreshBindings();
  p->CaptureBaseValues();
  // FALSE asks for the menu that the window uses; TRUE would reset it to the standard one.
  HMENU menu = GetSystemMenu(form->Handle(), FALSE);
  // Read before the switch, as the designed caption depends on the system.
  String designed = GetMenuString(menu, SC_CLOSE, MF_BYCOMMAND);
  p->SetLanguage("Polish", false);
  EXPECT_EQ(GetMenuString(menu, SC_CLOSE, MF_BYCOMMAND), "&Zamknij\tAlt+F4");
  p->SetLanguage("English", false);
  EXPECT_EQ(GetMenuString(menu, SC_CLOSE, MF_BYCOMMAND), designed);
}

TEST_F(SwitchingTest, UpdateWindowsIniWritesTheIntlSectionOnEverySwitch) {
  AddValue(*p, 1, "Polyverb1", "UpdateWindowsINI", -1, "");
  AddValue(*p, 1, "Polyverb1", "ShortTimeFormat", -1, "hh:mm AMPM");
  p->RefreshBindings();
  String winIni = ProfileFileName("WIN.INI");
  // Starts without the file, so that what is read later was written by this switch.
  DeleteFile(winIni);
  p->SetLanguage("Polish", false);
  TIniFile ini(winIni);
  // The doubled h asks for a leading zero.
  EXPECT_EQ(ini.ReadString("intl", "iTLZero", ""), "1");
  EXPECT_EQ(ini.ReadString("intl", "iTime", ""), "1");  // "ampm" is compared with case
  // Removed again, so that the file can exist afterwards only if the switch to Greek wrote it.
  DeleteFile(winIni);
  p->SetLanguage("Greek", false);
  EXPECT_TRUE(FileExists(winIni));
  std::vector<String> keys;
  TIniFile(winIni).ReadSection("intl", keys);
  auto at = std::find(keys.begin(), keys.end(), "sDecimal");
  ASSERT_NE(at, keys.end());
  // Looks at the order of the keys as well: iCurrDigits comes straight after sDecimal.
  EXPECT_EQ(*(at + 1), "iCurrDigits");
}

TEST_F(SwitchingTest, ValuesLetGoOfTheirComponentWhateverNameTheyWereBoundBy) {
  // A hand-edited file may write the name in another letter case; a
  // component may be renamed at run time. Either way the value is bound to
  // the component, and must let go of it when it is freed.
  TLangItem* otherCase = AddValue(*p, 1, "label2", "Caption", -1, "druga etykieta");
  p->BindValues();
  // Names are matched without regard to case, so "label2" finds Label2.
  ASSERT_EQ(otherCase->Target, form->Label2);
  // Collected before the renaming and by target, so the check below does not depend on any name.
  std::vector<TLangItem*> boundToLabel1;
  for (int i = 0; i < p->ItemCount(); ++i)
    if (TLangItem* item = p->Item(i); item && item->Target == form->Label1)
      boundToLabel1.push_back(item);
  ASSERT_FALSE(boundToLabel1.empty());
  form->Label1->SetName("Renamed1");

  form->Label2->Free();
  // Looked up under the new name, which the values do not know.
  form->FindComponent("Renamed1")->Free();
  for (TLangItem* item : boundToLabel1) {
    EXPECT_EQ(item->Kind, lkDetached) << item->PropName;
    EXPECT_EQ(item->Target, nullptr) << item->PropName;
  }
  EXPECT_EQ(otherCase->Kind, lkDetached);
  EXPECT_EQ(otherCase->Target, nullptr);
  // Writes nothing into the freed labels (the sanitizer run would see it).
  p->SetLanguage("Polish", false);
  // The remaining values are still written after the detached ones are skipped.
  EXPECT_EQ(form->Caption(), "Formularz");
}

TEST_F(SwitchingTest, AValuesTextIsNotALanguage) {
  // Languages and values lie in one table, and a language's name is kept in the same Text field as
  // a caption. The search must tell them apart by kind.
  ASSERT_EQ(p->FindLanguage("Etykieta", true), -1);
  EXPECT_FALSE(p->SetLanguage("Etykieta", false));
  EXPECT_EQ(p->CurrentLanguage(), "English");
  const char* name = "Etykieta";
  // The message carries the name as a pointer. SendMessage returns after it has been handled, so
  // the text need not outlive the call.
  SendMessage(p->Handle(), WM_LANGUAGECHANGE, 0, reinterpret_cast<LPARAM>(name));
  EXPECT_EQ(p->CurrentLanguage(), "English");
  EXPECT_EQ(form->Label1->Caption(), "Label one");
}

TEST_F(SwitchingTest, ValuesThatCannotBeWrittenFailTheSwitch) {
  struct Case {
    const char* comp;
    const char* prop;
    int index;
    const char* text;
  } cases[] = {
      {"Memo1", "Lines", 5, "beyond the last line"},
      {"Label2", "Color", -1, "clNoSuchColour"},
      // Past the end of the font's properties.
      {"Label2", "Font", 99, "nothing there"},
  };
  for (const Case& c : cases) {
    TLangItem* bad = AddValue(*p, 1, c.comp, c.prop, c.index, c.text);
    // Ties the new entry to its component; the switch is then expected to fail because of it
    // alone.
    p->BindValues();
    EXPECT_FALSE(p->SetLanguage("Polish", false)) << c.comp << "." << c.prop;
    // Leaves Polish again. Otherwise the next round would ask for the current language, which
    // returns false anyway, and would prove nothing.
    p->SetLanguage("English", false);
    // Frees the entry at its place in the table; PackTable then closes the gap, so the next round
    // starts from the original values.
    p->FreeItemAt(p->Languages()->IndexOf(bad));
    p->PackTable();
  }
  // Succeeds once the bad entries are gone, so they were the cause of the failures.
  EXPECT_TRUE(p->SetLanguage("Polish", false));
}

TEST_F(SwitchingTest, ASecondWindowOfTheSameFormStartsInTheLanguageShown) {
  p->SetLanguage("Greek", false);
  auto* second = LoadForm<TSwitchForm>(
      FormText("SwitchForm2", "TSwitchForm", kSwitchExtra, LanguagesDataText(BuildTable)));
  ASSERT_NE(second, nullptr);
  extra.push_back(second);
  EXPECT_EQ(second->Polyverb1->CurrentLanguage(), "Greek");
  EXPECT_EQ(second->Label1->Caption(), "Ετικέτα");
  // Delivers whatever the second form may have posted, so the checks below would notice a change
  // in the first one.
  ProcessMessages();
  EXPECT_EQ(p->CurrentLanguage(), "Greek");
  EXPECT_EQ(form->Label1->Caption(), "Ετικέτα");
}

TEST_F(SwitchingTest, AFormWhoseBaseLanguageIsFilteredOutShowsTheLanguageItSays) {
  auto* filtered = LoadForm<TSwitchForm>(
      FormText("SwitchForm2", "TSwitchForm", kSwitchExtra,
               "    LanguageFilter.Strings = (\n      'English')\n" +
                   LanguagesDataText(BuildTable)));
  ASSERT_NE(filtered, nullptr);
  extra.push_back(filtered);
  TPolyverb* q = filtered->Polyverb1;
  // English is filtered out of three languages, which leaves Polish and Greek.
  ASSERT_EQ(q->Items()->Count(), 2);
  // Without a selected line the next check would ask for string -1.
  ASSERT_GE(q->ItemIndex(), 0);
  EXPECT_EQ(q->CurrentLanguage(), q->Items()->Strings(q->ItemIndex()));
  // The first language left in the list takes over, and its values are written, so the form does
  // not show English under a Polish name.
  EXPECT_EQ(q->CurrentLanguage(), "Polish");
  EXPECT_EQ(filtered->Label1->Caption(), "Etykieta");
}

TEST_F(SwitchingTest, SwitchingToAHiddenLanguageKeepsItsSettingsAndTellsTheOthersSo) {
  auto* other = LoadForm<TOtherForm>(
      FormText("OtherForm", "TOtherForm", "", LanguagesDataText([](TPolyverb& t) {
                 t.AddLanguage("Polish", nullptr);
                 t.AddLanguage("Greek", nullptr);
               })));
  extra.push_back(other);
  DecimalSeparator = '.';
  // Three different separators show whose setting is in force: a point for English, a comma for
  // Polish and a semicolon for Greek.
  AddValue(*p, 1, "Polyverb1", "DecimalSeparator", -1, ",");
  AddValue(*p, 2, "Polyverb1", "DecimalSeparator", -1, ";");
  p->RefreshBindings();
  p->CaptureBaseValues();
  TStringList hidden;
  hidden.Add("Greek");
  // The filter takes Greek out of the selector, but SetLanguage still accepts it.
  p->SetLanguageFilter(&hidden);
  ASSERT_TRUE(p->SetLanguage("Polish", false));
  ASSERT_EQ(DecimalSeparator, ',');

  EXPECT_TRUE(p->SetLanguage("Greek", true));
  EXPECT_EQ(DecimalSeparator, ';') << "the previous language's setting came back";
  EXPECT_EQ(p->CurrentLanguage(), "Greek");
  EXPECT_EQ(p->ItemIndex(), -1) << "the selector has no line for a hidden language";
  ProcessMessages();
  // The message names the hidden language and not the line last selected, so the other form
  // follows to Greek.
  EXPECT_EQ(other->Log, std::vector<String>{"Greek"});
  p->SetLanguage("English", false);
  // Comes from the captured base values, not from the Polish setting used before Greek.
  EXPECT_EQ(DecimalSeparator, '.');
}

}  // namespace
