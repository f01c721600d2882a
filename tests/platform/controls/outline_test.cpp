/*
 * Drives a tree outline through its text lines, its item calls and real window messages, and
 * checks the tree, the rows shown, the selection and the events after each step. Each test starts
 * from the same seven items, all collapsed, on a shown form. Items are numbered from 1 in tree
 * order, while rows and the strings of Lines count from 0, so most checks convert between the two.
 * Handlers set before the form is shown append to two logs, which let a test check not only the
 * final state but which events fired and in what order.
 */
#include "platform/controls/outline.h"

#include <gtest/gtest.h>

#include "platform/controls/application.h"
#include "platform/rtl/string_list.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// The tree most tests use, as Lines gives it: tabs and spaces both indent.
//   1 Form1        2 Button1     3 Caption    4 Font.Name
//   5 Label1       6 Caption     7 Polyverb1
const char* const kTree =
    "Form1\n"
    "\tButton1\n"
    "\t\tCaption\n"
    "  Font.Name\n"
    "Label1\n"
    " Caption\n"
    "Polyverb1\n";

class OutlineTest : public testing::Test {
 protected:
  void SetUp() override {
    // The outline is created with the form as owner, so it has no release of its own in TearDown.
    form = new TForm(nullptr);
    form->SetBounds(10, 10, 300, 300);
    outline = new TOutline(form);
    outline->SetName("Outline1");
    outline->SetParent(form);
    outline->SetBounds(0, 0, 200, 200);
    outline->Lines()->SetText(kTree);
    // Logs the selection as the handler sees it, so a click that fired before the selection moved
    // would show the old index.
    outline->OnClick = [this](TObject*) { clicks.push_back(outline->SelectedItem()); };
    // Opening and closing share one log, with a plus or minus before the item's text, so the order
    // between the two kinds of event can be checked.
    outline->OnExpand = [this](TObject*, int Index) { events.push_back("+" + Text(Index)); };
    outline->OnCollapse = [this](TObject*, int Index) { events.push_back("-" + Text(Index)); };
    form->Show();
  }
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  String Text(int Index) { return outline->Items(Index)->Text(); }
  // The texts of the rows shown, top to bottom.
  std::vector<String> Rows() {
    // A negative row marks an item hidden behind a collapsed ancestor. Rows follow tree order, so
    // walking the indexes upward yields the texts from top to bottom.
    std::vector<String> rows;
    for (int i = 1; i <= outline->ItemCount(); ++i)
      if (outline->RowOf(i) >= 0) rows.push_back(Text(i));
    return rows;
  }
  // The default X of 60 lands to the right of the plus box, so the click selects without opening.
  // The assertion ends just this helper when the row is not shown; the calling test runs on.
  void ClickRow(int Row, int X = 60) {
    TRect r = outline->CellRect(0, Row);
    ASSERT_FALSE(IsRectEmpty(&r)) << "row " << Row << " is not shown";
    ClickAt(outline->Handle(), X, (r.top + r.bottom) / 2);
  }

  TForm* form = nullptr;
  TOutline* outline = nullptr;
  std::vector<int> clicks;
  std::vector<String> events;
};

TEST_F(OutlineTest, LinesGiveLevelsParentsAndIndexesInTreeOrder) {
  struct TExpected {
    const char* Text;
    int Level;
    int Parent;  // 0: top level
  };
  const TExpected expected[] = {{"Form1", 1, 0},     {"Button1", 2, 1}, {"Caption", 3, 2},
                                {"Font.Name", 3, 2}, {"Label1", 1, 0},  {"Caption", 2, 5},
                                {"Polyverb1", 1, 0}};
  ASSERT_EQ(outline->ItemCount(), 7);
  for (int i = 1; i <= 7; ++i) {
    // The table counts from 0 and the items from 1.
    const TExpected& e = expected[i - 1];
    TOutlineNode* node = outline->Items(i);
    SCOPED_TRACE(testing::Message() << "item " << i);
    EXPECT_EQ(node->Text(), e.Text);
    EXPECT_EQ(node->Index(), i);
    EXPECT_EQ(node->Level(), e.Level);
    // A top-level node has a null parent, written as 0 in the table.
    EXPECT_EQ(node->Parent() ? node->Parent()->Index() : 0, e.Parent);
  }
  EXPECT_TRUE(outline->Items(2)->HasItems());
  EXPECT_FALSE(outline->Items(7)->HasItems());
  EXPECT_EQ(outline->Items(2)->GetFirstChild(), 3);
  // The argument is the index of the current child, not a position among the children: after item
  // 3 comes 4, and after 4, the last child of Button1, comes -1.
  EXPECT_EQ(outline->Items(2)->GetNextChild(3), 4);
  EXPECT_EQ(outline->Items(2)->GetNextChild(4), -1);
  // Read back, every level is a tab.
  EXPECT_EQ(outline->Lines()->Strings(3), "\t\tFont.Name");
  // String 5 is item 6, whose single leading space in the source comes back as a tab.
  EXPECT_EQ(outline->Lines()->Strings(5), "\tCaption");
  // Valid indexes run from 1 to 7, so both 0 and count plus one must throw.
  EXPECT_THROW(outline->Items(8), EOutlineError);
  EXPECT_THROW(outline->Items(0), EOutlineError);
}

TEST_F(OutlineTest, ALineDeeperThanOneBelowThePreviousIsItsChild) {
  // Three tabs would mean level 4, but the line before is at level 1, so the level is cut to 2 and
  // no level is skipped.
  outline->Lines()->SetText("Top\n\t\t\tDeep\n");
  EXPECT_EQ(outline->Items(2)->Level(), 2);
  EXPECT_EQ(outline->Items(2)->Parent(), outline->Items(1));
}

TEST_F(OutlineTest, FullPathJoinsTheTextsWithTheSeparatorAndGetTextItemFindsIt) {
  struct TCase {
    const char* Separator;
    int Index;
    const char* Path;
  };
  for (const TCase& c : {TCase{"\\", 4, "Form1\\Button1\\Font.Name"},
                         TCase{"/", 6, "Label1/Caption"}, TCase{"/", 7, "Polyverb1"}}) {
    SCOPED_TRACE(c.Path);
    // The separator must be set before either call, since one builds the path with it and the
    // other splits or matches by it.
    outline->SetItemSeparator(c.Separator);
    EXPECT_EQ(outline->Items(c.Index)->FullPath(), c.Path);
    EXPECT_EQ(outline->GetTextItem(c.Path), c.Index);
  }
  // Both texts exist, but Button1 lies under Form1, so the path matches nothing and the answer is
  // 0.
  EXPECT_EQ(outline->GetTextItem("Label1/Button1"), 0);
  // A child's text alone is no path.
  EXPECT_EQ(outline->GetTextItem("Button1"), 0);
}

TEST_F(OutlineTest, CollapsedItemsHideTheirChildrenFromTheRows) {
  EXPECT_EQ(Rows(), (std::vector<String>{"Form1", "Label1", "Polyverb1"}));
  EXPECT_FALSE(outline->Items(2)->IsVisible());

  // Opens one level: Button1 appears, its own children stay hidden because it is still collapsed.
  outline->Items(1)->Expand();
  EXPECT_EQ(Rows(), (std::vector<String>{"Form1", "Button1", "Label1", "Polyverb1"}));
  EXPECT_TRUE(outline->Items(2)->IsVisible());
  EXPECT_FALSE(outline->Items(3)->IsVisible());

  // Form1 is already open, so this adds just +Button1 to the log. The rows are then Form1,
  // Button1, Caption, Font.Name and Label1, which puts item 4 on row 3 and item 5 on row 4.
  outline->Items(1)->FullExpand();
  EXPECT_EQ(outline->RowOf(4), 3);
  EXPECT_EQ(outline->RowOf(5), 4);

  outline->Items(1)->Collapse();
  EXPECT_EQ(Rows(), (std::vector<String>{"Form1", "Label1", "Polyverb1"}));
  // Children keep their own state behind a collapsed parent.
  EXPECT_TRUE(outline->Items(2)->Expanded());

  // Button1 was left open behind Form1, so this reports +Form1 and +Label1 and no second +Button1.
  outline->FullExpand();
  EXPECT_EQ(Rows().size(), 7u);
  EXPECT_EQ(outline->RowCount(), 7);
  outline->FullCollapse();
  EXPECT_EQ(outline->RowCount(), 3);
  // Items without children have nothing to open and report nothing.
  EXPECT_EQ(events, (std::vector<String>{"+Form1", "+Button1", "-Form1", "+Form1", "+Label1",
                                         "-Form1", "-Button1", "-Label1"}));
}

TEST_F(OutlineTest, SelectedItemSelectsAsAClickDoes) {
  EXPECT_EQ(outline->SelectedItem(), 0);
  outline->SetSelectedItem(5);
  EXPECT_EQ(outline->SelectedItem(), 5);
  // With Form1 collapsed, Label1 is the second row although it is item 5.
  EXPECT_EQ(outline->Row(), 1);
  EXPECT_EQ(clicks, std::vector<int>{5});
  // Selecting the item already selected must not fire OnClick again.
  outline->SetSelectedItem(5);
  EXPECT_EQ(clicks.size(), 1u);

  // A hidden item is brought into view.
  outline->SetSelectedItem(3);
  EXPECT_TRUE(outline->Items(3)->IsVisible());
  // Both ancestors had to open, the outer one first, which puts Form1, Button1 and Caption on rows
  // 0, 1 and 2.
  EXPECT_EQ(outline->Row(), 2);
  EXPECT_EQ(events, (std::vector<String>{"+Form1", "+Button1"}));

  // Collapsing over the selection selects the item collapsed.
  outline->Items(1)->Collapse();
  EXPECT_EQ(outline->SelectedItem(), 1);
  EXPECT_EQ(outline->Row(), 0);

  // Zero is accepted here and clears the selection, unlike Items, which throws for it.
  outline->SetSelectedItem(0);
  EXPECT_EQ(outline->SelectedItem(), 0);
}

TEST_F(OutlineTest, ClickingARowSelectsItsItemAndTheBoxOpensIt) {
  ClickRow(1);
  EXPECT_EQ(outline->SelectedItem(), 5);
  EXPECT_EQ(clicks, std::vector<int>{5});
  // A click on the text selects but leaves the item closed, even though Label1 has a child.
  EXPECT_FALSE(outline->Items(5)->Expanded());

  TRect cell = outline->CellRect(0, 0);
  ClickAt(outline->Handle(), cell.left + 8, (cell.top + cell.bottom) / 2);  // the plus box
  // The box both opens the item and moves the selection to it from Label1.
  EXPECT_EQ(outline->SelectedItem(), 1);
  EXPECT_TRUE(outline->Items(1)->Expanded());
  EXPECT_EQ(Rows()[1], "Button1");
}

TEST_F(OutlineTest, DoubleClickTogglesTheSelectedItemThenFiresOnDblClick) {
  std::vector<bool> expandedInHandler;
  outline->OnDblClick = [&](TObject*) {
    // Reads the state inside the handler, which proves that the toggle comes before the event.
    expandedInHandler.push_back(outline->Items(outline->SelectedItem())->Expanded());
  };
  TRect row = outline->CellRect(0, 0);
  HWND wnd = outline->Handle();
  LPARAM at = MAKELPARAM(60, static_cast<WORD>(row.top + 4));
  // Each pass sends the four messages of a real double click. The first press selects item 1 and
  // the double-click message toggles it, so the first pass opens it and the second closes it.
  for (bool expanded : {true, false}) {
    SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(wnd, WM_LBUTTONUP, 0, at);
    SendMessage(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessage(wnd, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(outline->Items(1)->Expanded(), expanded);
  }
  EXPECT_EQ(expandedInHandler, (std::vector<bool>{true, false}));

  // A leaf has nothing to toggle; the event still fires.
  outline->SetSelectedItem(7);
  // Form1 is closed again by now, so item 7 sits on row 2 and the position has to be worked out
  // anew.
  row = outline->CellRect(0, outline->RowOf(7));
  at = MAKELPARAM(60, static_cast<WORD>(row.top + 4));
  SendMessage(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_EQ(expandedInHandler.size(), 3u);
  EXPECT_FALSE(outline->Items(7)->Expanded());
}

TEST_F(OutlineTest, DataStaysWithItsItemWhenOthersComeAndGo) {
  // The addresses of these locals serve as distinct data values; their contents are never read.
  int a = 0, b = 0, c = 0;
  outline->Clear();
  int top = outline->AddObject(0, "Top", &a);
  int second = outline->AddChildObject(top, "Second", &b);
  // The new item takes index 2 and pushes Second to 3, so the value kept in second is out of date
  // from here on.
  int first = outline->InsertObject(second, "First", &c);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(outline->Items(3)->Text(), "Second");
  EXPECT_EQ(outline->Items(1)->Data(), &a);
  EXPECT_EQ(outline->Items(2)->Data(), &c);
  EXPECT_EQ(outline->Items(3)->Data(), &b);
  EXPECT_EQ(outline->GetDataItem(&b), 3);
  // String 2 is item 3. The cast goes through void* because an int pointer cannot be converted to
  // an object pointer by one static_cast.
  EXPECT_EQ(outline->Lines()->Objects(2), static_cast<TObject*>(static_cast<void*>(&b)));

  outline->Delete(2);
  EXPECT_EQ(outline->ItemCount(), 2);
  EXPECT_EQ(outline->Items(2)->Data(), &b);
  // A Lines edit that moves an item to another level rebuilds the tree with its data.
  outline->Lines()->Put(1, "Sibling");
  // The replacing line has no tab, so the former child of Top is now at its level.
  EXPECT_EQ(outline->Items(2)->Level(), 1);
  EXPECT_EQ(outline->Items(2)->Data(), &b);
}

TEST_F(OutlineTest, AddAndInsertPlaceItemsAmongTheirSiblings) {
  int added = outline->Add(2, "Edit1");  // a sibling of Button1
  // The item goes behind the last child of Form1, and items 3 and 4 lie under Button1, so the
  // first free index is 5.
  EXPECT_EQ(added, 5);
  EXPECT_EQ(outline->Items(5)->Parent(), outline->Items(1));
  int child = outline->AddChild(0, "Timer1");
  // Parent 0 means the top level; with eight items present the new one is the ninth.
  EXPECT_EQ(child, 9);
  int before = outline->Insert(1, "Form0");
  EXPECT_EQ(before, 1);
  EXPECT_EQ(outline->Items(2)->Text(), "Form1");
  outline->Delete(2);  // Form1 and everything under it
  // Ten items less Form1, Button1, Caption, Font.Name and Edit1 leave five.
  EXPECT_EQ(outline->ItemCount(), 5);
  EXPECT_EQ(outline->Lines()->Text(), "Form0\nLabel1\n\tCaption\nPolyverb1\nTimer1\n");
}

TEST_F(OutlineTest, DeletingTheSelectedItemLeavesNoneSelected) {
  outline->SetSelectedItem(3);
  outline->Delete(2);
  EXPECT_EQ(outline->SelectedItem(), 0);
  // Items 2 to 4 went together, so Polyverb1 moved from 7 to 4 and its old index would now be out
  // of range.
  outline->SetSelectedItem(4);
  EXPECT_EQ(outline->Items(4)->Text(), "Polyverb1");
  outline->Clear();
  EXPECT_EQ(outline->ItemCount(), 0);
  EXPECT_EQ(outline->SelectedItem(), 0);
}

TEST_F(OutlineTest, KeysMoveTheSelectionAndOpenAndCloseItems) {
  struct TStep {
    int Key;
    int Selected;
    bool FormExpanded;
  };
  // Right opens a closed item, and on an open one moves to its first child. Left goes from the
  // closed Button1 to its parent and then closes that. Down from Button1 reaches item 5 because
  // items 3 and 4 are hidden.
  const TStep steps[] = {
      {VK_DOWN, 1, false},  // nothing selected: the first row
      {VK_RIGHT, 1, true}, {VK_RIGHT, 2, true}, {VK_DOWN, 5, true}, {VK_UP, 2, true},
      {VK_LEFT, 1, true},  {VK_LEFT, 1, false}, {VK_END, 7, false}, {VK_HOME, 1, false},
  };
  outline->SetFocus();
  for (const TStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.Key);
    PressKey(outline->Handle(), step.Key);
    EXPECT_EQ(outline->SelectedItem(), step.Selected);
    EXPECT_EQ(outline->Items(1)->Expanded(), step.FormExpanded);
  }
  // Home left Form1 selected, so the star opens it with everything below, and minus and plus then
  // act on Form1 alone.
  TypeText(outline->Handle(), "*");
  EXPECT_TRUE(outline->Items(2)->Expanded());
  TypeText(outline->Handle(), "-");
  EXPECT_FALSE(outline->Items(1)->Expanded());
  TypeText(outline->Handle(), "+");
  EXPECT_TRUE(outline->Items(1)->Expanded());
}

TEST_F(OutlineTest, BeginUpdateDefersTheRowsUntilTheLastEndUpdate) {
  outline->BeginUpdate();
  outline->BeginUpdate();
  outline->Items(1)->Expand();
  outline->EndUpdate();
  // Form1 is open already, but one of the two updates is still pending, so the count stays at the
  // three old rows until the outer EndUpdate.
  EXPECT_EQ(outline->RowCount(), 3);
  outline->EndUpdate();
  EXPECT_EQ(outline->RowCount(), 4);
}

TEST_F(OutlineTest, PaintingShowsTheRowsTextsIndentedByLevel) {
  outline->FullExpand();
  outline->SetSelectedItem(3);
  TDrawLog log = RecordPainting(outline->Handle());
  std::vector<std::pair<String, int>> texts;  // text and x
  for (const TDrawRecord& r : log) {
    // The prefix is eight characters long, so the number read from offset 8 is the first argument,
    // x; std::stoi stops at the comma behind it.
    if (r.Call.rfind("TextOut(", 0) != 0) continue;
    size_t quote = r.Call.find('\'');
    String text = r.Call.substr(quote + 1, r.Call.find('\'', quote + 1) - quote - 1);
    texts.emplace_back(text, std::stoi(r.Call.substr(8)));
  }
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0].first, "Form1");
  EXPECT_EQ(texts[2].first, "Caption");
  // Items 1, 2 and 3 are at levels 1, 2 and 3, so equal differences mean a fixed indent per level.
  EXPECT_EQ(texts[1].second - texts[0].second, texts[2].second - texts[1].second);
  EXPECT_GT(texts[1].second, texts[0].second);
  EXPECT_EQ(texts[4].second, texts[0].second);
  // The selected item is drawn in the highlight colours.
  EXPECT_EQ(log[0].Call.find("FillRect"), 0u);
  bool highlighted = false;
  for (const TDrawRecord& r : log)
    if (r.Call.find("'Caption'") != String::npos &&
        r.TextColor == static_cast<COLORREF>(ColorToRGB(clHighlightText)))
      highlighted = true;
  EXPECT_TRUE(highlighted);
}

TEST_F(OutlineTest, ItemHeightIsTheRowHeight) {
  outline->SetItemHeight(14);
  // The difference of two tops is compared, so the place where the first row starts does not
  // matter.
  EXPECT_EQ(outline->CellRect(0, 1).top - outline->CellRect(0, 0).top, 14);
}

}  // namespace
