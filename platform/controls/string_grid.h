#pragma once
// Grids: TCustomGrid lays out and paints rows and columns of cells (fixed
// rows and columns stay put while the others scroll), keeps the current cell
// and the selection, and answers the mouse and the keyboard. TDrawGrid leaves
// the drawing of every cell to OnDrawCell; TStringGrid holds a text and an
// object per cell and draws the text itself when DefaultDrawing is on.
//
// Rows and columns are counted from 0, fixed ones first. Cell rectangles are
// in client coordinates; a grid line of GridLineWidth pixels follows every
// cell to the right and below when the options ask for lines there.

#include <map>
#include <utility>
#include <vector>

#include "platform/controls/forms.h"
// TScrollStyle is declared with the memo, the first control to scroll.
#include "platform/controls/memo.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/win_control.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

DECLARE_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
             goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing,
             goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking)
DECLARE_SET(TGridOptions, TGridOption)
DECLARE_ENUM(TGridDrawFlag, gdSelected, gdFocused, gdFixed)
DECLARE_SET(TGridDrawState, TGridDrawFlag)

// A grid shape that cannot be: fixed rows or columns filling the whole grid.
class EInvalidGridOperation : public Exception {
 public:
  using Exception::Exception;
};

struct TGridCoord {
  int X = 0;
  int Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

// A block of cells, corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Contains(int ACol, int ARow) const {
    return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
  }
  bool operator==(const TGridRect&) const = default;
};

DECLARE_EVENT(TDrawCellEvent,
              void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State));
DECLARE_EVENT(TSelectCellEvent, void(TObject* Sender, int ACol, int ARow, bool& CanSelect));

class TCustomGrid : public TCustomControl {
  DECLARE_CLASS(TCustomGrid, TCustomControl)

 public:
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  // ---- Shape
  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  int DefaultColWidth() const { return FDefaultColWidth; }
  // Also gives every column this width.
  void SetDefaultColWidth(int Value);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  // Also gives every row this height.
  void SetDefaultRowHeight(int Value);
  int ColWidths(int Index) const;
  void SetColWidths(int Index, int Value);
  int RowHeights(int Index) const;
  void SetRowHeights(int Index, int Value);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // bsSingle (a sunken frame) or bsNone.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value);

  // ---- Current cell, selection and scrolling
  int Col() const { return FCol; }
  void SetCol(int Value);
  int Row() const { return FRow; }
  void SetRow(int Value);
  // The selected block: the current cell, or its whole row with goRowSelect.
  TGridRect Selection() const;
  // The first scrolling row and column shown.
  int TopRow() const { return FTopRow; }
  void SetTopRow(int Value);
  int LeftCol() const { return FLeftCol; }
  void SetLeftCol(int Value);
  // Scrolling rows and columns that fit completely.
  int VisibleRowCount();
  int VisibleColCount();
  // Where a cell is drawn; an empty rectangle when it is scrolled out of view.
  TRect CellRect(int ACol, int ARow);
  // The cell at a client point; false (and -1, -1) when no cell is there.
  bool MouseToCell(int X, int Y, int& ACol, int& ARow);
  TGridCoord MouseCoord(int X, int Y);
  // The area the cells are drawn in: the client area less frame and scroll bars.
  TRect CellArea();
  // The scroll bars as drawn now; a hidden one has empty Bounds. Positions
  // count scrolling rows (columns) from the first one.
  TScrollBarState VertScrollBar() { return LayoutScrollBars(), FVertBar; }
  TScrollBarState HorzScrollBar() { return LayoutScrollBars(), FHorzBar; }

  // ---- Editing (goEditing): the current cell's text is typed into in place.
  bool EditorMode() const { return FEditing; }
  void SetEditorMode(bool Value);

  // Fired before the current cell moves; clearing CanSelect keeps it.
  TSelectCellEvent OnSelectCell;
  // Fired when the first shown row or column changed.
  TNotifyEvent OnTopLeftChanged;

 protected:
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DoExit() override;
  void Paint() override;

  // Draws one cell; Rect is its place, State says what it is. The grid has
  // filled the background already when DefaultDrawing is on.
  virtual void DrawCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) {}
  // Asked before the current cell moves there.
  virtual bool SelectCell(int ACol, int ARow);
  virtual void TopLeftChanged() { OnTopLeftChanged(this); }
  // The text the in-place editing starts with, and where the result goes.
  virtual String GetEditText(int ACol, int ARow) { return {}; }
  virtual void SetEditText(int ACol, int ARow, const String& Value) {}
  // The shape changed (counts, sizes); descendants adjust their storage.
  virtual void SizeChanged(int OldColCount, int OldRowCount) {}
  // Makes ACol, ARow current (when SelectCell agrees), scrolls it into view
  // and fires OnClick; a move to the same cell fires OnClick too.
  void FocusCell(int ACol, int ARow);
  // Moves the current cell without asking SelectCell or firing OnClick.
  void MoveCurrent(int ACol, int ARow);
  void InvalidateCell(int ACol, int ARow);
  void InvalidateRow(int ARow);
  void ScrollIntoView(int ACol, int ARow);
  // Scrolls by whole rows; keeps TopRow within its range.
  void ScrollRows(int Delta);
  // The largest TopRow that still fills the cell area.
  int MaxTopRow();
  int MaxLeftCol();

 private:
  // Extent of a column or row: its size plus the grid line after it.
  int ColExtent(int Index) const;
  int RowExtent(int Index) const;
  int VertLineWidth(int ACol) const;
  int HorzLineWidth(int ARow) const;
  void LayoutScrollBars();
  void ShapeChanged(int OldColCount, int OldRowCount);
  void ClampCurrent();
  void SetTopLeft(int ATopRow, int ALeftCol);
  void CommitEdit();
  void PaintCells();
  // Scrolls by an SB_ code, as WM_VSCROLL and WM_HSCROLL and the bars ask.
  void Scroll(TScrollBarKind Kind, int Code, int ThumbPosition);
  bool BarMouseDown(TPoint P);

  int FColCount = 5;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  std::vector<int> FColWidths;
  std::vector<int> FRowHeights;
  int FGridLineWidth = 1;
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TScrollStyle FScrollBars = ssBoth;
  TFormBorderStyle FBorderStyle = bsSingle;
  TColor FFixedColor = clBtnFace;
  bool FDefaultDrawing = true;
  int FCol = 1;
  int FRow = 1;
  int FTopRow = 1;
  int FLeftCol = 1;
  TScrollBarState FVertBar;
  TScrollBarState FHorzBar;
  int FMaxTopRow = 1;
  int FMaxLeftCol = 1;
  // The bar held by the mouse, the part pressed, and for the thumb where it
  // was grabbed and the position it is dragged to.
  TScrollBarState* FScrolling = nullptr;
  int FPressedPart = SB_NOWHERE;
  int FThumbGrab = 0;
  int FThumbPosition = 0;
  bool FEditing = false;
  String FEditText;
};

// A grid whose cells the program draws (OnDrawCell).
class TDrawGrid : public TCustomGrid {
  DECLARE_CLASS(TDrawGrid, TCustomGrid)

 public:
  explicit TDrawGrid(TComponent* AOwner);
  static void Publish(TClassBuilder<TDrawGrid>& c);

  // Called for every cell shown, after the grid filled its background (when
  // DefaultDrawing is on), with the cell's rectangle and its state.
  TDrawCellEvent OnDrawCell;

 protected:
  void DrawCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) override;
};

class TStringGrid : public TDrawGrid {
  DECLARE_CLASS(TStringGrid, TDrawGrid)

 public:
  explicit TStringGrid(TComponent* AOwner);
  ~TStringGrid() override;
  static void Publish(TClassBuilder<TStringGrid>& c);

  // Cells outside the grid's shape keep their texts until the shape grows
  // back over them.
  String Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const String& Value);
  // Not owned by the grid.
  TObject* Objects(int ACol, int ARow) const;
  void SetObjects(int ACol, int ARow, TObject* Value);
  // A column or a row as a string list (owned by the grid): line i is the
  // cell in row or column i. Assigning to it fills the cells; Add fills the
  // first empty one; Insert and Delete are not possible.
  TStrings* Cols(int Index);
  TStrings* Rows(int Index);

 protected:
  void DrawCell(int ACol, int ARow, const TRect& Rect, TGridDrawState State) override;
  String GetEditText(int ACol, int ARow) override { return Cells(ACol, ARow); }
  void SetEditText(int ACol, int ARow, const String& Value) override {
    SetCells(ACol, ARow, Value);
  }

 private:
  struct TCell {
    String Text;
    TObject* Object = nullptr;
  };
  class TLineStrings;
  std::map<std::pair<int, int>, TCell> FCells;
  std::map<int, TLineStrings*> FColStrings;
  std::map<int, TLineStrings*> FRowStrings;
};
