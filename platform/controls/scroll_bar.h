#pragma once
// The classic scroll bar as a drawing and hit-testing helper: an arrow
// button at each end, the track between them and a thumb whose place and
// length follow the position and the page. Controls that scroll (memos,
// list boxes, drop-down lists) keep a TScrollBarState, draw it inside their
// client area and turn a press on it into the SB_ codes of WM_VSCROLL and
// WM_HSCROLL, so scrolling by mouse and by message take one path.

#include "platform/rtl/typinfo.h"
#include "platform/windows/messages.h"

DECLARE_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

// What a point on the bar hits: an SB_ code (SB_LINEUP, SB_LINEDOWN,
// SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK for the thumb) or this.
inline constexpr int SB_NOWHERE = -1;

struct TScrollBarState {
  TRect Bounds;  // in the coordinates of the device context it is drawn on
  TScrollBarKind Kind = sbVertical;
  // The range of units and how many of them one page shows; the position
  // runs from Min to MaxPosition().
  int Min = 0;
  int Max = 0;
  int PageSize = 0;
  int Position = 0;
  bool Enabled = true;
  // The part held down (an SB_ code), drawn pushed; SB_NOWHERE when none.
  int PressedPart = SB_NOWHERE;

  int MaxPosition() const;
  // Whether there is anything to scroll; a bar that cannot scroll shows no
  // thumb and greyed arrows.
  bool CanScroll() const { return Enabled && MaxPosition() > Min; }
};

// The width of a vertical bar, the height of a horizontal one.
int ScrollBarThickness();

TRect ScrollBarArrowRect(const TScrollBarState& Bar, bool First);
// Empty when the bar cannot scroll.
TRect ScrollBarThumbRect(const TScrollBarState& Bar);
int ScrollBarHitTest(const TScrollBarState& Bar, TPoint Point);
// The position whose thumb starts at Pixel along the bar (x for a
// horizontal bar, y for a vertical one), clamped to the range.
int ScrollBarPositionAt(const TScrollBarState& Bar, int Pixel);
// The position after one scroll step of Code (SB_LINEUP ... SB_BOTTOM;
// SB_THUMBPOSITION and SB_THUMBTRACK take ThumbPosition), clamped.
int ScrollBarStep(const TScrollBarState& Bar, int Code, int ThumbPosition = 0);

// Arrows and thumb come from the look painter; the track is filled.
void DrawScrollBar(HDC DC, const TScrollBarState& Bar);
