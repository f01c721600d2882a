/*
 * Drives a string grid on a shown form through simulated mouse, keyboard and scroll messages, then
 * checks its state, its events and its recorded painting. Each test starts from the same fresh
 * form, and the fixture's click handler logs the current row at the moment of the event, so one
 * log shows how often OnClick came and whether the cell had already moved. Painting is checked in
 * two ways: through the arguments OnDrawCell receives and through the text of the recorded drawing
 * calls. Many expected numbers follow from the 41 by 21 pixel cell pitch, so a change to the
 * fixture's sizes changes them too.
 */
#include "platform/controls/string_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// Holds the arguments of one OnDrawCell call. A vector of these keeps the painting order, which
// the rectangle test relies on.
struct TDrawnCell {
  int Col, Row;
  TRect Rect;
  TGridDrawState State;
};

// A shown form with a string grid of 3 columns by 4 rows, one fixed row and
// column, cells 40 by 20 with 1-pixel lines, no frame and no scroll bars, so
// cell (c, r) sits at (41c, 21r).
class GridTest : public testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(10, 10, 400, 300);
    grid = new TStringGrid(form);
    grid->SetName("Grid1");
    grid->SetParent(form);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollBars(ssNone);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetDefaultColWidth(40);
    grid->SetDefaultRowHeight(20);
    grid->SetBounds(0, 0, 200, 150);
    // Logs the row as the grid reports it during the event, so a click fired before the move would
    // leave the old row in the log.
    grid->OnClick = [this](TObject*) { clickRows.push_back(grid->Row()); };
    form->Show();
  }
  // The form owns the grid, so freeing the form frees both, and the fixture's pointers are stale
  // from here on.
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // Clicks the middle of the cell: (2, 3) spans 82..122 by 63..83, so the click lands at (102,
  // 73). The assertion leaves only this helper, so a test carries on after a cell that is not
  // shown.
  void ClickCell(int Col, int Row) {
    TRect r = grid->CellRect(Col, Row);
    ASSERT_FALSE(IsRectEmpty(&r)) << Col << "," << Row << " is not shown";
    ClickAt(grid->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::vector<TDrawnCell> PaintAndRecordCells() {
    std::vector<TDrawnCell> cells;
    // The handler refers to the local vector, so it has to be cleared before this method returns,
    // or a later paint would write to a dead object.
    grid->OnDrawCell = [&](TObject*, int ACol, int ARow, const TRect& Rect, TGridDrawState State) {
      cells.push_back({ACol, ARow, Rect, State});
    };
    RecordPainting(grid->Handle());
    grid->OnDrawCell = nullptr;
    return cells;
  }
  // The quotes are part of the search, so 'Alpha' does not match a call that drew '<Alpha>'.
  static bool Drew(const std::vector<String>& Calls, const String& Text) {
    return std::any_of(Calls.begin(), Calls.end(), [&](const String& call) {
      return call.rfind("TextOut(", 0) == 0 && call.find("'" + Text + "'") != String::npos;
    });
  }

  TForm* form = nullptr;
  TStringGrid* grid = nullptr;
  std::vector<int> clickRows;
};

TEST_F(GridTest, ClickingACellFiresOnClickOnceWithTheCellAlreadyCurrent) {
  struct TCase {
    bool RowSelect;
    int Col, Row;
    TGridRect Selection;
  };
  // Neighbouring cases name different cells, so each click moves the current cell. With row
  // selection the range starts at column 1, after the fixed column: a click on (2, 3) selects
  // columns 1 to 2 of row 3.
  const TCase cases[] = {
      {false, 2, 3, {2, 3, 2, 3}},
      {false, 1, 2, {1, 2, 1, 2}},
      {true, 2, 3, {1, 3, 2, 3}},
      {true, 1, 2, {1, 2, 2, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "row select " << c.RowSelect << ", cell " << c.Col << "," << c.Row);
    TGridOptions options = grid->Options();
    if (c.RowSelect)
      options.Include(goRowSelect);
    else
      options.Exclude(goRowSelect);
    grid->SetOptions(options);
    clickRows.clear();
    ClickCell(c.Col, c.Row);
    // Comparing with a one-element list checks the row and also that the event came exactly once.
    EXPECT_EQ(clickRows, std::vector<int>{c.Row});
    EXPECT_EQ(grid->Row(), c.Row);
    EXPECT_EQ(grid->Selection(), c.Selection);
    EXPECT_EQ(GetFocus(), grid->Handle());
  }
}

TEST_F(GridTest, WholeRowSelectionMarksEveryCellOfTheRow) {
  grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
  ClickCell(1, 2);
  for (const TDrawnCell& cell : PaintAndRecordCells()) {
    SCOPED_TRACE(testing::Message() << "cell " << cell.Col << "," << cell.Row);
    // The fixed column belongs to the row but is never part of the selection.
    bool inRow = cell.Row == 2 && cell.Col >= 1;
    EXPECT_EQ(cell.State.Contains(gdSelected), inRow);
  }
}

TEST_F(GridTest, OnDrawCellGetsEveryShownCellWithItsRectangleAndState) {
  struct TCase {
    const char* Name;
    int TopRow;
    bool Focus;
  };
  // The cases share one grid and nothing takes the focus away again, so the unfocused "top" case
  // has to run before "focused".
  for (const TCase& c :
       {TCase{"top", 1, false}, TCase{"focused", 1, true}, TCase{"scrolled", 2, false}}) {
    SCOPED_TRACE(c.Name);
    // At 63 pixels the fixed row and two scrolling rows fill the height exactly, so TopRow 2 shows
    // rows 0, 2 and 3.
    grid->SetBounds(0, 0, 200, c.TopRow == 1 ? 150 : 63);
    grid->SetTopRow(c.TopRow);
    ASSERT_EQ(grid->TopRow(), c.TopRow);
    if (c.Focus) grid->SetFocus();
    std::vector<TDrawnCell> cells = PaintAndRecordCells();
    // The fixed row, then the scrolling rows from TopRow that have room.
    std::vector<int> rows = {0};
    // The number of rows placed so far times 21 is the top of the next one, so a row counts as
    // soon as one pixel of it fits. At height 63 the tops 21 and 42 pass.
    for (int r = c.TopRow; r < 4 && 21 * static_cast<int>(rows.size()) < grid->ClientHeight(); ++r)
      rows.push_back(r);
    ASSERT_EQ(cells.size(), rows.size() * 3);
    size_t i = 0;
    for (size_t line = 0; line < rows.size(); ++line) {
      for (int col = 0; col < 3; ++col, ++i) {
        const TDrawnCell& cell = cells[i];
        SCOPED_TRACE(testing::Message() << "cell " << col << "," << rows[line]);
        EXPECT_EQ(cell.Col, col);
        EXPECT_EQ(cell.Row, rows[line]);
        int top = 21 * static_cast<int>(line);
        EXPECT_EQ(cell.Rect, Bounds(41 * col, top, 40, 20));
        bool fixed = col == 0 || rows[line] == 0;
        bool current = col == 1 && rows[line] == grid->Row();
        EXPECT_EQ(cell.State.Contains(gdFixed), fixed);
        EXPECT_EQ(cell.State.Contains(gdSelected), current);
        EXPECT_EQ(cell.State.Contains(gdFocused), current && c.Focus);
      }
    }
  }
}

TEST_F(GridTest, DefaultDrawingDrawsTheTextUnlessTurnedOff) {
  grid->SetCells(1, 1, "Alpha");
  grid->SetCells(2, 3, "Omega");
  std::vector<String> calls = RecordPaintCalls(grid->Handle());
  EXPECT_TRUE(Drew(calls, "Alpha"));
  EXPECT_TRUE(Drew(calls, "Omega"));
  // Two pixels into the cell, clipped to it.
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const String& call) {
                           // Cell (1, 1) starts at (41, 21), so its text starts at (43, 23) and
                           // its clip ends at (81, 41).
                           return call.find("TextOut(43,23,'Alpha'") == 0 &&
                                  call.find("41,21,81,41") != String::npos;
                         }),
            calls.end());

  grid->SetDefaultDrawing(false);
  calls = RecordPaintCalls(grid->Handle());
  EXPECT_FALSE(Drew(calls, "Alpha"));

  grid->OnDrawCell = [this](TObject*, int ACol, int ARow, const TRect& Rect, TGridDrawState) {
    grid->Canvas()->TextOut(Rect.left, Rect.top, "<" + grid->Cells(ACol, ARow) + ">");
  };
  calls = RecordPaintCalls(grid->Handle());
  EXPECT_TRUE(Drew(calls, "<Alpha>"));
  EXPECT_FALSE(Drew(calls, "Alpha"));
}

// A refused cell gives no OnClick even though the mouse was pressed there, so the event depends on
// the move being accepted.
TEST_F(GridTest, SelectCellCanKeepTheCurrentCell) {
  grid->OnSelectCell = [](TObject*, int, int ARow, bool& CanSelect) { CanSelect = ARow != 3; };
  ClickCell(1, 3);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_TRUE(clickRows.empty());
  ClickCell(1, 2);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(clickRows, std::vector<int>{2});
}

TEST_F(GridTest, KeysMoveTheCurrentCellWithinTheScrollingCells) {
  struct TStep {
    int Key;
    TKeyModifiers Modifiers;
    int Col, Row;
  };
  // The steps form one path from cell (1, 1), so each depends on the one before. Home and End stay
  // in the row unless the second modifier flag is set, which takes Home from (2, 2) to (1, 1).
  // Three of the twelve keys push against an edge, leaving nine clicks; a move along a row logs
  // the same row again.
  const TStep steps[] = {
      {VK_DOWN, {}, 1, 2},  {VK_DOWN, {}, 1, 3},  {VK_DOWN, {}, 1, 3},
      {VK_RIGHT, {}, 2, 3}, {VK_RIGHT, {}, 2, 3}, {VK_UP, {}, 2, 2},
      {VK_HOME, {}, 1, 2},  {VK_END, {}, 2, 2},   {VK_HOME, {false, true, false}, 1, 1},
      {VK_LEFT, {}, 1, 1},  {VK_NEXT, {}, 1, 3},  {VK_PRIOR, {}, 1, 1},
  };
  grid->SetFocus();
  for (const TStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.Key);
    PressKey(grid->Handle(), step.Key, step.Modifiers);
    EXPECT_EQ(grid->Col(), step.Col);
    EXPECT_EQ(grid->Row(), step.Row);
  }
  // Every key that moved fired OnClick.
  EXPECT_EQ(clickRows, (std::vector<int>{2, 3, 3, 2, 2, 2, 1, 3, 1}));
}

TEST_F(GridTest, TabMovesBetweenCellsOnlyWithGoTabs) {
  // The second grid gives Tab somewhere to go while the first does not keep the key for itself.
  auto* other = new TStringGrid(form);
  other->SetParent(form);
  other->SetBounds(0, 160, 100, 50);
  grid->SetFocus();
  PressKey(grid->Handle(), VK_TAB);
  EXPECT_EQ(GetFocus(), other->Handle());

  grid->SetOptions(grid->Options() + TGridOptions{goTabs});
  // The first Tab left the focus on the other grid, so it has to come back before Tab can move
  // between cells.
  grid->SetFocus();
  PressKey(grid->Handle(), VK_TAB);
  EXPECT_EQ(GetFocus(), grid->Handle());
  EXPECT_EQ(grid->Col(), 2);
  // From the last column Tab wraps to the first scrolling column of the next row, (2, 1) to (1,
  // 2).
  PressKey(grid->Handle(), VK_TAB);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridTest, VerticalScrollBarAppearsWhenRowsDoNotFitAndMovesTopRow) {
  grid->SetScrollBars(ssVertical);
  // The state is a snapshot, so it is read again after the row count changes.
  TScrollBarState bar = grid->VertScrollBar();
  EXPECT_TRUE(IsRectEmpty(&bar.Bounds));
  grid->SetRowCount(20);
  bar = grid->VertScrollBar();
  ASSERT_FALSE(IsRectEmpty(&bar.Bounds));
  EXPECT_EQ(bar.Bounds.left, 200 - ScrollBarThickness());
  // 150 pixels hold the fixed row and 6 rows of 21 (the seventh only in part).
  EXPECT_EQ(grid->VisibleRowCount(), 6);
  // Positions count from 0 but TopRow from 1, after the fixed row, so the last position, 13, is
  // TopRow 14 with rows 14 to 19 in view. A page is the 6 whole rows, hence 14 to 8 below.
  EXPECT_EQ(bar.MaxPosition(), 19 - 6);

  ClickAt(grid->Handle(), bar.Bounds.left + 3, bar.Bounds.bottom - 3);  // the down arrow
  EXPECT_EQ(grid->TopRow(), 2);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(grid->TopRow(), 14);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(grid->TopRow(), 8);
  EXPECT_TRUE(clickRows.empty());

  // A current row moved out of view scrolls it back in.
  grid->SetFocus();
  PressKey(grid->Handle(), VK_END, {false, true, false});
  EXPECT_EQ(grid->Row(), 19);
  EXPECT_EQ(grid->TopRow(), 14);
  PressKey(grid->Handle(), VK_HOME, {false, true, false});
  EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(GridTest, DraggingTheThumbScrollsOnReleaseOrWhileTrackingWithGoThumbTracking) {
  grid->SetScrollBars(ssVertical);
  grid->SetRowCount(40);
  // The option is only ever added, so the case without tracking has to come first.
  for (bool tracking : {false, true}) {
    SCOPED_TRACE(tracking ? "tracking" : "not tracking");
    grid->SetTopRow(1);
    if (tracking) grid->SetOptions(grid->Options() + TGridOptions{goThumbTracking});
    // Read after the scroll back to row 1, since the press must land on the thumb where it now is.
    TRect thumb = ScrollBarThumbRect(grid->VertScrollBar());
    int x = (thumb.left + thumb.right) / 2;
    SendMessage(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, thumb.top + 2));
    SendMessage(grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 100));
    EXPECT_EQ(grid->TopRow() > 1, tracking);
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, 100));
    EXPECT_GT(grid->TopRow(), 10);
  }
}

TEST_F(GridTest, ColsAndRowsAreStringListViewsOfTheCells) {
  TStringList lines;
  lines.SetCommaText("a,b,c");
  grid->Rows(2)->Assign(&lines);
  EXPECT_EQ(grid->Cells(0, 2), "a");
  EXPECT_EQ(grid->Cells(2, 2), "c");
  // A column's list has one string per row, fixed row included, and a row's list one per column,
  // so index 3 is valid in Cols(1) but not in Rows(2).
  EXPECT_EQ(grid->Cols(1)->Count(), 4);
  EXPECT_EQ(grid->Cols(1)->Strings(2), "b");
  grid->Cols(1)->Put(0, "head");
  EXPECT_EQ(grid->Cells(1, 0), "head");
  // Add fills the first empty cell of the line.
  EXPECT_EQ(grid->Cols(1)->Add("new"), 1);
  EXPECT_EQ(grid->Cells(1, 1), "new");
  EXPECT_THROW(grid->Cols(1)->Delete(0), EInvalidGridOperation);
  EXPECT_THROW(grid->Rows(2)->Strings(3), EStringListError);
  // A shrunk grid keeps its cells for when it grows again.
  grid->SetRowCount(2);
  grid->SetRowCount(4);
  EXPECT_EQ(grid->Cells(2, 2), "c");
}

TEST_F(GridTest, ObjectsArePerCellAndNotOwned) {
  // The marker is on the stack and ends before TearDown frees the grid, so the grid must neither
  // free nor use the pointers it holds.
  TObject marker;
  grid->SetObjects(2, 1, &marker);
  EXPECT_EQ(grid->Objects(2, 1), &marker);
  EXPECT_EQ(grid->Objects(1, 2), nullptr);
  EXPECT_EQ(grid->Rows(1)->Objects(2), &marker);
}

TEST_F(GridTest, FixedCountsStayBelowTheCounts) {
  // Four fixed rows out of four would leave no scrolling row. Shrinking to one row is not refused;
  // it lowers the fixed count from 1 to 0 instead.
  EXPECT_THROW(grid->SetFixedRows(4), EInvalidGridOperation);
  grid->SetRowCount(1);
  EXPECT_EQ(grid->FixedRows(), 0);
  EXPECT_EQ(grid->Row(), 0);
}

TEST_F(GridTest, EditingWritesTheTypedTextOnEnterAndEscapeDropsIt) {
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->SetCells(1, 1, "old");
  TypeText(grid->Handle(), "new\x1B");
  EXPECT_EQ(grid->Cells(1, 1), "old");
  EXPECT_FALSE(grid->EditorMode());
  // Typing starts from an empty text, not from "old": "new" loses two letters to the backspaces,
  // gains "ow" and is written as "now". F2 below opens the editor with the text kept, so "!" is
  // appended.
  TypeText(grid->Handle(), "new\b\bow\n");
  EXPECT_EQ(grid->Cells(1, 1), "now");
  PressKey(grid->Handle(), VK_F2);
  TypeText(grid->Handle(), "!");
  PressKey(grid->Handle(), VK_DOWN);
  EXPECT_EQ(grid->Cells(1, 1), "now!");
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridTest, DoubleClickFiresOnDblClickWithTheRowOfTheFirstClick) {
  int doubleClicks = 0;
  grid->OnDblClick = [&](TObject*) {
    ++doubleClicks;
    EXPECT_EQ(grid->Row(), 2);
  };
  TRect r = grid->CellRect(1, 2);
  HWND wnd = grid->Handle();
  LPARAM at = MAKELPARAM(static_cast<WORD>(r.left + 5), static_cast<WORD>(r.top + 5));
  // Windows sends a double click as down, up, double-click, up. Only the first press moves the
  // current cell, so the click log ends with a single 2.
  SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(wnd, WM_LBUTTONUP, 0, at);
  SendMessage(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessage(wnd, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(clickRows, std::vector<int>{2});
}

}  // namespace
