#pragma once
// TListViewport: the rows of a list shown in a rectangle of a window, for
// the list box, the combo box's dropped list and the list of a csSimple
// combo box. It knows which row is where (rows may differ in height), which
// row is on top, when the rows need a vertical scroll bar, and what the
// mouse does on that bar. It keeps no window: its owner says where the rows
// go (Inner, the rectangle inside the frame, asked for on every use, as the
// window may have been resized) and how high each row is, and repaints when
// a call here says the rows moved.
//
// The functions after the class dispatch owner-drawn rows as a list's
// window does: WM_DRAWITEM to the parent for an owner-drawn row, which
// reflects it back as CN_DRAWITEM; CN_MEASUREITEM for the height of a
// variable row.

#include <functional>

#include "platform/controls/scroll_bar.h"
#include "platform/controls/win_control.h"

// ---- Owner drawing

// The item states, bit for bit as DRAWITEMSTRUCT.itemState has them
// (ODS_SELECTED is odSelected, ODS_FOCUS odFocused, ODS_COMBOBOXEDIT odComboBoxEdit).
DECLARE_ENUM(TOwnerDrawStateFlag, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
             odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2,
             odComboBoxEdit)
DECLARE_SET(TOwnerDrawState, TOwnerDrawStateFlag)

inline TOwnerDrawState OwnerDrawState(UINT ItemState) {
  return TOwnerDrawState::FromBits(ItemState & 0x1FFF);
}

DECLARE_EVENT(TDrawItemEvent,
              void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State));
// Height comes in as the ItemHeight and may be changed.
DECLARE_EVENT(TMeasureItemEvent, void(TWinControl* Control, int Index, int& Height));

// The height of a line of text in Font: the item height of lists that
// draw their items themselves.
int FontLineHeight(TFont* Font);

// ---- The rows

class TListViewport {
 public:
  TListViewport(std::function<TRect()> Inner, std::function<int()> Count,
                std::function<int(int Index)> RowHeight)
      : FInner(std::move(Inner)), FCount(std::move(Count)), FRowHeight(std::move(RowHeight)) {}

  int Top() const { return FTop; }
  // Clamped to where the last rows still fill the area; true when the top moved.
  bool SetTop(int Value);
  // The top that shows Index whole: Index itself when it is above, the
  // present top when it shows already.
  int TopShowing(int Index) const;
  bool NeedsBar() const;
  // Inner without the scroll bar.
  TRect ItemsArea() const;
  // The rows that show whole from the top (at least 1).
  int VisibleCount() const;
  int LastTop() const;
  // The row at a point of the items area: -1 left, right or above it; past
  // the last row, -1 if Existing, else the count.
  int ItemAt(TPoint Pos, bool Existing) const;
  // Where row Index would be, from the top (negative above it).
  int RowTop(int Index) const;
  // Empty for a row above the top or past the last.
  TRect ItemRect(int Index) const;
  TScrollBarState Bar(bool Enabled) const;
  // A scroll code of WM_VSCROLL; true when the rows moved.
  bool Scroll(int Code, int ThumbPosition, bool Enabled);

  // The mouse on the scroll bar: true when the bar takes the message, and
  // its owner repaints. A press captures the mouse for Window and the
  // release lets it go; a window that holds the capture anyway (a dropped
  // list) passes null.
  bool BarMouse(UINT Msg, TPoint Pos, bool Enabled, HWND Window);
  int PressedPart() const { return FPressedPart; }
  void ReleaseBar() { FPressedPart = SB_NOWHERE; }

  // Calls Paint for each row that shows, top to bottom, in its rectangle.
  void PaintRows(const std::function<void(int Index, const TRect& Rect)>& Paint) const;

 private:
  std::function<TRect()> FInner;
  std::function<int()> FCount;
  std::function<int(int)> FRowHeight;
  int FTop = 0;
  int FPressedPart = SB_NOWHERE;
  int FThumbGrab = 0;
};

// The row a navigation key moves to from Current: Up and Down (Left and
// Right too where Sideways), Home, End, and Page Up and Page Down by Page
// rows, kept within the Count rows; -1 for any other key.
int ListKeyTarget(int Key, int Current, int Count, int Page, bool Sideways);

// Sends WM_DRAWITEM for row Index of Control (its window's ID and handle)
// to its parent window when the row is owner-drawn and there is a parent;
// otherwise hands the row straight to Dispatch.
void DrawListRow(TWinControl* Control, UINT CtlType, bool OwnerDraw, HDC DC, int Index,
                 const TRect& Rect, UINT State, LPARAM Data,
                 const std::function<void(const DRAWITEMSTRUCT&)>& Dispatch);

// CN_DRAWITEM: readies Canvas with Control's font and brush (the highlight
// colours for a selected row, grey text for a disabled row that is not
// owner-drawn), has Draw draw a row that exists (or fills the rectangle of
// one that does not), then draws the focus rectangle.
void DispatchListRow(TWinControl* Control, TCanvas* Canvas, const DRAWITEMSTRUCT& Item,
                     bool OwnerDraw, int Count,
                     const std::function<void(int, TRect, TOwnerDrawState)>& Draw);

// The height of variable row Index, as Control answers CN_MEASUREITEM (what
// its parent would reflect: it asks itself, as its window has no ID to be
// found by). At least 1.
int MeasureListRow(TWinControl* Control, UINT CtlType, int Index, int Width, int Height,
                   LPARAM Data);

// Answers CN_MEASUREITEM: ItemHeight, or for a variable row what Measure says.
void AnswerMeasureItem(TMessage& Message, int ItemHeight, bool Variable,
                       const std::function<void(int, int&)>& Measure);
