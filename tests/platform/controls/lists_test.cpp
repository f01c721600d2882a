// List boxes and tab sets driven as a person drives them, the scroll bar
// they and the memo share, and a form file holding one of each of the
// text and list controls.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/memo.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/tab_set.h"
#include "platform/graphics/recording_dc.h"
#include "platform/rtl/form_file.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

class ListsTest : public testing::Test {
 protected:
  void SetUp() override {
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetCaption("Lists");
    form->SetBounds(0, 0, 420, 320);
    form->Show();
    // The earlier window procedure is copied into the lambda because it is called long after SetUp
    // has returned. Passing each message on keeps the form's normal handling, which the controls'
    // events may depend on.
    TWndMethod previous = form->WindowProc;
    form->WindowProc = [this, previous](TMessage& M) {
      // A control puts its window handle in LParam and its notification code in the high word of
      // WParam. Menu commands have a zero LParam and are left out.
      if (M.Msg == WM_COMMAND && M.LParam != 0) notifications.push_back(HIWORD(M.WParam));
      previous(M);
    };
  }
  // The form owns the controls the tests create, so freeing it frees them too; no test deletes a
  // list or a tab set itself.
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // The handlers are attached after the items are added and the notifications are cleared last, so
  // a test counts from zero whatever filling the list caused.
  TListBox* AddList(std::initializer_list<const char*> Items, int Height = 100) {
    auto* list = new TListBox(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 150, Height);
    for (const char* item : Items) list->Items()->Add(item);
    list->OnClick = [this](TObject*) { ++clicks; };
    list->OnDblClick = [this](TObject*) { ++doubleClicks; };
    notifications.clear();
    return list;
  }
  // The click goes to the middle of the item's rectangle, which is empty for an item scrolled out
  // of view. The assertion leaves this helper but not the calling test, which goes on to its own
  // checks.
  void ClickItem(TListBox* List, int Index, TKeyModifiers Modifiers = {}) {
    TRect r = List->ItemRect(Index);
    ASSERT_FALSE(IsRectEmpty(&r)) << "item " << Index << " is not shown";
    ClickAt(List->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2, Modifiers);
  }
  // The count covers the whole form since the last clearing, not one particular list.
  int Notified(WORD Code) {
    return static_cast<int>(std::count(notifications.begin(), notifications.end(), Code));
  }
  // Each item is asked in turn, so the result reflects the list's own selection state and not the
  // order of the clicks.
  static std::set<int> SelectedOf(TListBox* List) {
    std::set<int> selected;
    for (int i = 0; i < List->Items()->Count(); ++i)
      if (List->Selected(i)) selected.insert(i);
    return selected;
  }

  TForm* form = nullptr;
  int clicks = 0;
  int doubleClicks = 0;
  std::vector<WORD> notifications;
};

// ---- List box selection -----------------------------------------------------------------

TEST_F(ListsTest, AClickSelectsOneItemAndReportsItOnce) {
  TListBox* list = AddList({"red", "green", "blue"});
  ClickItem(list, 1);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(Notified(LBN_SELCHANGE), 1);
  EXPECT_EQ(clicks, 1);
  ClickItem(list, 2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_FALSE(list->Selected(1));
  // Clicking the selected item again still reports the click.
  ClickItem(list, 2);
  // The three clicks went to items 1, 2 and 2 again, so OnClick counts clicks on items, not
  // changes of the selection.
  EXPECT_EQ(clicks, 3);
  // Below the last item there is nothing to click.
  ClickAt(list->Handle(), 20, 90);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(clicks, 3);
}

struct TClickStep {
  int Index;
  bool Shift, Ctrl;
};

struct TMultiCase {
  const char* Name;
  // When false, a plain click toggles its item and leaves the others as they are; when true, it
  // replaces the selection unless Shift or Ctrl is held.
  bool Extended;
  std::vector<TClickStep> Clicks;
  std::set<int> Selected;
  // The test compares the OnClick count with this number too, so each notification must come with
  // one call of the handler.
  int Changes;  // LBN_SELCHANGE notifications
};
// Failure messages name the case.
void PrintTo(const TMultiCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would bring in
// testing::Test a second time.
class ListMultiSelectTest : public ListsTest, public testing::WithParamInterface<TMultiCase> {};

TEST_P(ListMultiSelectTest, ClicksWithShiftAndCtrlSelectAsInFileLists) {
  const TMultiCase& c = GetParam();
  TListBox* list = AddList({"a", "b", "c", "d", "e"});
  // Changing the selection mode recreates the window, so it is done before the clicks, and
  // ClickItem asks for the handle afresh each time.
  list->SetMultiSelect(true);
  list->SetExtendedSelect(c.Extended);
  for (const TClickStep& step : c.Clicks)
    ClickItem(list, step.Index, {step.Shift, step.Ctrl, false});
  EXPECT_EQ(SelectedOf(list), c.Selected);
  EXPECT_EQ(list->SelCount(), static_cast<int>(c.Selected.size()));
  EXPECT_EQ(list->ItemIndex(), c.Clicks.back().Index) << "the focus follows the last click";
  EXPECT_EQ(Notified(LBN_SELCHANGE), c.Changes);
  EXPECT_EQ(clicks, c.Changes);
}

// Ranges run from an anchor that Shift does not move: after a click on 4, Shift at 2 selects 2 to
// 4 and Shift at 0 selects 0 to 4; a moved anchor would give 0 to 2. Ctrl does move it: after Ctrl
// at 2, Ctrl+Shift at 4 adds 2 to 4 and keeps 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListMultiSelectTest,
    testing::Values(
        TMultiCase{"PlainClicksSelectOne", true, {{0, false, false}, {2, false, false}}, {2}, 2},
        TMultiCase{"CtrlAdds", true, {{1, false, false}, {3, false, true}}, {1, 3}, 2},
        TMultiCase{"CtrlTogglesOff",
                   true,
                   {{1, false, false}, {3, false, true}, {1, false, true}},
                   {3},
                   3},
        TMultiCase{"ShiftSelectsARange", true, {{1, false, false}, {3, true, false}}, {1, 2, 3}, 2},
        TMultiCase{"ShiftRangeReplacesTheOldOne",
                   true,
                   {{4, false, false}, {2, true, false}, {0, true, false}},
                   {0, 1, 2, 3, 4},
                   3},
        TMultiCase{"CtrlShiftAddsARange",
                   true,
                   {{0, false, false}, {2, false, true}, {4, true, true}},
                   {0, 2, 3, 4},
                   3},
        TMultiCase{"SimpleClicksToggle",
                   false,
                   {{1, false, false}, {3, false, false}, {1, false, false}},
                   {3},
                   3}),
    [](const testing::TestParamInfo<TMultiCase>& info) { return info.param.Name; });

TEST_F(ListsTest, SelectingFromTheProgramReportsNothing) {
  TListBox* list = AddList({"a", "b", "c"});
  list->SetItemIndex(2);
  // As in Windows, a selection made by message or by property sends no LBN_SELCHANGE; a handler
  // that sets the selection would otherwise set itself off.
  SendMessage(list->Handle(), LB_SETCURSEL, 1, 0);
  EXPECT_EQ(list->ItemIndex(), 1);
  list->SetMultiSelect(true);
  list->SetSelected(0, true);
  // LB_SETSEL takes the flag in WParam and the index in LParam. Item 1 is still selected from the
  // single selection, so with 0 and 2 all three are.
  SendMessage(list->Handle(), LB_SETSEL, TRUE, 2);
  EXPECT_EQ(SelectedOf(list), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(Notified(LBN_SELCHANGE), 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ListsTest, DoubleClickReportsLbnDblClkOnce) {
  TListBox* list = AddList({"a", "b", "c", "d", "e", "f", "g", "h"});
  DoubleClick(list->Handle());
  // The double click is expected at the middle of the 150 by 100 list. Asking the list which item
  // lies there keeps the test free of the font's row height.
  int centre = list->ItemAtPos(Point(75, 50), true);
  EXPECT_EQ(list->ItemIndex(), centre);
  EXPECT_EQ(Notified(LBN_DBLCLK), 1);
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ListsTest, ArrowKeysMoveTheSelectionAndShiftExtendsIt) {
  TListBox* list = AddList({"a", "b", "c", "d"});
  // With nothing selected yet, Down goes to the first item instead of skipping it.
  PressKey(list->Handle(), VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 0);
  PressKey(list->Handle(), VK_END);
  EXPECT_EQ(list->ItemIndex(), 3);
  PressKey(list->Handle(), VK_END);
  EXPECT_EQ(Notified(LBN_SELCHANGE), 2) << "no change, no report";
  // The search starts after the current item, 3, and wraps round to "b" at 1.
  PressKey(list->Handle(), 'B');
  EXPECT_EQ(list->ItemIndex(), 1) << "typing a letter finds the item";

  list->SetMultiSelect(true);
  // In a multiple selection the focused item and the selected state are set apart, so both are
  // given here. Item 1 is then the anchor, and two steps with Shift extend the range to 3.
  list->SetItemIndex(1);
  list->SetSelected(1, true);
  PressKey(list->Handle(), VK_DOWN, {true, false, false});
  PressKey(list->Handle(), VK_DOWN, {true, false, false});
  EXPECT_EQ(SelectedOf(list), (std::set<int>{1, 2, 3}));
}

TEST_F(ListsTest, DisabledListIgnoresTheMouse) {
  TListBox* list = AddList({"a", "b"});
  list->SetItemIndex(0);
  // The rectangle is taken while the list is still enabled. The messages are sent straight to the
  // window, and SendMessage delivers them to a disabled window too, so the list itself has to
  // ignore them.
  TRect r = list->ItemRect(1);
  list->SetEnabled(false);
  SendMessage(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 2));
  SendMessage(list->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(r.left + 5, r.top + 2));
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(Notified(LBN_SELCHANGE), 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ListsTest, SortedKeepsTheOrderAndTheSelectedItem) {
  TListBox* list = AddList({"pear", "Apple", "fig"});
  list->SetItemIndex(0);
  HWND before = list->Handle();
  list->SetSorted(true);
  EXPECT_NE(list->Handle(), before) << "a new window with LBS_SORT";
  EXPECT_EQ(list->Items()->CommaText(), "Apple,fig,pear");
  // The selection follows the text and not the index: pear was item 0 and is item 2 after sorting.
  EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "pear");
  // In a sorted list the message returns the place found for the text: banana goes between Apple
  // and fig, at 1. That makes four items, so zebra is added at 4.
  EXPECT_EQ(SendMessage(list->Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("banana")), 1);
  EXPECT_EQ(list->Items()->Add("zebra"), 4);
  EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "pear");
}

TEST_F(ListsTest, ChangingMultiSelectRecreatesTheWindowAndKeepsTheItems) {
  TListBox* list = AddList({"a", "b", "c"});
  // The list is freed in TearDown, after this object has gone out of scope, so the test relies on
  // the list keeping the pointer without owning the object.
  TObject marker;
  list->Items()->PutObject(2, &marker);
  list->SetItemIndex(2);
  list->SetMultiSelect(true);
  EXPECT_EQ(list->Items()->CommaText(), "a,b,c");
  EXPECT_EQ(SelectedOf(list), (std::set<int>{2}));
  EXPECT_EQ(list->Items()->Objects(2), &marker);
  // The object of an item and its window item data are one value, so code using messages and code
  // using Items see the same pointer, also in the recreated window.
  EXPECT_EQ(SendMessage(list->Handle(), LB_GETITEMDATA, 2, 0), reinterpret_cast<LRESULT>(&marker));
  // The test sets MultiSelect alone; the extended style comes from the default of ExtendedSelect.
  EXPECT_TRUE(GetWindowLong(list->Handle(), GWL_STYLE) & LBS_EXTENDEDSEL);
}

TEST_F(ListsTest, ListMessagesAnswerAsDialogCodeExpects) {
  TListBox* list = AddList({});
  HWND h = list->Handle();
  // LPARAM carries a text to read, a buffer to fill or, for a null pointer, zero, so one helper
  // serves all these messages.
  auto send = [&](UINT Msg, WPARAM W, const char* Text) {
    return SendMessage(h, Msg, W, reinterpret_cast<LPARAM>(Text));
  };
  EXPECT_EQ(send(LB_ADDSTRING, 0, "one"), 0);
  EXPECT_EQ(send(LB_ADDSTRING, 0, "two"), 1);
  EXPECT_EQ(send(LB_INSERTSTRING, 0, "zero"), 0);
  EXPECT_EQ(send(LB_GETCOUNT, 0, nullptr), 3);
  EXPECT_EQ(send(LB_GETCURSEL, 0, nullptr), LB_ERR);
  EXPECT_EQ(send(LB_SETCURSEL, 2, nullptr), 2);
  EXPECT_EQ(send(LB_GETCURSEL, 0, nullptr), 2);
  char text[16] = {};
  // The return value is the length without the closing zero, 3 for "one"; the same holds for
  // LB_GETTEXTLEN, which gives 4 for "zero".
  EXPECT_EQ(SendMessage(h, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 3);
  EXPECT_STREQ(text, "one");
  EXPECT_EQ(send(LB_GETTEXTLEN, 0, nullptr), 4);
  EXPECT_EQ(send(LB_GETTEXT, 7, text), LB_ERR);
  EXPECT_EQ(send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "TWO"), 2);
  // The search for a prefix skips "zero", which merely contains an o, and finds "one". A start of
  // -1 begins at the first item.
  EXPECT_EQ(send(LB_FINDSTRING, static_cast<WPARAM>(-1), "o"), 1);
  // The answer is the number of items left. Deleting item 0 moves the selected "two" from 2 to 1.
  EXPECT_EQ(send(LB_DELETESTRING, 0, nullptr), 2);
  EXPECT_EQ(list->ItemIndex(), 1) << "the selection moves with its item";
  EXPECT_EQ(send(LB_GETSELCOUNT, 0, nullptr), LB_ERR) << "single selection";
  send(LB_RESETCONTENT, 0, nullptr);
  EXPECT_EQ(list->Items()->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
}

// ---- List box scrolling and drawing ----------------------------------------------------------

TEST_F(ListsTest, WheelBarAndKeysScrollAndClicksHitTheScrolledItems) {
  TListBox* list = AddList({}, 80);
  for (int i = 0; i < 30; ++i) list->Items()->Add("item " + std::to_string(i));
  HWND h = list->Handle();
  // The wheel movement is a signed value in the high word, so the negative notch passes through
  // WORD with its bits unchanged. Downwards is negative, and one notch moves three items.
  SendMessage(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(list->TopIndex(), 3);
  // Item 4 is the second row shown now, so the click selects it only if the hit test adds the top
  // index.
  ClickItem(list, 4);
  EXPECT_EQ(list->ItemIndex(), 4);

  RECT client;
  GetClientRect(h, &client);
  // The bar lies inside a border of 2 pixels at the right edge. Half its thickness in from the
  // right and from the bottom is the middle of the down arrow.
  int barX = client.right - 2 - ScrollBarThickness() / 2;
  ClickAt(h, barX, client.bottom - 2 - ScrollBarThickness() / 2);
  EXPECT_EQ(list->TopIndex(), 4) << "the down arrow scrolls one item";
  EXPECT_EQ(list->ItemIndex(), 4) << "the bar selects nothing";

  PressKey(h, VK_END);
  EXPECT_EQ(list->ItemIndex(), 29);
  TRect last = list->ItemRect(29);
  EXPECT_FALSE(IsRectEmpty(&last));
  EXPECT_LE(last.bottom, client.bottom - 2) << "the last item is shown whole";
  PressKey(h, VK_HOME);
  EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListsTest, OwnerDrawnItemsAreDrawnByTheHandlerWithHighlightAndFocusAfter) {
  TListBox* list = AddList({"a", "b", "c"});
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  // The colours are copied during the call because the list sets the canvas up anew for each item;
  // read afterwards, they would not show what each call was given.
  struct TCall {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
    TColor Brush, FontColor;
  };
  std::vector<TCall> calls;
  list->OnDrawItem = [&](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = static_cast<TListBox*>(Control)->Canvas();
    calls.push_back({Index, Rect, State, canvas->Brush()->Color(), canvas->Font()->Color()});
    canvas->TextOut(Rect.left + 30, Rect.top, "drawn");
  };
  // Item 1 can be reported as odFocused because the list has the focus as well as that item being
  // current.
  list->SetFocus();
  list->SetItemIndex(1);
  // The recording context goes in WParam of WM_PAINT, so the list draws into it and each drawing
  // call can be read back as text.
  TRecordingDC dc(160, 110);
  SendMessage(list->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
  ASSERT_EQ(calls.size(), 3u);
  // The 2-pixel border and one row of 20 put item 1 at 22 to 42, and the width of 150 less both
  // borders gives 2 to 148.
  EXPECT_EQ(calls[1].Rect, Rect(2, 22, 148, 42));
  EXPECT_EQ(calls[0].State, TOwnerDrawState{});
  EXPECT_EQ(calls[1].State, (TOwnerDrawState{odSelected, odFocused}));
  EXPECT_EQ(calls[0].Brush, clWindow);
  EXPECT_EQ(calls[1].Brush, clHighlight);
  EXPECT_EQ(calls[1].FontColor, clHighlightText);
  std::vector<String> drawn = dc.Calls();
  auto focus = std::find(drawn.begin(), drawn.end(), "DrawFocusRect(2,22,148,42)");
  ASSERT_NE(focus, drawn.end());
  // The call just before is the handler's own text, at 2 + 30 = 32. Drawn earlier, the focus
  // rectangle could be painted over by the handler.
  EXPECT_EQ(*(focus - 1), "TextOut(32,22,'drawn',1)") << "the focus follows the handler";
}

// ---- Tab set -----------------------------------------------------------------------------------

class TabSetTest : public ListsTest {
 protected:
  // The handlers are attached after the tabs are added, so the log starts empty. The control is
  // also kept in the member, which ClickTab and the handlers read.
  TTabSet* AddTabs(std::initializer_list<const char*> Tabs) {
    tabs = new TTabSet(form);
    tabs->SetParent(form);
    tabs->SetBounds(10, 200, 300, 21);
    for (const char* tab : Tabs) tabs->Tabs()->Add(tab);
    tabs->OnClick = [this](TObject*) {
      log.push_back("click " + std::to_string(tabs->TabIndex()));
    };
    // OnChange runs before the tab changes and gets the new index; setting Allow to false keeps
    // the old tab. OnClick logs TabIndex itself, so its entry shows that the change has been made
    // by then.
    tabs->OnChange = [this](TObject*, int NewTab, bool& Allow) {
      log.push_back("change " + std::to_string(NewTab));
      Allow = allowChange;
    };
    return tabs;
  }
  void ClickTab(int Index) {
    TRect r = tabs->TabRect(Index);
    ASSERT_FALSE(IsRectEmpty(&r)) << "tab " << Index << " is not shown";
    ClickAt(tabs->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  TTabSet* tabs = nullptr;
  std::vector<String> log;
  bool allowChange = true;
};

TEST_F(TabSetTest, ClickingATabSelectsItAndFiresOnClickOnce) {
  AddTabs({"One", "Two", "Three"});
  ClickTab(1);
  EXPECT_EQ(tabs->TabIndex(), 1);
  // Clicking the tab that is already selected fires neither event, unlike a list box, which
  // reports every click on an item.
  ClickTab(1);
  EXPECT_EQ(log, (std::vector<String>{"change 1", "click 1"}));
  ClickTab(2);
  EXPECT_EQ(tabs->TabIndex(), 2);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TabSetTest, OnChangeCanKeepTheOldTab) {
  AddTabs({"One", "Two"});
  tabs->SetTabIndex(0);
  // Selecting from the program fires the events as well, so their entries are removed before the
  // refused click.
  log.clear();
  allowChange = false;
  ClickTab(1);
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_EQ(log, (std::vector<String>{"change 1"}));
}

TEST_F(TabSetTest, TabIndexFromTheProgramIsCheckedAndFollowsTheTabs) {
  AddTabs({"One", "Two", "Three"});
  tabs->SetTabIndex(2);
  EXPECT_EQ(log, (std::vector<String>{"change 2", "click 2"}));
  tabs->SetTabIndex(7);
  EXPECT_EQ(tabs->TabIndex(), 2) << "no such tab";
  // The selected tab was the last one, so the selection falls back to its neighbour at 1; with no
  // tabs left it is -1.
  tabs->Tabs()->Delete(2);
  EXPECT_EQ(tabs->TabIndex(), 1);
  tabs->Tabs()->Clear();
  EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST_F(TabSetTest, DisabledTabSetIgnoresTheMouse) {
  AddTabs({"One", "Two"});
  TRect r = tabs->TabRect(1);
  tabs->SetEnabled(false);
  SendMessage(tabs->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + r.Width() / 2, 8));
  SendMessage(tabs->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(r.left + r.Width() / 2, 8));
  EXPECT_EQ(tabs->TabIndex(), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TabSetTest, TabsThatDoNotFitScrollWithTheArrows) {
  AddTabs({"January", "February", "March", "April", "May", "June", "July", "August"});
  TRect last = tabs->TabRect(7);
  EXPECT_TRUE(IsRectEmpty(&last)) << "August is out of view";
  RECT client;
  GetClientRect(tabs->Handle(), &client);
  // The right arrow is the last button at the right end.
  for (int i = 0; i < 8 && IsRectEmpty(&last); ++i) {
    // The limit of eight clicks, one for each tab, ends the loop even if the arrow does nothing.
    // The rectangle is read again after each click because scrolling moves the tabs.
    ClickAt(tabs->Handle(), client.right - 8, 8);
    last = tabs->TabRect(7);
  }
  EXPECT_FALSE(IsRectEmpty(&last));
  EXPECT_GT(tabs->FirstIndex(), 0);
  ClickTab(7);
  EXPECT_EQ(tabs->TabIndex(), 7);
}

TEST_F(TabSetTest, TheSelectedTabIsDrawnInFrontOfTheOthers) {
  AddTabs({"One", "Two", "Three"});
  tabs->SetTabIndex(1);
  TRecordingDC dc(300, 21);
  SendMessage(tabs->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
  std::vector<String> texts;
  // A match at position 0 picks the calls that begin with TextOut, and cutting at the first quote
  // drops the coordinates, so the comparison rests on the order of drawing and not on the font.
  for (const String& call : dc.Calls())
    if (call.rfind("TextOut(", 0) == 0) texts.push_back(call.substr(call.find('\'')));
  // The other tabs are drawn from right to left and the selected one last, so it covers the edges
  // of both neighbours.
  EXPECT_EQ(texts, (std::vector<String>{"'Three',1)", "'One',1)", "'Two',1)"}));
}

// ---- The scroll bar
// ------------------------------------------------------------------------------

TEST(ScrollBar, PointsHitTheArrowsTheTrackAndTheThumb) {
  // The arrows take 16 pixels at each end of the 116, leaving a track of 84. The range 0 to 99 has
  // 100 places and a page is 10 of them, so the thumb is 8.4 pixels, cut to 8.
  TScrollBarState bar;
  bar.Bounds = Rect(0, 0, 16, 116);
  bar.Max = 99;
  bar.PageSize = 10;
  bar.Position = 45;
  TRect thumb = ScrollBarThumbRect(bar);
  // The cases sit on both sides of each border. A part includes its first pixel but not its end,
  // so thumb.bottom already belongs to the track below.
  struct {
    int Y;
    int Part;
  } cases[] = {{0, SB_LINEUP},
               {15, SB_LINEUP},
               {16, SB_PAGEUP},
               {thumb.top - 1, SB_PAGEUP},
               {thumb.top, SB_THUMBTRACK},
               {thumb.bottom, SB_PAGEDOWN},
               {99, SB_PAGEDOWN},
               {100, SB_LINEDOWN},
               {115, SB_LINEDOWN}};
  for (auto& c : cases) EXPECT_EQ(ScrollBarHitTest(bar, Point(8, c.Y)), c.Part) << "y " << c.Y;
  EXPECT_EQ(ScrollBarHitTest(bar, Point(20, 50)), SB_NOWHERE);
  EXPECT_EQ(thumb.Height(), 8) << "a tenth of the track, at least the minimum";
}

TEST(ScrollBar, DraggingTheThumbBackGivesThePositionShownThere) {
  TScrollBarState bar;
  bar.Bounds = Rect(0, 0, 200, 16);
  bar.Kind = sbHorizontal;
  bar.Max = 29;
  bar.PageSize = 5;
  // The last position is 29 - 5 + 1 = 25, where the page ends at Max. Each position must survive
  // the way to pixels and back, or the list would jump when a thumb is grabbed and not moved.
  for (int position = 0; position <= bar.MaxPosition(); ++position) {
    bar.Position = position;
    EXPECT_EQ(ScrollBarPositionAt(bar, ScrollBarThumbRect(bar).left), position);
  }
  EXPECT_EQ(ScrollBarPositionAt(bar, -50), 0);
  EXPECT_EQ(ScrollBarPositionAt(bar, 500), 25);
}

TEST(ScrollBar, StepsStayInTheRange) {
  TScrollBarState bar;
  bar.Max = 20;
  bar.PageSize = 6;
  // The last position is 20 - 6 + 1 = 15, so a page down from 14 stops there. ScrollBarStep
  // returns the new position and leaves the bar at 14, which is why a page up then gives 8.
  bar.Position = 14;
  EXPECT_EQ(ScrollBarStep(bar, SB_LINEDOWN), 15);
  EXPECT_EQ(ScrollBarStep(bar, SB_PAGEDOWN), 15);
  EXPECT_EQ(ScrollBarStep(bar, SB_PAGEUP), 8);
  EXPECT_EQ(ScrollBarStep(bar, SB_TOP), 0);
  // For SB_THUMBTRACK the last argument is the wanted position, and it is held to the range as
  // well.
  EXPECT_EQ(ScrollBarStep(bar, SB_THUMBTRACK, -3), 0);
  bar.PageSize = 30;
  EXPECT_FALSE(bar.CanScroll()) << "everything shows";
  TRect thumb = ScrollBarThumbRect(bar);
  EXPECT_TRUE(IsRectEmpty(&thumb));
}

// ---- Form file
// ------------------------------------------------------------------------------------

class TTextControlsForm : public TForm {
  DECLARE_CLASS(TTextControlsForm, TForm)

 public:
  using TForm::TForm;
  // Publishing the method under its name lets a form file store an event as text and the reader
  // find the method again.
  static void Publish(TClassBuilder<TTextControlsForm>& c) {
    c.Method<TNotifyEvent>("SomethingChanged", &TTextControlsForm::SomethingChanged);
  }
  void SomethingChanged(TObject* Sender) {
    Log.push_back(static_cast<TComponent*>(Sender)->Name());
  }
  std::vector<String> Log;
};
REGISTER_CLASS(TTextControlsForm)

TEST(TextControlsFormFile, EveryControlComesBackAsItWasWritten) {
  auto* original = TCustomForm::Create<TTextControlsForm>(nullptr);
  original->SetName("TextControlsForm");
  // The handler carries its method's name along with the call, and that name is what the form file
  // shows after "OnChange =".
  TNotifyEvent handler(original, &TTextControlsForm::SomethingChanged, "SomethingChanged");
  // The name is what FindComponent looks for in the copy. The height stays the control's own,
  // since a combo box or an edit may choose it.
  auto add = [&](TControl* Control, const char* Name, int Top) {
    Control->SetName(Name);
    Control->SetParent(original);
    Control->SetBounds(8, Top, 200, Control->Height());
  };
  auto* edit = new TEdit(original);
  add(edit, "Edit1", 8);
  edit->SetTextProp("typed");
  edit->SetMaxLength(12);
  edit->SetPasswordChar('*');
  edit->SetReadOnly(true);
  edit->OnChange = handler;
  auto* memo = new TMemo(original);
  add(memo, "Memo1", 40);
  memo->Lines()->SetText("first line\nsecond 'quoted'\n");
  memo->SetWordWrap(false);
  memo->SetScrollBars(ssBoth);
  memo->SetAlignment(taCenter);
  auto* list = new TListBox(original);
  add(list, "ListBox1", 140);
  list->Items()->SetCommaText("beta,alpha");
  list->SetSorted(true);
  list->SetMultiSelect(true);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  list->OnClick = handler;
  auto* combo = new TComboBox(original);
  add(combo, "ComboBox1", 250);
  combo->SetStyle(csDropDownList);
  combo->Items()->SetCommaText("one,two,three");
  // The items come before the index, which has to refer to an existing item; "two" is then also
  // the text the file must hold.
  combo->SetItemIndex(1);
  combo->SetDropDownCount(4);
  combo->OnChange = handler;
  auto* tabs = new TTabSet(original);
  add(tabs, "TabSet1", 280);
  tabs->Tabs()->SetCommaText("Sheet1,Sheet2,Sheet3");
  tabs->SetTabIndex(2);
  tabs->SetUnselectedColor(clYellow);
  tabs->OnClick = handler;
  original->Log.clear();

  // The original is freed before the copy is made, so the copy can rest on nothing but the written
  // text.
  String written = WriteComponentToText(original);
  original->Free();
  // These texts are checked one by one because a property missing from the file would be missing
  // from both texts compared below. A quote within a string is written doubled.
  for (const char* expected :
       {"PasswordChar = '*'", "ReadOnly = True", "ScrollBars = ssBoth", "Alignment = taCenter",
        "WordWrap = False", "'second ''quoted'''", "Style = lbOwnerDrawFixed", "ItemHeight = 20",
        "Style = csDropDownList", "Text = 'two'", "TabIndex = 2", "UnselectedColor = clYellow",
        "OnChange = SomethingChanged"})
    EXPECT_NE(written.find(expected), String::npos) << expected << " in\n" << written;

  auto* copy = TCustomForm::Create<TTextControlsForm>(nullptr);
  ReadComponentFromText(written, copy);
  // Writing the copy again compares all the written properties at once, including those without a
  // check of their own.
  EXPECT_EQ(WriteComponentToText(copy), written);
  auto* edit2 = static_cast<TEdit*>(copy->FindComponent("Edit1"));
  EXPECT_EQ(edit2->Text(), "typed");
  EXPECT_EQ(edit2->MaxLength(), 12);
  auto* memo2 = static_cast<TMemo*>(copy->FindComponent("Memo1"));
  EXPECT_EQ(memo2->Lines()->Count(), 2);
  EXPECT_EQ(memo2->Lines()->Strings(1), "second 'quoted'");
  auto* list2 = static_cast<TListBox*>(copy->FindComponent("ListBox1"));
  EXPECT_EQ(list2->Items()->CommaText(), "alpha,beta");
  EXPECT_TRUE(list2->MultiSelect());
  auto* combo2 = static_cast<TComboBox*>(copy->FindComponent("ComboBox1"));
  EXPECT_EQ(combo2->ItemIndex(), 1);
  EXPECT_EQ(combo2->DropDownCount(), 4);
  auto* tabs2 = static_cast<TTabSet*>(copy->FindComponent("TabSet1"));
  EXPECT_EQ(tabs2->TabIndex(), 2);
  EXPECT_EQ(tabs2->Tabs()->Count(), 3);

  copy->Show();
  // Events fired while the form was loaded or shown are dropped, so the log holds just what typing
  // causes.
  copy->Log.clear();
  // The search goes on from the chosen "two" at 1, so "t" finds "three" at 2 instead of staying
  // put.
  TypeText(combo2->Handle(), "t");
  EXPECT_EQ(combo2->ItemIndex(), 2) << "typing picks the next item starting with t";
  EXPECT_EQ(copy->Log, (std::vector<String>{"ComboBox1"})) << "the handler was bound by name";
  copy->Free();
  DestroyAllWindows();
}

}  // namespace
