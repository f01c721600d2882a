// The pieces list boxes and combo boxes share: the items without a window,
// the viewport that places rows of different heights, and the combo box's
// dropped list being a list box of the combo box's own items.

#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/item_list.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_viewport.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// Each text goes in at Count(), which is one past the last item, so the list keeps the order in
// which the texts are written.
TItemList ListOf(std::initializer_list<const char*> Texts) {
  TItemList items;
  for (const char* text : Texts) items.Insert(items.Count(), text, 0);
  return items;
}

std::vector<String> TextsOf(const TItemList& Items) {
  std::vector<String> texts;
  for (const auto& item : Items) texts.push_back(item.Text);
  return texts;
}

// ---- The items ---------------------------------------------------------------------------------

struct TFindCase {
  // Start is the item before the first one examined: -1 begins at item 0. The search wraps past
  // the end and looks at Start itself last. A Found of -1 means that nothing matches.
  const char* Text;
  int Start;
  bool Exact;
  int Found;
};

TEST(ItemList, FindsAfterTheStartWrappingAroundAndIgnoringLetterCase) {
  TItemList items = ListOf({"apple", "Banana", "avocado", "cherry"});
  // From 0, "a" passes Banana and finds avocado at 2; from 2 it passes cherry and wraps to apple
  // at 0. "cherry" from 3 comes all the way round to its own start. The empty prefix matches
  // whatever comes next, so from 1 it gives 2.
  const TFindCase cases[] = {
      {"a", -1, false, 0},    {"a", 0, false, 2},        {"a", 2, false, 0},
      {"BAN", -1, false, 1},  {"banana", 3, true, 1},    {"ban", -1, true, -1},
      {"cherry", 3, true, 3}, {"durian", -1, false, -1}, {"", 1, false, 2},
  };
  for (const TFindCase& c : cases)
    EXPECT_EQ(items.Find(c.Text, c.Start, c.Exact), c.Found)
        << '"' << c.Text << "\" from " << c.Start << (c.Exact ? " exact" : " prefix");
  EXPECT_EQ(TItemList().Find("a", -1, false), -1);
}

TEST(ItemList, SortingKeepsEqualTextsInOrderAndTellsWhereEachItemWent) {
  TItemList items = ListOf({"pear", "Apple", "fig", "apple"});
  items[0].Data = 10;
  items[3].Data = 40;
  // The result is indexed by old place and holds the new one: pear goes from 0 to 3, Apple from 1
  // to 0, fig stays at 2 and apple goes from 3 to 1. A holder of item indices can use it to follow
  // its items.
  std::vector<int> placeOf = items.Sort();
  EXPECT_EQ(TextsOf(items), (std::vector<String>{"Apple", "apple", "fig", "pear"}));
  EXPECT_EQ(placeOf, (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(items[3].Data, 10);
  EXPECT_EQ(items[1].Data, 40);
  // The place is where an insertion keeps the order: past both apples for an equal text, 0 for "a"
  // because a prefix sorts before the longer text, and the item count for a text after the rest.
  EXPECT_EQ(items.SortedPlace("APPLE"), 2) << "after its equals";
  EXPECT_EQ(items.SortedPlace("a"), 0);
  EXPECT_EQ(items.SortedPlace("zebra"), 4);
}

TEST(ItemList, KeptIndicesFollowInsertionsAndDeletions) {
  int kept = 2;
  // An insertion behind the kept item leaves the index alone, while one at the same index pushes
  // the item down by one.
  FollowInsertion(kept, 3);
  EXPECT_EQ(kept, 2);
  FollowInsertion(kept, 2);
  EXPECT_EQ(kept, 3);
  FollowDeletion(kept, 0);
  EXPECT_EQ(kept, 2);
  // Deleting the kept item itself gives -1 instead of passing the index on to a neighbour.
  FollowDeletion(kept, 2);
  EXPECT_EQ(kept, -1);
  FollowDeletion(kept, 0);
  EXPECT_EQ(kept, -1) << "no item stays no item";
}

// ---- The viewport ------------------------------------------------------------------------------

// Rows 10, 20, 30, ... pixels high in a 100-pixel area: 10+20+30+40 fill it.
class ViewportTest : public testing::Test {
 protected:
  // The viewport asks for the area and the row count through callbacks, so a test can change these
  // members and the view follows. They stand before view because members are initialised in the
  // order of declaration.
  TRect inner = Rect(0, 0, 120, 100);
  int count = 6;
  TListViewport view{[this] { return inner; }, [this] { return count; },
                     [](int Index) { return 10 * (Index + 1); }};
};

TEST_F(ViewportTest, RowsOfDifferentHeightsArePlacedAndHitTested) {
  // The six rows are 210 pixels high together, more than the 100 of the area.
  ASSERT_TRUE(view.NeedsBar());
  TRect area = view.ItemsArea();
  EXPECT_EQ(area.right, 120 - ScrollBarThickness());
  // Rows 0 and 1 take 10 + 20 pixels, so row 2 covers 30 up to but not including 60; that is why y
  // 29 still hits row 1.
  EXPECT_EQ(view.ItemRect(2), Rect(0, 30, area.right, 60));
  EXPECT_EQ(view.ItemAt(Point(5, 29), true), 1);
  EXPECT_EQ(view.ItemAt(Point(5, 30), true), 2);
  EXPECT_EQ(view.ItemAt(Point(area.right, 30), true), -1) << "on the scroll bar";
  EXPECT_EQ(view.VisibleCount(), 4);
  EXPECT_EQ(view.LastTop(), 5)
      << "the last row (60) fits alone; with the one before (50) it would not";
}

TEST_F(ViewportTest, TheTopMovesOnlyAsFarAsTheLastRowsFill) {
  // SetTop tells whether the top moved: 0 was the top already, and 99 is cut back to the last top,
  // 5.
  EXPECT_FALSE(view.SetTop(0));
  EXPECT_TRUE(view.SetTop(99));
  EXPECT_EQ(view.Top(), view.LastTop());
  EXPECT_EQ(view.RowTop(0), -150) << "rows above the top lie above the area";
  EXPECT_TRUE(view.SetTop(view.TopShowing(1)));
  EXPECT_EQ(view.Top(), 1);
  // With row 1 on top, row 3 already shows whole and the top stays. Row 4 needs 50 pixels: with
  // row 3 that is 90, with row 2 as well 120, so the top becomes 3.
  EXPECT_EQ(view.TopShowing(3), 1) << "rows 2 to 4 (20 + 30 + 40) show whole";
  EXPECT_EQ(view.TopShowing(4), 3);
  TRect above = view.ItemRect(0);
  EXPECT_TRUE(IsRectEmpty(&above));
}

TEST_F(ViewportTest, FewRowsNeedNoBar) {
  count = 3;
  EXPECT_FALSE(view.NeedsBar());
  EXPECT_EQ(view.ItemsArea(), inner);
  // The last argument chooses the answer for a point that hits no row: true gives -1, false gives
  // the count, which here is 3 because the rows end at 60.
  EXPECT_EQ(view.ItemAt(Point(5, 90), false), 3) << "below the last row: the count";
  EXPECT_EQ(view.ItemAt(Point(5, 90), true), -1);
  EXPECT_FALSE(view.BarMouse(WM_LBUTTONDOWN, Point(115, 5), true, nullptr));
}

// ---- The dropped list
// ----------------------------------------------------------------------------

TEST(ComboDropList, TheDroppedListIsAListBoxOfTheComboBoxsOwnItems) {
  auto* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBounds(100, 100, 300, 200);
  form->Show();
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetStyle(csDropDownList);
  combo->Items()->Add("one");
  combo->Items()->Add("two");
  combo->SetItemIndex(1);
  combo->SetDroppedDown(true);
  // The cast yields null unless the dropped window belongs to a list box control, so the assertion
  // checks the kind of control as well as its existence.
  auto* list = dynamic_cast<TCustomListBox*>(FindControl(combo->ListHandle()));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items()->Count(), 2);
  EXPECT_EQ(list->ItemIndex(), 1) << "the chosen item is highlighted";
  // The insertion goes through the combo box but is read back through the list, and it lands
  // before the chosen item, which moves from 1 to 2.
  combo->Items()->Insert(0, "zero");
  EXPECT_EQ(list->Items()->Strings(0), "zero") << "one set of items";
  EXPECT_EQ(list->ItemIndex(), 2) << "the highlight follows its item";
  EXPECT_EQ(list->Owner(), nullptr);
  combo->SetDroppedDown(false);
  EXPECT_EQ(combo->ListHandle(), nullptr);
  form->Free();
  DestroyAllWindows();
}

}  // namespace
