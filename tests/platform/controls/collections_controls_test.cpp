// The controls whose items are collections (status bar, list view, header
// control) and what they share with the outline and the string grid:
// texts written by reflection, the mouse ignored while disabled, form files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/controls/header_control.h"
#include "platform/controls/list_view.h"
#include "platform/controls/outline.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/string_grid.h"
#include "platform/rtl/form_file.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

bool DrewText(const std::vector<String>& Calls, const String& Text) {
  return std::any_of(Calls.begin(), Calls.end(), [&](const String& call) {
    return call.rfind("TextOut(", 0) == 0 && call.find("'" + Text + "'") != String::npos;
  });
}

// The x-coordinate a TextOut record of Text starts at, or -1.
int TextX(const std::vector<String>& Calls, const String& Text) {
  // The first matching record wins. A record starts "TextOut(85,...", so dropping the 8 characters
  // of "TextOut(" leaves the x-coordinate in front, and stoi stops at the comma after it.
  for (const String& call : Calls)
    if (call.rfind("TextOut(", 0) == 0 && call.find("'" + Text + "'") != String::npos)
      return std::stoi(call.substr(8));
  return -1;
}

// Builds three panels, but gives only the first two a width. The tests work out panel edges and
// text positions from 80 and 60, so changing these numbers changes the expected values there.
TStatusBar* MakeStatusBar(TForm* Form) {
  auto* bar = new TStatusBar(Form);
  bar->SetName("StatusBar1");
  bar->SetParent(Form);
  for (const char* text : {"Ready", "Line 1", "English"}) bar->Panels()->Add()->SetText(text);
  // The panels must exist before they can be reached by index. The last one gets no width because
  // it stretches to the edge of the bar, or to the size grip, whatever its own width is.
  bar->Panels()->Items(0)->SetWidth(80);
  bar->Panels()->Items(1)->SetWidth(60);
  return bar;
}

// Builds a report with columns of 90, 60 and 50 pixels and three rows. The header and row tests
// derive their mouse positions from these widths, and the selection and scrolling tests rely on
// there being three rows in this order.
TListView* MakeListView(TForm* Form) {
  auto* view = new TListView(Form);
  view->SetName("ListView1");
  view->SetParent(Form);
  view->SetBounds(10, 10, 260, 120);
  // Column headers and sub-items show in the report style; in vsList they are not drawn.
  view->SetViewStyle(vsReport);
  const char* captions[] = {"Language", "Values", "Icon"};
  int widths[] = {90, 60, 50};
  for (int i = 0; i < 3; ++i) {
    TListColumn* column = view->Columns()->Add();
    column->SetCaption(captions[i]);
    column->SetWidth(widths[i]);
  }
  // The first text of a row becomes the item's caption in column 0 and the second its first
  // sub-item, in column 1. Column 2, "Icon", gets no text in the rows.
  const char* rows[][2] = {{"English", "76"}, {"Swedish", "71"}, {"German", "71"}};
  for (auto& row : rows) {
    TListItem* item = view->Items()->Add();
    item->SetCaption(row[0]);
    item->SubItems()->Add(row[1]);
  }
  return view;
}

// Three sections of 80 pixels put the edges at 80, 160 and 240. The tests choose their mouse
// positions by these edges: 40 is inside section 0, 120 inside section 1 and 200 inside section 2.
THeaderControl* MakeHeader(TForm* Form) {
  auto* header = new THeaderControl(Form);
  header->SetName("HeaderControl1");
  header->SetParent(Form);
  const char* texts[] = {"Component", "Property", "Text"};
  for (const char* text : texts) {
    THeaderSection* section = header->Sections()->Add();
    section->SetText(text);
    section->SetWidth(80);
  }
  return header;
}

// Gives each test a fresh form that is not yet shown. The tests call Show themselves, because some
// must set the border style first and the form file test needs no visible window.
class CollectionControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetName("Form1");
    form->SetBounds(20, 20, 400, 300);
  }
  void TearDown() override {
    // The form goes first and takes the controls it owns with it. The call after it clears the
    // windows still left, so that the next test does not find them.
    form->Free();
    DestroyAllWindows();
  }
  TForm* form = nullptr;
};

// ---- Reflection -------------------------------------------------------------------

struct TCollectionCase {
  // Names the case in failure messages through SCOPED_TRACE; no lookup uses it.
  const char* Control;
  std::function<TWinControl*(TForm*)> Make;
  // The property of the control that holds the collection, followed by the class names of the
  // collection and its items and the item property that holds the visible text. They are plain
  // strings because the tests find everything by name, through type information.
  const char* Property;
  const char* Collection;
  const char* Item;
  const char* TextProperty;
};

// Both reflection tests run over this table, so a control added here is covered by both. Its maker
// must add at least two items, as the tests read Items(0) and Items(1).
const TCollectionCase kCollectionCases[] = {
    {"status bar", MakeStatusBar, "Panels", "TStatusPanels", "TStatusPanel", "Text"},
    {"list view", MakeListView, "Columns", "TListColumns", "TListColumn", "Caption"},
    {"header control", MakeHeader, "Sections", "THeaderSections", "THeaderSection", "Text"},
};

// Checks the route from names to texts in two halves: the class registry must know the collection
// class, and a live control must yield a collection of that class through its property, with items
// that have the expected string property.
TEST_F(CollectionControlsTest, CollectionsAreRegisteredByNameWithTheTextTheEngineWrites) {
  for (const TCollectionCase& c : kCollectionCases) {
    SCOPED_TRACE(c.Control);
    TClass collectionClass = GetClass(c.Collection);
    // An assertion and not an expectation, because the next line calls through the pointer.
    ASSERT_NE(collectionClass, nullptr);
    EXPECT_TRUE(collectionClass->InheritsFrom(TCollection::StaticClass()));
    TWinControl* control = c.Make(form);
    // The cast also gives null when the property holds an object that is no collection, so the
    // assertion below covers both a missing and a wrongly typed object.
    auto* collection =
        dynamic_cast<TCollection*>(GetObjectProp(control, GetPropInfo(control, c.Property)));
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->ClassName(), c.Collection);
    EXPECT_EQ(collection->ItemClass()->ClassName(), c.Item);
    TCollectionItem* item = collection->Items(0);
    ASSERT_NE(GetPropInfo(item, c.TextProperty), nullptr);
    // SetStrProp and GetStrProp are used on this property in the next test, so it must be of the
    // string kind.
    EXPECT_EQ(GetPropInfo(item, c.TextProperty)->Kind(), tkLString);
    // The engine prefers Title, then Caption, then Text: only the one meant may exist.
    EXPECT_EQ(GetPropInfo(item, "Title"), nullptr);
    // For list columns Caption is the property meant, so its absence is required only of items
    // that keep their text in Text.
    if (String(c.TextProperty) == "Text") EXPECT_EQ(GetPropInfo(item, "Caption"), nullptr);
  }
}

// Writing through SetStrProp must have the same effect as calling the setter: the value is stored,
// the control's window becomes due for painting, and the next paint shows the new text.
TEST_F(CollectionControlsTest, ATextWrittenByReflectionRepaintsTheControl) {
  form->Show();
  for (const TCollectionCase& c : kCollectionCases) {
    SCOPED_TRACE(c.Control);
    TWinControl* control = c.Make(form);
    HWND wnd = control->Handle();
    // A new window on a shown form is due for painting anyway. Validating it first means that an
    // update region found later comes from the property write.
    ValidateRect(wnd, nullptr);
    auto* collection =
        dynamic_cast<TCollection*>(GetObjectProp(control, GetPropInfo(control, c.Property)));
    TCollectionItem* item = collection->Items(1);
    // None of the makers uses this word, so finding it among the drawn texts proves that the new
    // value was painted.
    SetStrProp(item, GetPropInfo(item, c.TextProperty), "Bereit");
    EXPECT_EQ(GetStrProp(item, GetPropInfo(item, c.TextProperty)), "Bereit");
    // Asked before the paint is recorded, since painting normally clears the update region.
    EXPECT_TRUE(GetUpdateRect(wnd, nullptr, FALSE));
    EXPECT_TRUE(DrewText(RecordPaintCalls(wnd), "Bereit"));
    // Each control leaves before the next one is made, so the cases do not share the form's client
    // area.
    control->Free();
  }
}

// ---- Status bar -------------------------------------------------------------------

TEST_F(CollectionControlsTest, StatusBarSitsAtTheBottomWithItsLastPanelReachingTheEdge) {
  // A dialog border cannot be sized, so the bar shows no grip and its last panel may run to the
  // very edge. The grip test below keeps the form's default border instead.
  form->SetBorderStyle(bsDialog);
  form->Show();
  TStatusBar* bar = MakeStatusBar(form);
  EXPECT_EQ(bar->Align(), alBottom);
  EXPECT_EQ(bar->Width(), form->ClientWidth());
  EXPECT_EQ(bar->Top() + bar->Height(), form->ClientHeight());
  EXPECT_FALSE(bar->GripShown());
  EXPECT_EQ(bar->PanelRect(0).left, 0);
  EXPECT_EQ(bar->PanelRect(0).Width(), 80);
  // Panels are 2 pixels apart: panel 0 ends at 80 and panel 1 starts at 82. With its width of 60,
  // panel 1 ends at 142, so the point at x 90 below lies in it.
  EXPECT_EQ(bar->PanelRect(1).left, 82);
  EXPECT_EQ(bar->PanelRect(2).right, bar->ClientWidth());
  EXPECT_EQ(bar->PanelAt(90, 10), 1);

  std::vector<String> calls = RecordPaintCalls(bar->Handle());
  // Two pixels inside the one-pixel bevel.
  EXPECT_EQ(TextX(calls, "Ready"), 3);
  // The same inset of 3 pixels as in panel 0, counted from the left edge of panel 1: 82 + 3 = 85.
  EXPECT_EQ(TextX(calls, "Line 1"), 85);

  // In simple mode the one text replaces the panels in the painting, though the panels have not
  // been removed.
  bar->SetSimpleText("Saving...");
  bar->SetSimplePanel(true);
  calls = RecordPaintCalls(bar->Handle());
  EXPECT_TRUE(DrewText(calls, "Saving..."));
  EXPECT_FALSE(DrewText(calls, "Ready"));
}

// The last panel ends where the grip begins while there is a grip, and at the client edge once it
// is turned off. This needs no new bar, as PanelRect answers for the current state.
TEST_F(CollectionControlsTest, StatusBarGripShowsOnASizeableFormAndShortensTheLastPanel) {
  form->Show();
  TStatusBar* bar = MakeStatusBar(form);
  // Without a grip the comparison with GripRect would say nothing, so the test stops here.
  ASSERT_TRUE(bar->GripShown());
  EXPECT_EQ(bar->PanelRect(2).right, bar->GripRect().left);
  bar->SetSizeGrip(false);
  EXPECT_EQ(bar->PanelRect(2).right, bar->ClientWidth());
}

// ---- Header control ----------------------------------------------------------------

TEST_F(CollectionControlsTest, HeaderSectionsAreClickedAndResizedByTheirEdges) {
  form->Show();
  THeaderControl* header = MakeHeader(form);
  // One log for all three events, so that their order is checked as well as their values.
  std::vector<String> log;
  header->OnSectionClick = [&](THeaderControl*, THeaderSection* Section) {
    log.push_back("click " + Section->Text());
  };
  header->OnSectionResize = [&](THeaderControl*, THeaderSection* Section) {
    log.push_back("resize " + Section->Text() + " " + std::to_string(Section->Width()));
  };
  // The state is logged as a number: 0 for the press that begins the drag, 1 for a move and 2 for
  // the release.
  header->OnSectionTrack = [&](THeaderControl*, THeaderSection*, int Width,
                               TSectionTrackState State) {
    log.push_back("track " + std::to_string(State) + " " + std::to_string(Width));
  };
  HWND wnd = header->Handle();
  ClickAt(wnd, 120, 8);
  // Section 2 spans 160 to 240, so the click at 200 hits it. With AllowClick off it must leave no
  // entry, and the log still holds only the click at 120 in section 1.
  header->Sections()->Items(2)->SetAllowClick(false);
  ClickAt(wnd, 200, 8);
  EXPECT_EQ(log, std::vector<String>{"click Property"});
  log.clear();

  // Dragging the right edge of section 0 (at 80) to 110, then past MaxWidth.
  header->Sections()->Items(0)->SetMaxWidth(120);
  // The press is one pixel to the right of the edge at 80, which still grabs it. The drag keeps
  // that offset: moving from 81 to 111 adds 30 and makes the width 110, not 111.
  SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(81, 8));
  SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(111, 8));
  // The sections to the right move along during the drag, before the button is released.
  EXPECT_EQ(header->Sections()->Items(1)->Left(), 110);
  // This would make the width 80 + 90 = 170, but MaxWidth holds it at 120.
  SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(171, 8));
  SendMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(171, 8));
  EXPECT_EQ(header->Sections()->Items(0)->Width(), 120);
  // The first entry reports the width before the drag. The resize is reported once, after the
  // release, and the drag adds no click.
  EXPECT_EQ(log, (std::vector<String>{"track 0 80", "track 1 110", "track 1 120", "track 2 120",
                                      "resize Component 120"}));
}

// A section is clicked only if the button is released over the section it was pressed on. Leaving
// it clears PressedSection and does not press the neighbour instead.
TEST_F(CollectionControlsTest, HeaderPressedSectionDrawsPushedUntilTheMouseLeavesIt) {
  form->Show();
  THeaderControl* header = MakeHeader(form);
  int clicks = 0;
  header->OnSectionClick = [&](THeaderControl*, THeaderSection*) { ++clicks; };
  HWND wnd = header->Handle();
  // The point at 40 is well away from the edge at 80, so this is a press on the section and not
  // the start of a resize.
  SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 8));
  EXPECT_EQ(header->PressedSection(), header->Sections()->Items(0));
  SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 8));
  EXPECT_EQ(header->PressedSection(), nullptr);
  SendMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 8));
  EXPECT_EQ(clicks, 0);
}

// ---- List view ------------------------------------------------------------------------

TEST_F(CollectionControlsTest, ListViewReportShowsCaptionsAndSubItemsUnderTheirColumns) {
  form->Show();
  TListView* view = MakeListView(form);
  std::vector<String> calls = RecordPaintCalls(view->Handle());
  // Inside the 2-pixel frame: column 0 at 2, column 1 at 92, text 4 pixels in.
  EXPECT_EQ(TextX(calls, "Language"), 6);
  // Column 1 starts at 2 + 90 = 92, and its text 4 pixels further in. The caption in the header
  // and the sub-item below it share this x, so text and heading line up.
  EXPECT_EQ(TextX(calls, "Values"), 96);
  EXPECT_EQ(TextX(calls, "English"), 6);
  EXPECT_EQ(TextX(calls, "76"), 96);
  EXPECT_EQ(view->ItemRect(1).top, view->ItemRect(0).bottom);
  // The rows begin below the header and, as the line above checks, follow each other without a
  // gap.
  EXPECT_GE(view->ItemRect(0).top, view->HeaderRect().bottom);

  // The same items without columns: captions are still drawn, headings and sub-items are not.
  view->SetViewStyle(vsList);
  calls = RecordPaintCalls(view->Handle());
  EXPECT_FALSE(DrewText(calls, "Language"));
  EXPECT_FALSE(DrewText(calls, "76"));
  EXPECT_TRUE(DrewText(calls, "German"));
}

// Fixes the order of events for a click. A selection is reported before the change of state that
// belongs to it, the old item is let go before the new one is taken, and OnClick comes last, when
// Selected already gives the new item.
TEST_F(CollectionControlsTest, ListViewClickSelectsTheItemUnderTheMouse) {
  form->Show();
  TListView* view = MakeListView(form);
  std::vector<String> log;
  view->OnClick = [&](TObject*) {
    log.push_back("click " + (view->Selected() ? view->Selected()->Caption() : String("-")));
  };
  view->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
    log.push_back((Selected ? "select " : "unselect ") + Item->Caption());
  };
  // Other kinds of change are left out of the log, which would otherwise mix them with the changes
  // of selection.
  view->OnChange = [&](TObject*, TListItem* Item, TItemChange Change) {
    if (Change == ctState) log.push_back("change " + Item->Caption());
  };
  TRect row = view->ItemRect(1);
  ClickAt(view->Handle(), row.left + 10, row.top + 3);
  // The rectangle is asked for again, as each click needs the place of its own row.
  row = view->ItemRect(2);
  ClickAt(view->Handle(), row.left + 10, row.top + 3);
  EXPECT_EQ(log, (std::vector<String>{"select Swedish", "change Swedish", "click Swedish",
                                      "unselect Swedish", "change Swedish", "select German",
                                      "change German", "click German"}));
  EXPECT_TRUE(view->Items()->Item(2)->Selected());
  EXPECT_FALSE(view->Items()->Item(1)->Selected());

  // The arrow key starts from the item last clicked: from item 2 up to item 1.
  PressKey(view->Handle(), VK_UP);
  EXPECT_EQ(view->Selected(), view->Items()->Item(1));
  // The item's own Delete takes the selection with it.
  view->Selected()->Delete();
  EXPECT_EQ(view->Selected(), nullptr);
  EXPECT_EQ(view->Items()->Count(), 2);
}

TEST_F(CollectionControlsTest, ListViewColumnHeadersAreClickedAndResized) {
  form->Show();
  TListView* view = MakeListView(form);
  std::vector<String> clicked;
  view->OnColumnClick = [&](TObject*, TListColumn* Column) {
    clicked.push_back(Column->Caption());
  };
  // Counts the ordinary OnClick, which must stay silent when a header is clicked; OnColumnClick
  // reports that instead.
  int clicks = 0;
  view->OnClick = [&](TObject*) { ++clicks; };
  TRect header = view->HeaderRect();
  int y = (header.top + header.bottom) / 2;
  // Column 1 spans 92 to 152 in the window, so 120 lies inside it and clear of both edges.
  ClickAt(view->Handle(), 120, y);
  EXPECT_EQ(clicked, std::vector<String>{"Values"});
  EXPECT_EQ(clicks, 0);

  // The edge between columns 0 and 1 sits at 2 + 90.
  HWND wnd = view->Handle();
  // A drag of 40 pixels, from 92 to 132, widens column 0 from 90 to 130.
  SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(92, y));
  SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(132, y));
  SendMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(132, y));
  EXPECT_EQ(view->Columns()->Items(0)->Width(), 130);
  // The one entry is from the earlier click: dragging an edge is not a click on a column.
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(CollectionControlsTest, ListViewScrollsItsRowsWithTheBar) {
  form->Show();
  TListView* view = MakeListView(form);
  // With the three rows of MakeListView this makes 33 items, the last of them with index 32.
  for (int i = 0; i < 30; ++i) view->Items()->Add()->SetCaption("Item " + std::to_string(i));
  TScrollBarState bar = view->VertScrollBar();
  // An empty rectangle would mean that no bar is shown, and the page size would then be no use for
  // the check below.
  ASSERT_FALSE(IsRectEmpty(&bar.Bounds));
  SendMessage(view->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  // The view starts at item 0, so one page down brings the item with the index PageSize to the
  // top.
  EXPECT_EQ(view->TopItem(), view->Items()->Item(bar.PageSize));
  view->Items()->Item(0)->MakeVisible();
  EXPECT_EQ(view->TopItem(), view->Items()->Item(0));
  view->Items()->Item(32)->MakeVisible();
  // MakeVisible scrolls no further than needed. An item above the view becomes the top row, as
  // above, and one below it becomes the last visible row: top + rows - 1 = 32.
  EXPECT_EQ(view->TopItem()->Index() + view->VisibleRowCount() - 1, 32);
}

// ---- Disabled controls -----------------------------------------------------------------

TEST_F(CollectionControlsTest, DisabledControlsIgnoreTheMouse) {
  // Each case pairs a control with a state that a press at Point is bound to change. The test
  // compares that state as text, so one loop serves controls with nothing else in common.
  struct TCase {
    const char* Name;
    // Makes the control and says what the press at Point would change.
    std::function<TWinControl*(TForm*, std::function<String()>& State)> Make;
    TPoint Point;
  };
  const TCase cases[] = {
      {"string grid",
       [](TForm* f, std::function<String()>& state) {
         auto* grid = new TStringGrid(f);
         grid->SetParent(f);
         // The pointer is captured by value because this function runs long after the maker has
         // returned. It must not be called once the control is freed.
         state = [grid] { return std::to_string(grid->Row()); };
         return static_cast<TWinControl*>(grid);
       },
       {100, 80}},
      {"outline",
       [](TForm* f, std::function<String()>& state) {
         auto* outline = new TOutline(f);
         outline->SetParent(f);
         outline->Lines()->SetText("One\nTwo\n");
         state = [outline] { return std::to_string(outline->SelectedItem()); };
         return static_cast<TWinControl*>(outline);
       },
       {30, 20}},
      {"status bar",
       [](TForm* f, std::function<String()>& state) {
         TStatusBar* bar = MakeStatusBar(f);
         // The counter must outlive the maker, and the event handler and the state function must
         // see the same one, so they share its ownership.
         auto clicks = std::make_shared<int>(0);
         bar->OnClick = [clicks](TObject*) { ++*clicks; };
         state = [clicks] { return std::to_string(*clicks); };
         return static_cast<TWinControl*>(bar);
       },
       {20, 8}},
      {"list view",
       [](TForm* f, std::function<String()>& state) {
         TListView* view = MakeListView(f);
         // No selection reads as an empty string, so selecting an item with a caption shows up as
         // a change.
         state = [view] { return view->Selected() ? view->Selected()->Caption() : String(); };
         return static_cast<TWinControl*>(view);
       },
       {20, 30}},
      {"header control",
       [](TForm* f, std::function<String()>& state) {
         THeaderControl* header = MakeHeader(f);
         auto clicks = std::make_shared<int>(0);
         header->OnSectionClick = [clicks](THeaderControl*, THeaderSection*) { ++*clicks; };
         state = [clicks] { return std::to_string(*clicks); };
         return static_cast<TWinControl*>(header);
       },
       {20, 8}},
  };
  form->Show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::function<String()> state;
    TWinControl* control = c.Make(form, state);
    int mouseDowns = 0;
    control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
    HWND wnd = control->Handle();
    LPARAM at = MAKELPARAM(static_cast<WORD>(c.Point.x), static_cast<WORD>(c.Point.y));
    String before = state();
    // SendMessage hands the press straight to the control's window, so it is the control's own
    // handling that must turn it away.
    control->SetEnabled(false);
    SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(wnd, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_EQ(state(), before);
    // The same press on the enabled control does something.
    control->SetEnabled(true);
    SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(wnd, WM_LBUTTONUP, 0, at);
    // Exactly one, which counts the press on the enabled control and again rules out the earlier
    // one.
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_NE(state(), before);
    control->Free();
  }
}

// ---- Form files -----------------------------------------------------------------------

TEST_F(CollectionControlsTest, FormFileKeepsPanelsColumnsSectionsLinesAndGridShape) {
  // Each control gets values that differ from its defaults, since only those are written. The
  // names set on the controls are needed too: the copy is searched by them.
  MakeStatusBar(form)->Panels()->Items(2)->SetAlignment(taCenter);
  MakeListView(form)->SetRowSelect(true);
  THeaderControl* header = MakeHeader(form);
  header->Sections()->Items(1)->SetMinWidth(40);
  auto* outline = new TOutline(form);
  outline->SetName("Outline1");
  outline->SetParent(form);
  outline->SetItemSeparator("/");
  outline->SetOutlineStyle(osPlusMinusText);
  // Tabs set the depth of a line. "Caption" is the third line and has two tabs, which makes it
  // item 3 on level 3, below Button1 and Form1.
  outline->Lines()->SetText("Form1\n\tButton1\n\t\tCaption\nLabel1\n");
  auto* grid = new TStringGrid(form);
  grid->SetName("GridValues");
  grid->SetParent(form);
  grid->SetColCount(2);
  // Nothing here sets FixedRows, yet the text is expected to say FixedRows = 0: a grid with a
  // single row has no row to spare for a fixed one.
  grid->SetRowCount(1);
  grid->SetFixedCols(0);
  grid->SetDefaultColWidth(1);
  grid->SetOptions(TGridOptions{goVertLine, goHorzLine, goRowSelect});
  grid->SetScrollBars(ssVertical);

  String text = WriteComponentToText(form);
  for (const char* expected :
       {"Panels = <", "Text = 'Ready'", "Alignment = taCenter", "Columns = <",
        "Caption = 'Language'", "Sections = <", "MinWidth = 40", "Lines.Strings = (",
        "ItemSeparator = '/'", "OutlineStyle = osPlusMinusText", "RowCount = 1", "FixedRows = 0",
        "Options = [goVertLine, goHorzLine, goRowSelect]", "ScrollBars = ssVertical"})
    EXPECT_NE(text.find(expected), String::npos) << expected << " missing from\n" << text;
  // Defaults are left out.
  EXPECT_EQ(text.find("Align = alBottom"), String::npos);
  // No panel had its bevel changed, so the word must not occur anywhere in the text.
  EXPECT_EQ(text.find("Bevel"), String::npos);

  // The copy has no owner, so the test must free it itself.
  auto* copy = dynamic_cast<TForm*>(CreateComponentFromText(text, nullptr));
  ASSERT_NE(copy, nullptr);
  auto* bar = dynamic_cast<TStatusBar*>(copy->FindComponent("StatusBar1"));
  auto* view = dynamic_cast<TListView*>(copy->FindComponent("ListView1"));
  auto* sections = dynamic_cast<THeaderControl*>(copy->FindComponent("HeaderControl1"));
  auto* lines = dynamic_cast<TOutline*>(copy->FindComponent("Outline1"));
  auto* values = dynamic_cast<TStringGrid*>(copy->FindComponent("GridValues"));
  ASSERT_TRUE(bar && view && sections && lines && values);
  EXPECT_EQ(bar->Panels()->Count(), 3);
  EXPECT_EQ(bar->Panels()->Items(1)->Text(), "Line 1");
  EXPECT_EQ(bar->Panels()->Items(1)->Width(), 60);
  EXPECT_EQ(view->Columns()->Items(2)->Caption(), "Icon");
  EXPECT_EQ(view->ViewStyle(), vsReport);
  EXPECT_EQ(sections->Sections()->Items(1)->MinWidth(), 40);
  // Outline items count from 1, unlike panels, columns and sections. The path joins the captions
  // from the top level down with the separator read from the file.
  EXPECT_EQ(lines->Items(3)->Level(), 3);
  EXPECT_EQ(lines->Items(3)->FullPath(), "Form1/Button1/Caption");
  EXPECT_EQ(values->RowCount(), 1);
  EXPECT_EQ(values->FixedRows(), 0);
  EXPECT_EQ(values->ColCount(), 2);
  // Writing the copy must give the same text to the letter, which also covers the properties not
  // checked one by one.
  EXPECT_EQ(WriteComponentToText(copy), text);
  copy->Free();
}

// ---- For people to look at -------------------------------------------------------------

TEST_F(CollectionControlsTest, RendersAFormWithEveryControlToPng) {
  form->SetCaption("Grids, outlines and lists");
  form->SetBounds(40, 40, 520, 360);
  THeaderControl* header = MakeHeader(form);
  header->Sections()->Items(1)->SetAlignment(taCenter);
  TStatusBar* bar = MakeStatusBar(form);
  auto* outline = new TOutline(form);
  outline->SetParent(form);
  outline->SetBounds(8, 26, 200, 150);
  outline->Lines()->SetText(
      "TLangEditorForm\n\tCaption\nButton1\n\tCaption\n\tFont.Name\n\tHint\nLabel1\n\tCaption\n"
      "Polyverb1\n\t#Title\n");
  // Expanding comes first, as it would open again what the next line collapses.
  outline->FullExpand();
  outline->Items(7)->Collapse();  // Label1
  // Item 4 is the Caption below Button1, which stays expanded, so the selection can be seen.
  outline->SetSelectedItem(4);
  auto* grid = new TStringGrid(form);
  grid->SetParent(form);
  grid->SetBounds(216, 26, 290, 150);
  grid->SetColCount(3);
  grid->SetRowCount(8);
  grid->SetDefaultRowHeight(18);
  // Adds row selection to the options the grid already has, so that its lines and fixed cells keep
  // their usual look.
  grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
  const char* heads[] = {"Language", "Text", "ID"};
  for (int c = 0; c < 3; ++c) grid->SetCells(c, 0, heads[c]);
  // Row 0 holds the headings, so the values start at row 1.
  for (int r = 1; r < 8; ++r) {
    grid->SetCells(0, r, "Lang " + std::to_string(r));
    grid->SetCells(1, r, "Value " + std::to_string(r));
    grid->SetCells(2, r, std::to_string(r));
  }
  grid->SetRow(2);
  TListView* view = MakeListView(form);
  view->SetBounds(8, 184, 498, 110);
  view->SetRowSelect(true);
  view->SetSelected(view->Items()->Item(1));
  form->Show();
  // Aligned controls placed before the form had its window are laid out
  // again when it is resized.
  form->SetBounds(40, 40, 520, 361);
  grid->SetFocus();
  bar->Panels()->Items(0)->SetText("Ready");

  // The variable chooses where the picture goes; without it the test framework's temporary folder
  // is used.
  const char* dir = std::getenv("POLYVERB_WINDIR");
  String folder = dir ? String(dir) : testing::TempDir();
  // The result is ignored because the folder usually exists already. If it cannot be made at all,
  // the check of the file below fails.
  mkdir(folder.c_str(), 0755);
  String file = folder + "/grids_outlines_lists.png";
  RenderWindowToPng(form->Handle(), file);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // A rough lower bound, to notice a file that was created but holds hardly any picture.
  EXPECT_GT(info.st_size, 1000);
  std::printf("rendered %s\n", file.c_str());
}

}  // namespace
