#include <gtest/gtest.h>

#include "platform/graphics/icon.h"
#include "polyverb_test_support.h"

namespace {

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
  for (const Case& c : cases) EXPECT_EQ(p.AddLanguage(c.name, nullptr), c.added) << c.name;
  EXPECT_EQ(LanguageNames(p),
            (std::vector<String>{"English=0", "Polish=1", "polish=2", "Greek=3"}));
}

TEST(LanguageTable, BaseLanguageCannotBeRemoved) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  EXPECT_FALSE(p.DeleteLanguage("English"));
  EXPECT_FALSE(p.DeleteLanguageValues("English"));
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
  detached->Kind = lkDetached;
  AddValue(p, 2, "Label1", "Caption", -1, "Ετικέτα");
  ASSERT_TRUE(p.DeleteLanguage("Polish"));
  EXPECT_EQ(p.FindLanguage("Polish", false), -1);
  int polishValues = 0, detachedLeft = 0;
  for (int i = 0; i < p.ItemCount(); ++i) {
    const TLangItem* item = p.Item(i);
    ASSERT_NE(item, nullptr);
    if (item->ID == 1 && item->Kind == lkValue) ++polishValues;
    if (item->Kind == lkDetached) ++detachedLeft;
  }
  EXPECT_EQ(polishValues, 0);
  EXPECT_EQ(detachedLeft, 1);
  EXPECT_EQ(p.NewLanguageID(), 1);
}

TEST(LanguageTable, DeleteLanguageValuesLeavesSlotsForTheCallerToPack) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  AddValue(p, 1, "Label1", "Caption", -1, "a");
  AddValue(p, 1, "Label2", "Caption", -1, "b");
  int before = p.ItemCount();
  ASSERT_TRUE(p.DeleteLanguageValues("Polish"));
  EXPECT_EQ(p.ItemCount(), before);
  p.PackTable();
  EXPECT_EQ(p.ItemCount(), 2);
}

TEST(LanguageTable, NewLanguageIdIsTheSmallestFreeOne) {
  TPolyverb p(nullptr);
  for (const char* name : {"A", "B", "C"}) p.AddLanguage(name, nullptr);
  p.DeleteLanguage("B");
  EXPECT_EQ(p.NewLanguageID(), 2);
  p.AddLanguage("D", nullptr);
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
  EXPECT_EQ(copy->Icon, p.Item(1)->Icon);
  EXPECT_EQ(copy->Text, "Polish");
  delete copy;  // not FreeItem: the icon belongs to the table's entry
}

}  // namespace
