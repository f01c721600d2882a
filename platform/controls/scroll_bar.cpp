/*
 * Works out where the parts of a scroll bar lie, which part a point hits, what position follows
 * from a drag or a scroll code, and draws the bar. The functions keep no state: each takes a
 * TScrollBarState and computes afresh, so drawing and hit testing agree as long as they get the
 * same one. Geometry is done in offsets along the bar, whichever way it runs, and SpanRect turns
 * these into rectangles at the end.
 */
#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/graphics/color.h"
#include "platform/graphics/device_context.h"
#include "platform/windows/system_metrics.h"

namespace {

// The thumb never gets shorter than this, so it stays something to grab.
constexpr int MinThumbLength = 8;

bool IsVertical(const TScrollBarState& Bar) {
  return Bar.Kind == sbVertical;
}

int Length(const TScrollBarState& Bar) {
  return IsVertical(Bar) ? Bar.Bounds.Height() : Bar.Bounds.Width();
}

// Arrow buttons are square, unless the bar is too short for two of them.
int ArrowLength(const TScrollBarState& Bar) {
  // A bar 16 thick and 20 long gets two arrows of 10, which leaves no track.
  int thickness = IsVertical(Bar) ? Bar.Bounds.Width() : Bar.Bounds.Height();
  return std::min(thickness, Length(Bar) / 2);
}

// The track between the arrows, as offsets along the bar.
void TrackSpan(const TScrollBarState& Bar, int& Start, int& End) {
  Start = ArrowLength(Bar);
  End = Length(Bar) - ArrowLength(Bar);
}

// The thumb takes the share of the track that a page takes of the whole range. With Min 0, Max 99,
// PageSize 10 and a track from 16 to 216, its length is 200 * 10 / 100 = 20. At position 45 of at
// most 90 it is moved by 180 * 45 / 90 = 90, so it spans 106 to 126.
void ThumbSpan(const TScrollBarState& Bar, int& Start, int& End) {
  int trackStart, trackEnd;
  TrackSpan(Bar, trackStart, trackEnd);
  int track = trackEnd - trackStart;
  int units = Bar.Max - Bar.Min + 1;
  // Multiplied as long long, since track times page size can exceed an int. Without a page size
  // the thumb has a fixed length.
  int length = Bar.PageSize > 0
                   ? static_cast<int>(static_cast<long long>(track) * Bar.PageSize / units)
                   : MinThumbLength * 2;
  // The inner min keeps the lower bound from exceeding the upper one on a track shorter than
  // MinThumbLength, which std::clamp does not allow.
  length = std::clamp(length, std::min(MinThumbLength, track), track);
  int span = Bar.MaxPosition() - Bar.Min;
  // Positions are spread over the free pixels, not the whole track, so the last position puts the
  // thumb's end exactly at the track's end.
  int free = track - length;
  int offset =
      span > 0 ? static_cast<int>(static_cast<long long>(free) * (Bar.Position - Bar.Min) / span)
               : 0;
  // The clamp keeps the thumb on the track even when Position is out of range.
  Start = trackStart + std::clamp(offset, 0, free);
  End = Start + length;
}

TRect SpanRect(const TScrollBarState& Bar, int Start, int End) {
  const TRect& b = Bar.Bounds;
  if (IsVertical(Bar)) return Rect(b.left, b.top + Start, b.right, b.top + End);
  return Rect(b.left + Start, b.top, b.left + End, b.bottom);
}

COLORREF Blend(COLORREF A, COLORREF B) {
  return RGB(static_cast<BYTE>((GetRValue(A) + GetRValue(B)) / 2),
             static_cast<BYTE>((GetGValue(A) + GetGValue(B)) / 2),
             static_cast<BYTE>((GetBValue(A) + GetBValue(B)) / 2));
}

}  // namespace

int TScrollBarState::MaxPosition() const {
  // The last position is the one that shows the final full page: Min 0, Max 99 and PageSize 10
  // give 90. Page sizes 0 and 1 both give Max, and a page larger than the range gives Min.
  return std::max(Min, Max - std::max(PageSize - 1, 0));
}

int ScrollBarThickness() {
  return GetSystemMetrics(SM_CXVSCROLL);
}

TRect ScrollBarArrowRect(const TScrollBarState& Bar, bool First) {
  int arrow = ArrowLength(Bar);
  return First ? SpanRect(Bar, 0, arrow) : SpanRect(Bar, Length(Bar) - arrow, Length(Bar));
}

TRect ScrollBarThumbRect(const TScrollBarState& Bar) {
  // A bar that cannot scroll has no thumb, hence the empty rectangle.
  if (!Bar.CanScroll()) return TRect{};
  int start, end;
  ThumbSpan(Bar, start, end);
  return SpanRect(Bar, start, end);
}

int ScrollBarHitTest(const TScrollBarState& Bar, TPoint Point) {
  if (!PtInRect(&Bar.Bounds, Point)) return SB_NOWHERE;
  int along = IsVertical(Bar) ? Point.y - Bar.Bounds.top : Point.x - Bar.Bounds.left;
  int arrow = ArrowLength(Bar);
  // The arrows are tested before CanScroll, so they are reported even on a bar that cannot scroll.
  // The line and page codes serve both directions: up also means left.
  if (along < arrow) return SB_LINEUP;
  if (along >= Length(Bar) - arrow) return SB_LINEDOWN;
  if (!Bar.CanScroll()) return SB_NOWHERE;
  int start, end;
  ThumbSpan(Bar, start, end);
  if (along < start) return SB_PAGEUP;
  if (along >= end) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

// The reverse of ThumbSpan: Pixel is the wanted offset of the thumb's start along the bar. In the
// example there, 106 gives offset 90 and (90 * 90 + 90) / 180 = 45 again.
int ScrollBarPositionAt(const TScrollBarState& Bar, int Pixel) {
  int trackStart, trackEnd, thumbStart, thumbEnd;
  TrackSpan(Bar, trackStart, trackEnd);
  ThumbSpan(Bar, thumbStart, thumbEnd);
  int free = (trackEnd - trackStart) - (thumbEnd - thumbStart);
  int span = Bar.MaxPosition() - Bar.Min;
  // A thumb that fills the track leaves nothing to divide by.
  if (free <= 0 || span <= 0) return Bar.Min;
  int offset = std::clamp(Pixel - trackStart, 0, free);
  // Rounded, so that dragging back to a pixel gives the position shown there.
  return Bar.Min + static_cast<int>((static_cast<long long>(offset) * span + free / 2) / free);
}

// ThumbPosition counts for the two thumb codes alone. An unknown code returns the current
// position, brought into range.
int ScrollBarStep(const TScrollBarState& Bar, int Code, int ThumbPosition) {
  int page = std::max(Bar.PageSize, 1);
  int position = Bar.Position;
  switch (Code) {
    case SB_LINEUP:
      position -= 1;
      break;
    case SB_LINEDOWN:
      position += 1;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = ThumbPosition;
      break;
    case SB_TOP:
      position = Bar.Min;
      break;
    case SB_BOTTOM:
      position = Bar.MaxPosition();
      break;
    default:
      break;
  }
  // The steps above may overshoot: a page of 10 down from 85 gives 95, cut back to a last position
  // of 90.
  return std::clamp(position, Bar.Min, Bar.MaxPosition());
}

void DrawScrollBar(HDC DC, const TScrollBarState& Bar) {
  if (IsRectEmpty(&Bar.Bounds)) return;
  bool active = Bar.CanScroll();
  UINT inactive = active ? 0 : DFCS_INACTIVE;
  bool vertical = IsVertical(Bar);
  RECT first = ScrollBarArrowRect(Bar, true);
  RECT last = ScrollBarArrowRect(Bar, false);
  DrawFrameControl(DC, &first, DFC_SCROLL,
                   (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive |
                       (Bar.PressedPart == SB_LINEUP ? DFCS_PUSHED : 0));
  DrawFrameControl(DC, &last, DFC_SCROLL,
                   (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive |
                       (Bar.PressedPart == SB_LINEDOWN ? DFCS_PUSHED : 0));
  int trackStart, trackEnd;
  TrackSpan(Bar, trackStart, trackEnd);
  // On a very short bar the arrows meet and there is no track to paint.
  if (trackEnd <= trackStart) return;
  // The classic track is a dither of face and highlight; its average reads the same.
  COLORREF trackColor = Blend(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
  RECT track = SpanRect(Bar, trackStart, trackEnd);
  HBRUSH brush = CreateSolidBrush(trackColor);
  FillRect(DC, &track, brush);
  DeleteObject(brush);
  // A bar that cannot scroll shows its track without a thumb.
  if (!active) return;
  int start, end;
  ThumbSpan(Bar, start, end);
  // A page press darkens the part of the track it scrolls towards.
  if (Bar.PressedPart == SB_PAGEUP || Bar.PressedPart == SB_PAGEDOWN) {
    RECT pressed = Bar.PressedPart == SB_PAGEUP ? SpanRect(Bar, trackStart, start)
                                                : SpanRect(Bar, end, trackEnd);
    HBRUSH dark = CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW));
    FillRect(DC, &pressed, dark);
    DeleteObject(dark);
  }
  // Uses the same span as ScrollBarHitTest, so the thumb is grabbed where it is seen. BF_MIDDLE
  // fills its inside over the track painted before.
  RECT thumb = SpanRect(Bar, start, end);
  DrawEdge(DC, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
}
