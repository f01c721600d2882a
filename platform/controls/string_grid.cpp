/*
 * Lays out, scrolls, edits and paints a grid of cells whose fixed rows and columns stay in place
 * while the rest scrolls by whole rows and columns. Geometry is worked out on demand:
 * LayoutScrollBars decides the bars and the largest first row and column, and CellArea, CellRect
 * and painting build on it. Setters that change the shape end in ShapeChanged, which brings the
 * current cell and the scroll position back into range. Mouse and keys go through FocusCell, which
 * commits an open edit, asks SelectCell, moves, scrolls and clicks, in that order. TDrawGrid hands
 * cell drawing to an event, and TStringGrid adds texts and objects in a sparse map.
 */
#include "platform/controls/string_grid.h"

// Sections: registration; shape; layout and scrolling; the
// current cell; mouse and keyboard; painting; TDrawGrid; TStringGrid.

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/graphics/device_context.h"
#include "platform/windows/win_api.h"

// ---- Registration ------------------------------------------------------------------

REGISTER_CLASS(TCustomGrid)
REGISTER_CLASS(TDrawGrid)
REGISTER_CLASS(TStringGrid)

namespace {

// What TDrawGrid and TStringGrid publish alike. Counts come before the fixed
// counts, so a form file's fixed rows always fit the rows it gives.
template <class T>
void PublishGrid(TClassBuilder<T>& c) {
  c.Property("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount, 5);
  c.Property("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount, 5);
  c.Publish("Align");
  c.Property("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle, bsSingle);
  c.Publish("Color", clWindow);
  c.Property("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth,
             64);
  c.Property("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing, true);
  c.Property("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight,
             24);
  c.Publish("Enabled");
  c.Property("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor, clBtnFace);
  c.Property("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols, 1);
  c.Property("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows, 1);
  c.Publish("Font");
  c.Property("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth, 1);
  c.Property("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions,
             TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars, ssBoth);
  c.Publish({"ShowHint", "TabOrder"});
  c.Publish("TabStop", true);
  c.Publish({"Visible", "OnClick", "OnDblClick"});
  // This event is a member of TDrawGrid, so T has to derive from TDrawGrid and not just from
  // TCustomGrid.
  c.Property("OnDrawCell", &TDrawGrid::OnDrawCell, &TDrawGrid::OnDrawCell);
  c.Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
             "OnMouseMove", "OnMouseUp"});
  c.Property("OnSelectCell", &TCustomGrid::OnSelectCell, &TCustomGrid::OnSelectCell);
  c.Property("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged, &TCustomGrid::OnTopLeftChanged);
}

// Width of the sunken frame of BorderStyle bsSingle.
constexpr int FrameWidth = 2;

// For "a" followed by the two bytes C3 A9, end starts on A9, steps back to C3 and the erase leaves
// "a". Removing one byte alone would leave a broken character.
void RemoveLastCharacter(String& Text) {
  if (Text.empty()) return;
  size_t end = Text.size() - 1;
  // Back over UTF-8 continuation bytes to the start of the character.
  while (end > 0 && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80) --end;
  Text.erase(end);
}

}  // namespace

void TDrawGrid::Publish(TClassBuilder<TDrawGrid>& c) {
  PublishGrid(c);
}

void TStringGrid::Publish(TClassBuilder<TStringGrid>& c) {
  PublishGrid(c);
}

// ---- Shape ---------------------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  // OnClick follows the current cell (mouse or keys), not the button's release.
  SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csSetCaption});
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

// The vector stays empty until a column gets a width of its own, so a missing entry means the
// default width. Out of range indexes get the default too.
int TCustomGrid::ColWidths(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FColWidths.size())) return FDefaultColWidth;
  return FColWidths[static_cast<size_t>(Index)];
}

int TCustomGrid::RowHeights(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FRowHeights.size())) return FDefaultRowHeight;
  return FRowHeights[static_cast<size_t>(Index)];
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (Index < 0 || Index >= FColCount) throw EInvalidGridOperation("Grid index out of range");
  // The first width set fills in the whole vector with the default, so the other columns keep
  // their size.
  if (FColWidths.size() < static_cast<size_t>(FColCount))
    FColWidths.resize(static_cast<size_t>(FColCount), FDefaultColWidth);
  int& width = FColWidths[static_cast<size_t>(Index)];
  if (width == std::max(Value, 0)) return;
  width = std::max(Value, 0);
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (Index < 0 || Index >= FRowCount) throw EInvalidGridOperation("Grid index out of range");
  if (FRowHeights.size() < static_cast<size_t>(FRowCount))
    FRowHeights.resize(static_cast<size_t>(FRowCount), FDefaultRowHeight);
  int& height = FRowHeights[static_cast<size_t>(Index)];
  if (height == std::max(Value, 0)) return;
  height = std::max(Value, 0);
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetColCount(int Value) {
  Value = std::max(Value, 1);
  if (Value == FColCount) return;
  int old = FColCount;
  FColCount = Value;
  // At least one column must scroll: with 3 fixed columns, a ColCount of 2 leaves 1 fixed.
  // ClampCurrent relies on this, as std::clamp needs its lower bound not to exceed the upper one.
  if (FFixedCols >= FColCount) FFixedCols = FColCount - 1;
  // An empty vector stays empty, so the columns go on following the default width.
  if (!FColWidths.empty()) FColWidths.resize(static_cast<size_t>(FColCount), FDefaultColWidth);
  ShapeChanged(old, FRowCount);
}

void TCustomGrid::SetRowCount(int Value) {
  Value = std::max(Value, 1);
  if (Value == FRowCount) return;
  int old = FRowCount;
  FRowCount = Value;
  // Keeps one scrolling row, for the same reason as in SetColCount.
  if (FFixedRows >= FRowCount) FFixedRows = FRowCount - 1;
  if (!FRowHeights.empty()) FRowHeights.resize(static_cast<size_t>(FRowCount), FDefaultRowHeight);
  ShapeChanged(FColCount, old);
}

void TCustomGrid::SetFixedCols(int Value) {
  if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
  if (Value >= FColCount)
    throw EInvalidGridOperation("Fixed column count must be less than column count");
  if (Value == FFixedCols) return;
  FFixedCols = Value;
  // The old position may now lie among the fixed columns, so both the view and the current cell
  // restart at the first scrolling column. This does not go through FocusCell, so OnSelectCell is
  // not asked.
  FLeftCol = FCol = Value;
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
  if (Value >= FRowCount)
    throw EInvalidGridOperation("Fixed row count must be less than row count");
  if (Value == FFixedRows) return;
  FFixedRows = Value;
  FTopRow = FRow = Value;
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  FDefaultColWidth = std::max(Value, 0);
  // A new default drops the widths set for single columns.
  FColWidths.clear();
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  FDefaultRowHeight = std::max(Value, 0);
  FRowHeights.clear();
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetGridLineWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // Taking goEditing away ends an open edit and drops its text; CommitEdit is not called.
  if (!FOptions.Contains(goEditing)) FEditing = false;
  // Options decide whether grid lines take up room and whether whole rows are selected, so the
  // layout and the current column may both change.
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetBorderStyle(TFormBorderStyle Value) {
  // Any style but bsNone is taken as bsSingle.
  Value = Value == bsNone ? bsNone : bsSingle;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  ShapeChanged(FColCount, FRowCount);
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (Value == FDefaultDrawing) return;
  FDefaultDrawing = Value;
  Invalidate();
}

// Callers set their fields first, since ClampCurrent works with the new shape. Those that leave
// the counts alone pass the present counts, so old and new are then equal.
void TCustomGrid::ShapeChanged(int OldColCount, int OldRowCount) {
  ClampCurrent();
  SizeChanged(OldColCount, OldRowCount);
  Invalidate();
}

// Order matters here: the fixed and total counts must already agree. In row select mode the
// current column is pinned to the first scrolling one. SetTopLeft is called just when something
// moved, so TopLeftChanged does not run for nothing.
void TCustomGrid::ClampCurrent() {
  FRow = std::clamp(FRow, FFixedRows, FRowCount - 1);
  FCol = FOptions.Contains(goRowSelect) ? FFixedCols : std::clamp(FCol, FFixedCols, FColCount - 1);
  int top = std::clamp(FTopRow, FFixedRows, std::max(MaxTopRow(), FFixedRows));
  int left = std::clamp(FLeftCol, FFixedCols, std::max(MaxLeftCol(), FFixedCols));
  if (top != FTopRow || left != FLeftCol) SetTopLeft(top, left);
}

// ---- Layout and scrolling --------------------------------------------------------------------

int TCustomGrid::VertLineWidth(int ACol) const {
  // The line to the right of a column belongs to it, and fixed columns follow an option of their
  // own. Without the option the line takes no room at all.
  bool lines = FOptions.Contains(ACol < FFixedCols ? goFixedVertLine : goVertLine);
  return lines ? FGridLineWidth : 0;
}

int TCustomGrid::HorzLineWidth(int ARow) const {
  bool lines = FOptions.Contains(ARow < FFixedRows ? goFixedHorzLine : goHorzLine);
  return lines ? FGridLineWidth : 0;
}

int TCustomGrid::ColExtent(int Index) const {
  return ColWidths(Index) + VertLineWidth(Index);
}

int TCustomGrid::RowExtent(int Index) const {
  return RowHeights(Index) + HorzLineWidth(Index);
}

// Rebuilds both bar states from scratch, along with FMaxTopRow and FMaxLeftCol. The position
// getters and the painting call it again rather than trusting an earlier result, so it must not
// call anything that relies on CellArea.
void TCustomGrid::LayoutScrollBars() {
  TRect inner = ClientRect();
  if (FBorderStyle == bsSingle) InflateRect(&inner, -FrameWidth, -FrameWidth);
  int size = ScrollBarThickness();
  bool wantVert = FScrollBars == ssVertical || FScrollBars == ssBoth;
  bool wantHorz = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  int allRows = 0, allCols = 0;
  for (int i = 0; i < FRowCount; ++i) allRows += RowExtent(i);
  for (int i = 0; i < FColCount; ++i) allCols += ColExtent(i);
  bool vert = false, horz = false;
  // A bar takes room from the other direction, which may then need its own.
  for (int pass = 0; pass < 2; ++pass) {
    int height = inner.Height() - (horz ? size : 0);
    int width = inner.Width() - (vert ? size : 0);
    // With an inner area of 100 by 100, bars 16 thick, rows totalling 110 and columns 90, the
    // first pass wants the vertical bar alone. The second sees a width of 84 and adds the
    // horizontal one. Two passes are enough, as a bar needed with more room is still needed with
    // less.
    vert = wantVert && allRows > height;
    horz = wantHorz && allCols > width;
  }
  TRect area = inner;
  if (vert) area.right -= size;
  if (horz) area.bottom -= size;
  // Resetting the states leaves Bounds empty for a bar that is not shown; CellArea, BarMouseDown
  // and Paint read that as no bar. FScrolling points at these members, so they are assigned in
  // place.
  FVertBar = TScrollBarState{};
  FVertBar.Kind = sbVertical;
  FHorzBar = TScrollBarState{};
  FHorzBar.Kind = sbHorizontal;
  // Positions count scrolling rows (columns); a page is what fits below the
  // fixed ones, and the last position shows the last row at the bottom.
  // The largest first row (column) still fills the area; scrolling is
  // possible up to it with or without a bar.
  auto fill = [this](TScrollBarState& bar, bool shown, const TRect& bounds, int count, int fixed,
                     int first, int room, auto extent) {
    for (int i = 0; i < fixed; ++i) room -= extent(i);
    // Walks back from the last row while its predecessors still fit. With 10 rows of extent 25, 1
    // fixed and a height of 120, room is 95: rows 9, 8 and 7 take 75 and a fourth would need 100,
    // so the largest first row is 7.
    int last = count - 1, used = extent(last);
    while (last - 1 >= fixed && used + extent(last - 1) <= room) used += extent(--last);
    int visible = 0;
    for (int i = first, total = 0; i < count && (total += extent(i)) <= room; ++i) ++visible;
    bar.PageSize = std::max(visible, 1);
    // In the same example 3 rows are visible, so Max is 7 - 1 + 3 - 1 = 8, the index of the last
    // of the 9 scrolling rows counted from 0. PageSize is at least 1 even when no row fits.
    bar.Max = std::max(last, fixed) - fixed + bar.PageSize - 1;
    bar.Position = first - fixed;
    // During a drag the thumb follows the mouse, not the first row, which may stay put until the
    // release.
    if (FScrolling == &bar) {
      bar.PressedPart = FPressedPart;
      if (FPressedPart == SB_THUMBTRACK) bar.Position = FThumbPosition;
    }
    if (shown) bar.Bounds = bounds;
    return std::max(last, fixed);
  };
  FMaxTopRow =
      fill(FVertBar, vert, Rect(area.right, inner.top, inner.right, area.bottom), FRowCount,
           FFixedRows, FTopRow, area.Height(), [this](int i) { return RowExtent(i); });
  FMaxLeftCol =
      fill(FHorzBar, horz, Rect(inner.left, area.bottom, area.right, inner.bottom), FColCount,
           FFixedCols, FLeftCol, area.Width(), [this](int i) { return ColExtent(i); });
}

TRect TCustomGrid::CellArea() {
  LayoutScrollBars();
  TRect area = ClientRect();
  if (FBorderStyle == bsSingle) InflateRect(&area, -FrameWidth, -FrameWidth);
  if (!IsRectEmpty(&FVertBar.Bounds)) area.right = FVertBar.Bounds.left;
  if (!IsRectEmpty(&FHorzBar.Bounds)) area.bottom = FHorzBar.Bounds.top;
  // A control smaller than its frame and bars gets an empty area instead of one with negative
  // sides.
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

int TCustomGrid::MaxTopRow() {
  LayoutScrollBars();
  return FMaxTopRow;
}

int TCustomGrid::MaxLeftCol() {
  LayoutScrollBars();
  return FMaxLeftCol;
}

// Counts rows whose cell fits in full, even if the line below it is cut off. With a room of 99 and
// rows of 24 plus a line of 1 the result is 4, although four full extents need 100.
int TCustomGrid::VisibleRowCount() {
  TRect area = CellArea();
  int room = area.Height();
  for (int i = 0; i < FFixedRows; ++i) room -= RowExtent(i);
  int count = 0;
  for (int i = FTopRow; i < FRowCount; ++i) {
    room -= RowHeights(i);
    if (room < 0) break;
    ++count;
    room -= HorzLineWidth(i);
  }
  return count;
}

int TCustomGrid::VisibleColCount() {
  TRect area = CellArea();
  int room = area.Width();
  for (int i = 0; i < FFixedCols; ++i) room -= ColExtent(i);
  int count = 0;
  for (int i = FLeftCol; i < FColCount; ++i) {
    room -= ColWidths(i);
    if (room < 0) break;
    ++count;
    room -= VertLineWidth(i);
  }
  return count;
}

// Gives the visible part of a cell, cut to the cell area and without its grid lines. Cells out of
// range, scrolled away behind the fixed ones or beyond the far edge give an empty rectangle, so
// callers test with IsRectEmpty.
TRect TCustomGrid::CellRect(int ACol, int ARow) {
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return {};
  if ((ACol >= FFixedCols && ACol < FLeftCol) || (ARow >= FFixedRows && ARow < FTopRow)) return {};
  TRect area = CellArea();
  int x = area.left;
  // Adds the fixed columns before ACol, then the scrolling ones from the first visible. With 1
  // fixed column, LeftCol 3 and extents of 65, column 4 starts 130 to the right of the area. For a
  // fixed column the second loop does not run.
  for (int i = 0; i < std::min(ACol, FFixedCols); ++i) x += ColExtent(i);
  for (int i = FLeftCol; i < ACol; ++i) x += ColExtent(i);
  int y = area.top;
  for (int i = 0; i < std::min(ARow, FFixedRows); ++i) y += RowExtent(i);
  for (int i = FTopRow; i < ARow; ++i) y += RowExtent(i);
  TRect cell = Rect(x, y, x + ColWidths(ACol), y + RowHeights(ARow));
  TRect shown;
  if (!IntersectRect(&shown, &cell, &area)) return {};
  return shown;
}

// On failure both results are -1, also when just one direction misses. A point on a grid line
// counts as the cell before it, because extents include the line.
bool TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  ACol = ARow = -1;
  TRect area = CellArea();
  if (X < area.left || X >= area.right || Y < area.top || Y >= area.bottom) return false;
  auto find = [](int at, int start, int fixed, int first, int count, auto extent) {
    int pos = start;
    for (int i = 0; i < fixed; ++i) {
      pos += extent(i);
      if (at < pos) return i;
    }
    for (int i = first; i < count; ++i) {
      pos += extent(i);
      if (at < pos) return i;
    }
    return -1;
  };
  int col =
      find(X, area.left, FFixedCols, FLeftCol, FColCount, [this](int i) { return ColExtent(i); });
  int row =
      find(Y, area.top, FFixedRows, FTopRow, FRowCount, [this](int i) { return RowExtent(i); });
  if (col < 0 || row < 0) return false;
  ACol = col;
  ARow = row;
  return true;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  TGridCoord coord;
  MouseToCell(X, Y, coord.X, coord.Y);
  return coord;
}

// Stores the values as given, so callers clamp them first. Nothing is repainted or reported when
// the position stays the same.
void TCustomGrid::SetTopLeft(int ATopRow, int ALeftCol) {
  if (ATopRow == FTopRow && ALeftCol == FLeftCol) return;
  FTopRow = ATopRow;
  FLeftCol = ALeftCol;
  Invalidate();
  TopLeftChanged();
}

void TCustomGrid::SetTopRow(int Value) {
  SetTopLeft(std::clamp(Value, FFixedRows, std::max(MaxTopRow(), FFixedRows)), FLeftCol);
}

void TCustomGrid::SetLeftCol(int Value) {
  SetTopLeft(FTopRow, std::clamp(Value, FFixedCols, std::max(MaxLeftCol(), FFixedCols)));
}

void TCustomGrid::ScrollRows(int Delta) {
  SetTopRow(FTopRow + Delta);
}

void TCustomGrid::Scroll(TScrollBarKind Kind, int Code, int ThumbPosition) {
  LayoutScrollBars();
  TScrollBarState bar = Kind == sbVertical ? FVertBar : FHorzBar;
  // The laid out position may be that of a dragged thumb, so the step starts from the real first
  // row or column. Positions count from 0 at the first scrolling one: with 1 fixed row, TopRow 4
  // is position 3.
  bar.Position = Kind == sbVertical ? FTopRow - FFixedRows : FLeftCol - FFixedCols;
  int position = ScrollBarStep(bar, Code, ThumbPosition);
  if (Kind == sbVertical)
    SetTopRow(FFixedRows + position);
  else
    SetLeftCol(FFixedCols + position);
}

// Moves the view as little as it can: a cell before the first visible one becomes the first, and
// one past the end is brought in at the far edge. Fixed cells ask for no scrolling in their
// direction.
void TCustomGrid::ScrollIntoView(int ACol, int ARow) {
  TRect area = CellArea();
  int top = FTopRow, left = FLeftCol;
  if (ARow >= FFixedRows) {
    if (ARow < top) {
      top = ARow;
    } else {
      int room = area.Height();
      for (int i = 0; i < FFixedRows; ++i) room -= RowExtent(i);
      // The first row from which ARow still shows in full.
      int first = ARow, used = RowHeights(ARow);
      // The target counts without its line, which may be cut off. With heights of 24 plus 1 and a
      // room of 95, row 9 takes 24, rows 8 and 7 bring it to 74 and row 6 would make 99, so first
      // is 7.
      while (first - 1 >= FFixedRows && used + RowExtent(first - 1) <= room)
        used += RowExtent(--first);
      if (top < first) top = first;
    }
  }
  // With whole rows selected the current column is fixed, and scrolling to it would undo the
  // user's sideways scrolling.
  if (ACol >= FFixedCols && !FOptions.Contains(goRowSelect)) {
    if (ACol < left) {
      left = ACol;
    } else {
      int room = area.Width();
      for (int i = 0; i < FFixedCols; ++i) room -= ColExtent(i);
      int first = ACol, used = ColWidths(ACol);
      while (first - 1 >= FFixedCols && used + ColExtent(first - 1) <= room)
        used += ColExtent(--first);
      if (left < first) left = first;
    }
  }
  top = std::clamp(top, FFixedRows, std::max(MaxTopRow(), FFixedRows));
  left = std::clamp(left, FFixedCols, std::max(MaxLeftCol(), FFixedCols));
  SetTopLeft(top, left);
}

// ---- The current cell ---------------------------------------------------------------------

TGridRect TCustomGrid::Selection() const {
  if (FOptions.Contains(goRowSelect)) return {FFixedCols, FRow, FColCount - 1, FRow};
  return {FCol, FRow, FCol, FRow};
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
  // Starts as true, so a grid without a handler allows each move.
  bool canSelect = true;
  OnSelectCell(this, ACol, ARow, canSelect);
  return canSelect;
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!HandleAllocated()) return;
  TRect r = CellRect(ACol, ARow);
  if (IsRectEmpty(&r)) return;
  // One pixel more on each side also repaints the lines that border the cell.
  InflateRect(&r, 1, 1);
  InvalidateRect(Handle(), &r, TRUE);
}

void TCustomGrid::InvalidateRow(int ARow) {
  if (!HandleAllocated()) return;
  TRect area = CellArea();
  // Any column in view will do to find the row's top and bottom. A scrolled away column would give
  // an empty rectangle, so this takes a fixed column if there is one and else the first visible.
  TRect r = CellRect(FFixedCols > 0 ? 0 : FLeftCol, ARow);
  if (IsRectEmpty(&r)) return;
  r.left = area.left;
  r.right = area.right;
  InflateRect(&r, 0, 1);
  InvalidateRect(Handle(), &r, TRUE);
}

// Changes the current cell without asking OnSelectCell, scrolling or clicking; FocusCell adds
// those. The old row is invalidated before the fields change and the new one after.
void TCustomGrid::MoveCurrent(int ACol, int ARow) {
  if (FOptions.Contains(goRowSelect)) ACol = FFixedCols;
  ACol = std::clamp(ACol, FFixedCols, FColCount - 1);
  ARow = std::clamp(ARow, FFixedRows, FRowCount - 1);
  if (ACol == FCol && ARow == FRow) return;
  InvalidateRow(FRow);
  FCol = ACol;
  FRow = ARow;
  InvalidateRow(FRow);
}

void TCustomGrid::FocusCell(int ACol, int ARow) {
  if (ACol < FFixedCols || ACol >= FColCount || ARow < FFixedRows || ARow >= FRowCount) return;
  // The edit must be stored while FCol and FRow still name the edited cell. It comes before
  // SelectCell, so a refused move ends the edit as well.
  if (FEditing) CommitEdit();
  if (!SelectCell(ACol, ARow)) return;
  MoveCurrent(ACol, ARow);
  ScrollIntoView(FCol, FRow);
  // Comes last, so that the click sees the new cell already current and in view.
  Click();
}

void TCustomGrid::SetCol(int Value) {
  if (Value != FCol) FocusCell(Value, FRow);
}

void TCustomGrid::SetRow(int Value) {
  if (Value != FRow) FocusCell(FCol, Value);
}

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value && !FOptions.Contains(goEditing)) return;
  if (Value == FEditing) return;
  if (Value) {
    // Editing opened this way starts with the cell's present text, while typing into the cell
    // starts with an empty one, as KeyPress shows.
    FEditText = GetEditText(FCol, FRow);
    FEditing = true;
  } else {
    CommitEdit();
  }
  InvalidateCell(FCol, FRow);
}

void TCustomGrid::CommitEdit() {
  if (!FEditing) return;
  // Cleared before SetEditText, so a nested call made while the text is being stored returns at
  // once and does not store it twice.
  FEditing = false;
  SetEditText(FCol, FRow, FEditText);
  InvalidateCell(FCol, FRow);
}

// ---- Mouse and keyboard ------------------------------------------------------------------------

void TCustomGrid::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && !Enabled()) return;
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Claims the arrow keys from dialog handling, and Tab just with goTabs; otherwise Tab stays
      // free to move the focus to the next control.
      Message.Result = DLGC_WANTARROWS | (FOptions.Contains(goTabs) ? DLGC_WANTTAB : 0) |
                       (FOptions.Contains(goEditing) ? DLGC_WANTCHARS : 0);
      return;
    case WM_MOUSEWHEEL: {
      int delta = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.WParam)));
      // The sign alone decides: a delta of 120 or 240 scrolls three rows up. The view moves and
      // the current cell stays where it is.
      ScrollRows(delta > 0 ? -3 : 3);
      Message.Result = 0;
      return;
    }
    case WM_SIZE:
      TCustomControl::WndProc(Message);
      // More room lowers the largest first row, so a grid scrolled to its end has to move back to
      // stay filled.
      ClampCurrent();
      Invalidate();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(Message);
      // The focus rectangle comes and goes with the focus.
      Invalidate();
      return;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(Message.Msg == WM_VSCROLL ? sbVertical : sbHorizontal,
             LOWORD(static_cast<uintptr_t>(Message.WParam)),
             static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.WParam))));
      Message.Result = 0;
      return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // The drag is given up when the capture is lost. Without goThumbTracking the rows had not
      // moved yet, so the thumb returns to their position.
      if (FScrolling) {
        FScrolling = nullptr;
        FPressedPart = SB_NOWHERE;
        Invalidate();
      }
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

// True means the point lies on a bar, even if it hits no part of it, so MouseDown does not go on
// to look for a cell there.
bool TCustomGrid::BarMouseDown(TPoint P) {
  LayoutScrollBars();
  for (TScrollBarState* bar : {&FVertBar, &FHorzBar}) {
    if (!PtInRect(&bar->Bounds, P)) continue;
    int part = ScrollBarHitTest(*bar, P);
    if (part == SB_NOWHERE) return true;
    FScrolling = bar;
    FPressedPart = part;
    SetCapture(Handle());
    if (part == SB_THUMBTRACK) {
      TRect thumb = ScrollBarThumbRect(*bar);
      // Remembers where inside the thumb it was taken. A thumb starting at 34 and pressed at 40
      // gives 6, which MouseMove takes off again so the thumb does not jump to the pointer.
      FThumbGrab = bar->Kind == sbVertical ? P.y - thumb.top : P.x - thumb.left;
      FThumbPosition = bar->Position;
    } else {
      Scroll(bar->Kind, part, 0);
    }
    Invalidate();
    return true;
  }
  return false;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (BarMouseDown(Point(X, Y))) return;
  // The first press of a double click has already focused the cell, so the second does not raise
  // another click.
  if (Shift.Contains(ssDouble)) return;
  int col, row;
  if (!MouseToCell(X, Y, col, row)) return;
  if (col < FFixedCols || row < FFixedRows) return;
  FocusCell(col, row);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FScrolling || FPressedPart != SB_THUMBTRACK) return;
  LayoutScrollBars();
  TScrollBarState& bar = *FScrolling;
  // Measured from the start of the bar. For a bar starting at 2, a mouse at 60 and a grab of 6,
  // the thumb is asked to start at 52.
  int along = bar.Kind == sbVertical ? Y - bar.Bounds.top : X - bar.Bounds.left;
  int position = ScrollBarPositionAt(bar, along - FThumbGrab);
  // Small moves within one position cause neither scrolling nor repainting.
  if (position == FThumbPosition) return;
  FThumbPosition = position;
  if (FOptions.Contains(goThumbTracking))
    Scroll(bar.Kind, SB_THUMBTRACK, position);
  else
    Invalidate();
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FScrolling && Button == mbLeft) {
    // The kind and part are kept before the fields are cleared. Clearing comes before Scroll, so
    // the bars follow the real rows again, and before ReleaseCapture, whose WM_CAPTURECHANGED then
    // finds no drag to give up.
    TScrollBarKind kind = FScrolling->Kind;
    bool thumb = FPressedPart == SB_THUMBTRACK;
    FScrolling = nullptr;
    FPressedPart = SB_NOWHERE;
    // Without thumb tracking the rows follow the thumb when it is let go.
    if (thumb) Scroll(kind, SB_THUMBPOSITION, FThumbPosition);
    if (GetCapture() == Handle()) ReleaseCapture();
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // A key of 0 has been used up by the inherited handling.
  if (Key == 0) return;
  bool rowSelect = FOptions.Contains(goRowSelect);
  int col = FCol, row = FRow;
  // At least 1, so the page keys still move when not even one row fits.
  int page = std::max(VisibleRowCount(), 1);
  if (FEditing) {
    if (Key == VK_RETURN) {
      CommitEdit();
      Key = 0;
    } else if (Key == VK_ESCAPE) {
      // Escape drops the typed text, where Return stores it.
      FEditing = false;
      InvalidateCell(FCol, FRow);
      Key = 0;
    }
    // While editing, the vertical keys and Tab go on to move the current cell, and FocusCell
    // commits the edit on the way. Other keys, Left and Right among them, stop here, as does a key
    // just set to 0.
    if (Key != VK_UP && Key != VK_DOWN && Key != VK_PRIOR && Key != VK_NEXT && Key != VK_TAB)
      return;
  }
  switch (Key) {
    case VK_UP:
      --row;
      break;
    case VK_DOWN:
      ++row;
      break;
    case VK_LEFT:
      if (rowSelect)
        SetLeftCol(FLeftCol - 1);
      else
        --col;
      break;
    case VK_RIGHT:
      if (rowSelect)
        SetLeftCol(FLeftCol + 1);
      else
        ++col;
      break;
    case VK_PRIOR:
      row -= page;
      // Moves the view by the same page as the row, so the current cell keeps its place on screen
      // where the range allows. With TopRow 9, row 11 and a page of 4 the result is TopRow 5 and
      // row 7.
      SetTopRow(FTopRow - page);
      break;
    case VK_NEXT:
      row += page;
      SetTopRow(FTopRow + page);
      break;
    case VK_HOME:
      if (Shift.Contains(ssCtrl) || rowSelect) row = FFixedRows;
      if (!rowSelect) col = FFixedCols;
      break;
    case VK_END:
      if (Shift.Contains(ssCtrl) || rowSelect) row = FRowCount - 1;
      if (!rowSelect) col = FColCount - 1;
      break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return;
      if (Shift.Contains(ssShift)) {
        // Tab runs through the scrolling cells line by line. With 5 columns, 1 of them fixed, Tab
        // from column 4 of row 2 goes to column 1 of row 3, and Shift+Tab goes back.
        if (--col < FFixedCols) col = FColCount - 1, --row;
      } else if (++col >= FColCount) {
        col = FFixedCols, ++row;
      }
      if (row < FFixedRows || row >= FRowCount) return;  // leaves the grid
      break;
    case VK_F2:
      SetEditorMode(true);
      Key = 0;
      return;
    default:
      return;
  }
  // The key counts as handled even when the clamping below leaves the cell where it was, as with
  // Up on the first scrolling row.
  Key = 0;
  col = std::clamp(col, FFixedCols, FColCount - 1);
  row = std::clamp(row, FFixedRows, FRowCount - 1);
  if (col != FCol || row != FRow) FocusCell(col, row);
}

void TCustomGrid::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0 || !FOptions.Contains(goEditing)) return;
  // Bytes from 0x80 up would be negative in a signed char and fail the test against 0x20, so they
  // are compared unsigned. Text outside ASCII can then be taken byte by byte.
  auto byte = static_cast<unsigned char>(Key);
  if (!FEditing) {
    // Control characters do not open an edit, so Backspace acts just on one already open. The
    // first printable character replaces the old text, since FEditText starts empty.
    if (byte < 0x20) return;
    FEditText.clear();
    FEditing = true;
  }
  if (Key == '\b')
    RemoveLastCharacter(FEditText);
  else if (byte >= 0x20)
    FEditText += Key;
  else
    return;
  // Reached when the text was handled here. Control characters other than Backspace return above
  // with Key unchanged.
  Key = 0;
  InvalidateCell(FCol, FRow);
}

void TCustomGrid::DoExit() {
  // The text is stored before the inherited exit handling runs, so code called from there finds
  // the finished cell.
  CommitEdit();
  TCustomControl::DoExit();
}

// ---- Painting ----------------------------------------------------------------------------------

void TCustomGrid::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  if (FBorderStyle == bsSingle) {
    RECT frame = client;
    DrawEdge(canvas->Handle(), &frame, EDGE_SUNKEN, BF_RECT);
  }
  // Cells are clipped to the cell area and leave the frame and the bars alone. The layout is taken
  // again afterwards, because drawing a cell can run an event handler.
  PaintCells();
  LayoutScrollBars();
  DrawScrollBar(canvas->Handle(), FVertBar);
  DrawScrollBar(canvas->Handle(), FHorzBar);
  if (!IsRectEmpty(&FVertBar.Bounds) && !IsRectEmpty(&FHorzBar.Bounds)) {
    // The square where the two bars meet.
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(Rect(FVertBar.Bounds.left, FHorzBar.Bounds.top, FVertBar.Bounds.right,
                          FHorzBar.Bounds.bottom));
  }
}

void TCustomGrid::PaintCells() {
  TCanvas* canvas = Canvas();
  TRect area = CellArea();
  if (IsRectEmpty(&area)) return;
  HDC dc = canvas->Handle();
  // Saves the DC so the clip region set next can be undone by RestoreDC. The code between must
  // reach that call, so no early return belongs in there.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  bool focused = Focused();
  bool rowSelect = FOptions.Contains(goRowSelect);
  TGridRect selection = Selection();
  TRect focusRect{};
  auto rowsFrom = [&](auto visit) {
    // Visits the fixed rows and then those from FTopRow on, each visit returning the y where the
    // next row starts. Painting stops at the first row past the bottom, so the cost follows the
    // visible rows, not RowCount.
    int y = area.top;
    for (int r = 0; r < FFixedRows && y < area.bottom; ++r) y = visit(r, y);
    for (int r = FTopRow; r < FRowCount && y < area.bottom; ++r) y = visit(r, y);
  };
  rowsFrom([&](int row, int y) {
    int height = RowHeights(row);
    int x = area.left;
    auto cell = [&](int col) {
      int width = ColWidths(col);
      TRect where = Rect(x, y, x + width, y + height);
      bool fixed = col < FFixedCols || row < FFixedRows;
      TGridDrawState state;
      if (fixed) state.Include(gdFixed);
      if (!fixed && selection.Contains(col, row)) state.Include(gdSelected);
      if (!fixed && focused && col == FCol && row == FRow) state.Include(gdFocused);
      // The focused cell shows just its focus rectangle unless goDrawFocusSelected is set. With
      // whole rows selected it is filled like the rest of the row.
      bool highlight = state.Contains(gdSelected) && (!state.Contains(gdFocused) || rowSelect ||
                                                      FOptions.Contains(goDrawFocusSelected));
      bool editing = FEditing && col == FCol && row == FRow;
      // Set anew for each cell, because the highlight colour or an event handler may have changed
      // the font for the one before.
      canvas->Font()->Assign(Font());
      canvas->Brush()->SetStyle(bsSolid);
      if (editing) {
        canvas->Brush()->SetColor(clWindow);
        canvas->Font()->SetColor(clWindowText);
        canvas->FillRect(where);
        canvas->TextRect(where, where.left + 2, where.top + 2, FEditText);
        // The caret is a bar one pixel wide painted after the text; it stays at the end, as
        // editing adds and removes characters there only.
        int caret = where.left + 2 + canvas->TextWidth(FEditText);
        canvas->Brush()->SetColor(clWindowText);
        canvas->FillRect(Rect(caret, where.top + 2, caret + 1, where.bottom - 2));
      } else {
        if (FDefaultDrawing) {
          if (fixed) {
            canvas->Brush()->SetColor(FFixedColor);
          } else if (highlight) {
            canvas->Brush()->SetColor(clHighlight);
            canvas->Font()->SetColor(clHighlightText);
          } else {
            canvas->Brush()->SetColor(Color());
          }
          canvas->FillRect(where);
        }
        // Runs after the background is filled and the font colour chosen, so drawing code needs to
        // paint just the content. With DefaultDrawing off it has to fill the background as well.
        DrawCell(col, row, where, state);
        if (FDefaultDrawing && fixed) {
          RECT edge = where;
          DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
        }
      }
      if (state.Contains(gdFocused) && !rowSelect && FDefaultDrawing && !editing)
        canvas->DrawFocusRect(where);
      // With whole rows selected, one focus rectangle goes round the row's cells.
      if (rowSelect && focused && row == FRow && !fixed) {
        // The first visible cell of the row sets the rectangle and later ones stretch its right
        // side, which works because cells are painted from left to right.
        if (IsRectEmpty(&focusRect)) focusRect = where;
        focusRect.right = std::max(focusRect.right, where.right);
      }
      // The grid lines after the cell, to the right and below.
      int vertLine = VertLineWidth(col), horzLine = HorzLineWidth(row);
      TColor lineColor = fixed ? clWindowFrame : clBtnFace;
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(lineColor);
      if (vertLine > 0)
        canvas->FillRect(Rect(where.right, y, where.right + vertLine, y + height + horzLine));
      if (horzLine > 0)
        canvas->FillRect(Rect(x, where.bottom, where.right + vertLine, where.bottom + horzLine));
      x += width + vertLine;
    };
    for (int c = 0; c < FFixedCols && x < area.right; ++c) cell(c);
    for (int c = FLeftCol; c < FColCount && x < area.right; ++c) cell(c);
    return y + height + HorzLineWidth(row);
  });
  // Drawn after all cells, since the fills and lines of a later cell would cover parts of it.
  if (FDefaultDrawing && rowSelect && !IsRectEmpty(&focusRect)) canvas->DrawFocusRect(focusRect);
  RestoreDC(dc, saved);
  // Paint goes on with the same canvas, so the colour of the last grid line must not stay on the
  // brush.
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
}

// ---- TDrawGrid ----------------------------------------------------------------------------------

TDrawGrid::TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

// Called for fixed cells too; State tells the handler which kind it is drawing.
void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) {
  OnDrawCell(this, ACol, ARow, Rect, State);
}

// ---- TStringGrid
// ---------------------------------------------------------------------------------

// One column (IsColumn) or one row of a string grid, seen as a string list.
class TStringGrid::TLineStrings : public TStrings {
 public:
  TLineStrings(TStringGrid* Grid, int Index, bool IsColumn)
      : FGrid(Grid), FIndex(Index), FIsColumn(IsColumn) {}

  // Holds no texts of its own: reads and writes go straight to the grid's cells, so a change on
  // either side shows on the other at once. Index counts from 0 and includes the fixed cells.
  String Get(Integer Index) const override {
    Check(Index);
    return FIsColumn ? FGrid->Cells(FIndex, Index) : FGrid->Cells(Index, FIndex);
  }
  void Put(Integer Index, const String& S) override {
    Check(Index);
    if (FIsColumn)
      FGrid->SetCells(FIndex, Index, S);
    else
      FGrid->SetCells(Index, FIndex, S);
  }
  TObject* GetObject(Integer Index) const override {
    Check(Index);
    return FIsColumn ? FGrid->Objects(FIndex, Index) : FGrid->Objects(Index, FIndex);
  }
  void PutObject(Integer Index, TObject* AObject) override {
    Check(Index);
    if (FIsColumn)
      FGrid->SetObjects(FIndex, Index, AObject);
    else
      FGrid->SetObjects(Index, FIndex, AObject);
  }
  // Asked of the grid each time, so a list obtained earlier follows later changes of RowCount or
  // ColCount.
  Integer GetCount() const override { return FIsColumn ? FGrid->RowCount() : FGrid->ColCount(); }
  Integer Add(const String& S) override { return AddObject(S, nullptr); }
  // The grid's lines have a fixed number of cells: a new line fills the first empty one.
  Integer AddObject(const String& S, TObject* AObject) override {
    for (Integer i = 0; i < GetCount(); ++i) {
      // A cell is free when it has neither text nor object. Adding an empty string without an
      // object leaves it free, so the next Add gets the same index. A full line gives -1.
      if (!Get(i).empty() || GetObject(i)) continue;
      Put(i, S);
      PutObject(i, AObject);
      return i;
    }
    return -1;
  }
  void InsertObject(Integer, const String&, TObject*) override {
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
  }
  void Delete(Integer) override {
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
  }
  // Empties the cells but leaves the count alone, as it belongs to the grid.
  void Clear() override {
    for (Integer i = 0; i < GetCount(); ++i) {
      Put(i, {});
      PutObject(i, nullptr);
    }
  }

 private:
  void Check(Integer Index) const {
    if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
  }
  TStringGrid* FGrid;
  int FIndex;
  bool FIsColumn;
};

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

// The grid owns the line lists made by Cols and Rows. The objects attached to cells are not
// deleted here; they stay with whoever set them.
TStringGrid::~TStringGrid() {
  for (auto& [index, strings] : FColStrings) delete strings;
  for (auto& [index, strings] : FRowStrings) delete strings;
}

// Cells without text or object have no entry in the map and read as empty, so a large grid costs
// memory just for what is filled in. Coordinates are not checked against the counts.
String TStringGrid::Cells(int ACol, int ARow) const {
  auto it = FCells.find({ACol, ARow});
  return it == FCells.end() ? String() : it->second.Text;
}

void TStringGrid::SetCells(int ACol, int ARow, const String& Value) {
  auto it = FCells.find({ACol, ARow});
  if (it == FCells.end()) {
    // Clearing a cell that has no entry must not create one.
    if (Value.empty()) return;
    it = FCells.emplace(std::make_pair(ACol, ARow), TCell{}).first;
  }
  if (it->second.Text == Value) return;
  it->second.Text = Value;
  // An entry goes when its last content goes, and an attached object keeps it alive. The iterator
  // is dead after the erase, so the repaint uses the coordinates.
  if (Value.empty() && !it->second.Object) FCells.erase(it);
  InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const {
  auto it = FCells.find({ACol, ARow});
  return it == FCells.end() ? nullptr : it->second.Object;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value) {
  auto it = FCells.find({ACol, ARow});
  if (it == FCells.end()) {
    if (!Value) return;
    it = FCells.emplace(std::make_pair(ACol, ARow), TCell{}).first;
  }
  // No repaint follows, because the default drawing shows the text and not the object.
  it->second.Object = Value;
  if (!Value && it->second.Text.empty()) FCells.erase(it);
}

TStrings* TStringGrid::Cols(int Index) {
  if (Index < 0 || Index >= ColCount()) throw EInvalidGridOperation("Grid index out of range");
  TLineStrings*& strings = FColStrings[Index];
  // Made on first use and kept, so repeated calls give the same list. The reference is to the
  // map's own slot, which stores the new pointer. Callers must not delete the list.
  if (!strings) strings = new TLineStrings(this, Index, true);
  return strings;
}

TStrings* TStringGrid::Rows(int Index) {
  if (Index < 0 || Index >= RowCount()) throw EInvalidGridOperation("Grid index out of range");
  TLineStrings*& strings = FRowStrings[Index];
  if (!strings) strings = new TLineStrings(this, Index, false);
  return strings;
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) {
  if (DefaultDrawing()) {
    TCanvas* canvas = Canvas();
    // PaintCells has filled the background already, highlighted or not, and a clear brush keeps
    // that colour behind the text.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(Rect, Rect.left + 2, Rect.top + 2, Cells(ACol, ARow));
    canvas->Brush()->SetStyle(bsSolid);
  }
  // The event comes after the text, so a handler draws on top of it.
  TDrawGrid::DrawCell(ACol, ARow, Rect, State);
}
