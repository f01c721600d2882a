/*
 * Checks the entry table of a TPolyverb built without a parent: language entries with their IDs,
 * the values tied to a language by that ID, and the look-up of user strings. Each test fills a
 * component of its own, changes the table through the component or through the entry pointers that
 * AddValue returns, and reads the result back by position, by ID or as a list of names. Deleted
 * entries can leave null slots behind until the table is packed, so walks over it have to expect
 * them. The user string tests compare the look-up with a plain walk over the same table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/graphics/icon.h"
#include "polyverb_test_support.h"

namespace {

// Gives "name=ID" for the language entries in table order, so that one comparison checks names,
// IDs and order together. Null slots and entries of another kind are passed over.
std::vector<String> LanguageNames(const TPolyverb& p) {
  std::vector<String> names;
  for (int i = 0; i < p.ItemCount(); ++i)
    if (const TLangItem* item = p.Item(i); item && item->Kind == lkLanguage)
      names.push_back(item->Text + "=" + std::to_string(item->ID));
  return names;
}

TEST(LanguageTable, StartsWithTheBaseLanguageEnglish) {
  TPolyverb p(nullptr);
  EXPECT_EQ(LanguageNames(p), std::vector<String>{"English=0"});
  EXPECT_EQ(p.DefaultLanguage(), "English");
  EXPECT_EQ(p.CurrentLanguage(), "English");
  EXPECT_EQ(p.TimeStamp(), -1);
}

TEST(LanguageTable, AddLanguageRefusesEmptyBaseAndDuplicateNames) {
  TPolyverb p(nullptr);
  ASSERT_TRUE(p.AddLanguage("Polish", nullptr));
  struct Case {
    const char* name;
    bool added;
  } cases[] = {
      {"", false}, {"English", false}, {"Polish", false}, {"polish", true}, {"Greek", true}};
  // Names are compared with regard to case: "polish" is accepted beside "Polish". A refused call
  // uses up no ID, so the two accepted names get 2 and 3.
  for (const Case& c : cases) EXPECT_EQ(p.AddLanguage(c.name, nullptr), c.added) << c.name;
  EXPECT_EQ(LanguageNames(p),
            (std::vector<String>{"English=0", "Polish=1", "polish=2", "Greek=3"}));
}

TEST(LanguageTable, BaseLanguageCannotBeRemoved) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  EXPECT_FALSE(p.DeleteLanguage("English"));
  EXPECT_FALSE(p.DeleteLanguageValues("English"));
  // Position 0 holds the base language's entry. Neither this call nor the clearing after it may
  // remove that entry, while Polish has to go.
  p.FreeItemAt(0);
  p.ClearLanguages();
  EXPECT_EQ(LanguageNames(p), std::vector<String>{"English=0"});
}

TEST(LanguageTable, DeletingALanguageTakesItsValuesButNotDetachedOnes) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  p.AddLanguage("Greek", nullptr);
  AddValue(p, 1, "Label1", "Caption", -1, "Etykieta");
  TLangItem* detached = AddValue(p, 1, "Gone1", "Caption", -1, "Znikniety");
  // The entry keeps the ID of Polish and changes only its kind, so the deletion has to look at the
  // kind as well as the ID.
  detached->Kind = lkDetached;
  AddValue(p, 2, "Label1", "Caption", -1, "Ετικέτα");
  ASSERT_TRUE(p.DeleteLanguage("Polish"));
  EXPECT_EQ(p.FindLanguage("Polish", false), -1);
  int polishValues = 0, detachedLeft = 0;
  for (int i = 0; i < p.ItemCount(); ++i) {
    const TLangItem* item = p.Item(i);
    // DeleteLanguage leaves no null slots behind, unlike DeleteLanguageValues, so the entries can
    // be read here without a null check.
    ASSERT_NE(item, nullptr);
    if (item->ID == 1 && item->Kind == lkValue) ++polishValues;
    if (item->Kind == lkDetached) ++detachedLeft;
  }
  EXPECT_EQ(polishValues, 0);
  EXPECT_EQ(detachedLeft, 1);
  // An ID is in use only while a language entry has it: the detached entry left behind does not
  // hold 1 back, and Greek still has 2.
  EXPECT_EQ(p.NewLanguageID(), 1);
}

TEST(LanguageTable, DeleteLanguageValuesLeavesSlotsForTheCallerToPack) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  AddValue(p, 1, "Label1", "Caption", -1, "a");
  AddValue(p, 1, "Label2", "Caption", -1, "b");
  int before = p.ItemCount();
  ASSERT_TRUE(p.DeleteLanguageValues("Polish"));
  // The table has four entries: two languages and two values. The values are gone but their slots
  // still count, so positions a caller holds stay valid until PackTable brings the count down to
  // 2.
  EXPECT_EQ(p.ItemCount(), before);
  p.PackTable();
  EXPECT_EQ(p.ItemCount(), 2);
}

TEST(LanguageTable, NewLanguageIdIsTheSmallestFreeOne) {
  TPolyverb p(nullptr);
  for (const char* name : {"A", "B", "C"}) p.AddLanguage(name, nullptr);
  // A, B and C got 1, 2 and 3, so this opens a gap at 2 that is filled before 4 is used.
  p.DeleteLanguage("B");
  EXPECT_EQ(p.NewLanguageID(), 2);
  p.AddLanguage("D", nullptr);
  // With true the answer is the ID, with false the position in the table. The two differ here:
  // after the deletion D stands at position 3 but has ID 2.
  EXPECT_EQ(p.FindLanguage("D", true), 2);
}

TEST(LanguageTable, FindLanguageWorksWithoutAParentControl) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  EXPECT_EQ(p.FindLanguage("Polish", true), 1);
  EXPECT_EQ(p.FindLanguage("Polish", false), 1);
  EXPECT_EQ(p.FindLanguage("Klingon", true), -1);
}

TEST(LanguageTable, FindItemMatchesTheWholeIdentity) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  AddValue(p, 1, "Memo1", "Lines", 2, "x");
  // The probe's Text is left unset while the entry holds "x", so the text plays no part in the
  // match. The answer is a position: English is 0, Polish 1, the value 2.
  TLangItem probe;
  probe.Kind = lkValue;
  probe.ID = 1;
  probe.CompName = "Memo1";
  probe.PropName = "Lines";
  probe.Index = 2;
  EXPECT_EQ(p.FindItem(&probe), 2);
  probe.Index = 3;
  EXPECT_EQ(p.FindItem(&probe), -1);
}

TEST(LanguageTable, CopyItemSharesTheIcon) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", new TIcon);
  TLangItem* copy = p.CopyItem(p.Item(1));
  // Compares pointers: the copy refers to the same icon object, so freeing the icon through both
  // entries would free it twice.
  EXPECT_EQ(copy->Icon, p.Item(1)->Icon);
  EXPECT_EQ(copy->Text, "Polish");
  delete copy;  // not FreeItem: the icon belongs to the table's entry
}

TEST(LanguageTable, AValuesTextIsNeverTakenForALanguage) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  AddValue(p, 1, "Label1", "Caption", -1, "Deutsch");
  // The value stands in the table with the text "Deutsch", yet only entries of the language kind
  // are searched. Otherwise AddLanguage would refuse the name as a duplicate.
  EXPECT_EQ(p.FindLanguage("Deutsch", true), -1);
  EXPECT_TRUE(p.AddLanguage("Deutsch", nullptr));
  EXPECT_EQ(p.FindLanguage("Deutsch", true), 2);
}

// What a user string is by a walk over the table: the first value of the
// current language with that name, else the base language's.
String ScannedUserString(const TPolyverb& p, const String& Name) {
  auto first = [&](Integer ID) {
    for (int i = 0; i < p.ItemCount(); ++i)
      if (const TLangItem* item = p.Item(i);
          item && item->Kind == lkValue && item->ID == ID && item->PropName == "#" + Name)
        return String(item->Text);
    return String();
  };
  // FindLanguage answers -1 for a name that is not in the table; the maximum turns that into 0,
  // the base language.
  Integer id = std::max(p.FindLanguage(p.CurrentLanguage(), true), 0);
  String text = first(id);
  // An empty text counts as no text and falls back to the base language. With ID 0 that walk has
  // already been made.
  return text.empty() && id != 0 ? first(0) : text;
}

// The look-up goes through an index; whatever is done to the entries, by
// hand or by the component, without telling the table, it answers as the
// walk does.
TEST(LanguageTable, UserStringsAnswerAsAWalkOverTheTableAfterAnyChange) {
  // The change receives the entries in the order they are added below: e[0] is "other", e[1]
  // "polish", e[2] "gone", e[3] "base". English stays current, so the first #Msg with ID 0
  // answers: "gone" hides "base" until a case renames, moves, detaches or overwrites an entry.
  struct Case {
    const char* what;
    std::function<void(TPolyverb&, std::vector<TLangItem*>&)> change;
    const char* expected;
  } cases[] = {
      {"nothing changed", [](TPolyverb&, std::vector<TLangItem*>&) {}, "gone"},
      {"renamed", [](TPolyverb&, std::vector<TLangItem*>& e) { e[0]->PropName = "#Msg"; },
       "other"},
      {"renamed a letter at a time",
       [](TPolyverb&, std::vector<TLangItem*>& e) { e[0]->PropName[3] = 'g'; }, "other"},
      {"moved to the base language",
       [](TPolyverb&, std::vector<TLangItem*>& e) { e[1]->ID = 0; }, "polish"},
      {"detached by hand",
       [](TPolyverb&, std::vector<TLangItem*>& e) { e[2]->Kind = lkDetached; }, "base"},
      {"detached by the component",
       [](TPolyverb& p, std::vector<TLangItem*>&) { p.CheckValueTargets(); }, "base"},
      {"exchanged",
       [](TPolyverb& p, std::vector<TLangItem*>& e) {
         // Works on the list directly and puts "base" ahead of "gone". The two entries differ in
         // CompName, so FindItem finds the right position for each.
         p.Languages()->Exchange(p.FindItem(e[2]), p.FindItem(e[3]));
       },
       "base"},
      {"copied over",
       [](TPolyverb&, std::vector<TLangItem*>& e) { *e[2] = *e[0]; }, "base"},
  };
  for (const Case& c : cases) {
    TPolyverb p(nullptr);
    // The values below name this component as their owner; without the name, CheckValueTargets
    // would have no match for them either.
    p.SetName("Polyverb1");
    p.AddLanguage("Polish", nullptr);
    std::vector<TLangItem*> entries = {
        AddValue(p, 0, "Polyverb1", "#Msx", -1, "other"),
        AddValue(p, 1, "Polyverb1", "#Msg", -1, "polish"),
        // Belongs to a component that is not there: the component detaches it.
        AddValue(p, 0, "Gone1", "#Msg", -1, "gone"),
        AddValue(p, 0, "Polyverb1", "#Msg", -1, "base"),
    };
    // This look-up has to come before the change, so that there is an index which the change can
    // make out of date.
    ASSERT_EQ(p.GetUserString("Msg"), "gone") << c.what;
    c.change(p, entries);
    EXPECT_EQ(p.GetUserString("Msg"), c.expected) << c.what;
    // "Msx" is asked for as well, because renaming e[0] takes away its only entry: the old name
    // must stop answering too.
    for (const char* name : {"Msg", "Msx"})
      EXPECT_EQ(p.GetUserString(name), ScannedUserString(p, name)) << c.what << ": " << name;
  }
}

// The index keeps copies of the texts: a text changed in place, in any of
// the ways the entries allow, is what the next look-up answers.
TEST(LanguageTable, UserStringsFollowTextsChangedInPlace) {
  struct Case {
    const char* what;
    std::function<void(TLangItem&)> change;
    const char* expected;
  } cases[] = {
      {"assigned", [](TLangItem& e) { e.Text = "new"; }, "new"},
      {"appended to", [](TLangItem& e) { e.Text += "!"; }, "old!"},
      {"a letter changed", [](TLangItem& e) { e.Text[0] = 'c'; }, "cld"},
      {"assigned by the component", [](TLangItem& e) { TPolyverb::AssignText(e.Text, "set"); },
       "set"},
      {"emptied", [](TLangItem& e) { e.Text.clear(); }, "base"},
  };
  for (const Case& c : cases) {
    TPolyverb p(nullptr);
    p.AddLanguage("Polish", nullptr);
    AddValue(p, 0, "Polyverb1", "#Msg", -1, "base");
    TLangItem* polish = AddValue(p, 1, "Polyverb1", "#Msg", -1, "old");
    // Makes the Polish value the one that answers and the base value the fallback, which is what
    // the emptied text must lead to.
    p.SetLanguage("Polish", false);
    ASSERT_EQ(p.GetUserString("Msg"), "old") << c.what;
    c.change(*polish);
    EXPECT_EQ(p.GetUserString("Msg"), c.expected) << c.what;
    EXPECT_EQ(p.GetUserString("Msg"), ScannedUserString(p, "Msg")) << c.what;
  }
}

}  // namespace
