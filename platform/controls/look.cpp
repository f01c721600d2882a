/*
 * Draws the classic three-dimensional look with plain GDI calls: edges, button faces, check and
 * radio marks, scroll arrows, caption and menu glyphs, and tabs. Ring paints one pixel-wide frame
 * and shrinks the rectangle, and DrawEdge stacks up to two of them. DrawFrameControl picks a shape
 * by kind and state, mostly drawing an edge first and then the mark over it. Nothing is kept
 * between calls: system colours are read afresh, and each pen or brush is deleted by the function
 * that made it.
 */
#include "platform/controls/look.h"

#include <algorithm>

#include "platform/graphics/color.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"

namespace {

// LineTo leaves out the end pixel, so callers pass an end one step beyond the last pixel they
// want. The pen is deselected before it is deleted, since GDI objects must not be deleted while
// selected.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

COLORREF Sys(int index) {
  return GetSysColor(index);
}

// One ring of an edge: top-left and bottom-right colours.
void Ring(HDC dc, RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  // The bottom and right lines own the two shared corners. In a rectangle from 0 to 10 the top
  // line covers x 0 to 8 and the left line y 0 to 8, while the bottom line starts at x 0 and the
  // right line covers y 0 to 9.
  if (flags & BF_TOP) Line(dc, r.left, r.top, r.right - 1, r.top, topLeft);
  if (flags & BF_LEFT) Line(dc, r.left, r.top, r.left, r.bottom - 1, topLeft);
  if (flags & BF_BOTTOM) Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, bottomRight);
  if (flags & BF_RIGHT) Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, bottomRight);
  // Only the sides that were drawn move inwards, so the next ring or the fill lies directly inside
  // this one and still reaches the edge on an undrawn side.
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

// Every other pixel in the highlight colour over the face colour, as a
// button that is latched down shows its face.
void FillDithered(HDC dc, const RECT& r) {
  Fill(dc, r, Sys(COLOR_BTNFACE));
  COLORREF light = Sys(COLOR_BTNHIGHLIGHT);
  // Odd rows start one pixel further right, which makes the dots a checkerboard.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left + ((y - r.top) & 1); x < r.right; x += 2) SetPixel(dc, x, y, light);
}

// The round box of a radio button, 12 pixels across, drawn pixel by pixel
// as the classic look has it: two rings like a sunken edge (shadow and dark
// on the upper left, highlight and face on the lower right) around the
// window colour, and a dot of four by four with its corners cut.
void DrawRadioMark(HDC dc, const RECT& r, bool faceInside, COLORREF dot) {
  static const char* const shape[12] = {
      "....OOOO....", "..OOIIIIOO..", ".OIIWWWWIIO.", ".OIWWWWWWIO.",
      "OIWWWWWWWWIO", "OIWWWWWWWWIO", "OIWWWWWWWWIO", "OIWWWWWWWWIO",
      ".OIWWWWWWIO.", ".OIIWWWWIIO.", "..OOIIIIOO..", "....OOOO....",
  };
  static const char* const dotShape[4] = {".XX.", "XXXX", "XXXX", ".XX."};
  // The mark sits at the left edge and is centred in height: in a rectangle 20 high it starts 4
  // pixels down.
  int left = r.left, top = r.top + (r.Height() - 12) / 2;
  COLORREF inside = Sys(faceInside ? COLOR_BTNFACE : COLOR_WINDOW);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Splits the 12 by 12 box along the diagonal from lower left to upper right; pixels on the
      // diagonal itself, where x + y is 11, count as lower right.
      bool upperLeft = x + y < 11;
      COLORREF color;
      switch (shape[y][x]) {
        case 'O':
          color = Sys(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
          break;
        case 'I':
          color = Sys(upperLeft ? COLOR_3DDKSHADOW : COLOR_BTNFACE);
          break;
        case 'W':
          // The dot covers columns and rows 4 to 7, the middle of the box. CLR_INVALID as the dot
          // colour means an unchecked button.
          color = dot != CLR_INVALID && y >= 4 && y < 8 && x >= 4 && x < 8 &&
                          dotShape[y - 4][x - 4] == 'X'
                      ? dot
                      : inside;
          break;
        default:
          continue;
      }
      SetPixel(dc, left + x, top + y, color);
    }
}

}  // namespace

BOOL DrawEdge(HDC DC, RECT* Rect, UINT Edge, UINT Flags) {
  if (!DC || !Rect) return FALSE;
  RECT r = *Rect;
  COLORREF light = Sys(COLOR_BTNHIGHLIGHT), face = Sys(COLOR_BTNFACE);
  COLORREF shadow = Sys(COLOR_BTNSHADOW), dark = Sys(COLOR_3DDKSHADOW);
  // Mono and flat edges are a single ring, whatever Edge asks for.
  if (Flags & BF_MONO) {
    Ring(DC, r, Flags, dark, dark);
  } else if (Flags & BF_FLAT) {
    Ring(DC, r, Flags, shadow, shadow);
  } else {
    // The outer ring must come first, because it shrinks r and so places the inner one. BF_SOFT
    // swaps the light and face colours between the two raised rings.
    if (Edge & BDR_RAISEDOUTER)
      Ring(DC, r, Flags, (Flags & BF_SOFT) ? light : face, dark);
    else if (Edge & BDR_SUNKENOUTER)
      Ring(DC, r, Flags, shadow, light);
    if (Edge & BDR_RAISEDINNER)
      Ring(DC, r, Flags, (Flags & BF_SOFT) ? face : light, shadow);
    else if (Edge & BDR_SUNKENINNER)
      Ring(DC, r, Flags, dark, face);
  }
  if (Flags & BF_MIDDLE) Fill(DC, r, face);
  // The caller's rectangle changes only on request; otherwise all the shrinking stays in the copy.
  if (Flags & BF_ADJUST) *Rect = r;
  return TRUE;
}

// The arrow is a filled triangle about the centre, its half-width a quarter of the shorter side
// but at least 2. In a 16 by 16 rectangle at the origin the size is 4, so the down arrow has its
// corners at (4, 6), (12, 6) and (8, 11). Any direction other than 0, 2 or 3 points down.
void DrawArrow(HDC DC, const RECT& Rect, int Direction, COLORREF Color) {
  int size = std::max(2, std::min(Rect.Width(), Rect.Height()) / 4);
  int cx = (Rect.left + Rect.right) / 2, cy = (Rect.top + Rect.bottom) / 2;
  POINT p[3];
  switch (Direction) {
    case 0:  // up
      p[0] = {cx - size, cy + size / 2};
      p[1] = {cx + size, cy + size / 2};
      p[2] = {cx, cy - size / 2 - 1};
      break;
    case 2:  // left
      p[0] = {cx + size / 2, cy - size};
      p[1] = {cx + size / 2, cy + size};
      p[2] = {cx - size / 2 - 1, cy};
      break;
    case 3:  // right
      p[0] = {cx - size / 2, cy - size};
      p[1] = {cx - size / 2, cy + size};
      p[2] = {cx + size / 2 + 1, cy};
      break;
    default:  // down
      p[0] = {cx - size, cy - size / 2};
      p[1] = {cx + size, cy - size / 2};
      p[2] = {cx, cy + size / 2 + 1};
      break;
  }
  HBRUSH brush = CreateSolidBrush(Color);
  HPEN pen = CreatePen(PS_SOLID, 1, Color);
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  HGDIOBJ oldPen = SelectObject(DC, pen);
  // Polygon fills with the brush and outlines with the pen, so both have the arrow's colour.
  Polygon(DC, p, 3);
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

BOOL DrawFrameControl(HDC DC, RECT* Rect, UINT Kind, UINT State) {
  if (!DC || !Rect) return FALSE;
  RECT r = *Rect;
  bool inactive = State & DFCS_INACTIVE;
  bool pushed = State & DFCS_PUSHED;
  bool checked = State & DFCS_CHECKED;
  COLORREF mark = Sys(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  switch (Kind) {
    case DFC_BUTTON: {
      // Types other than push button and radio button fall through to the check box below.
      UINT type = State & 0x1F;
      if (type == DFCS_BUTTONPUSH) {
        if (checked) {
          // Latched down: sunken, on the dithered face of a button that stays down.
          DrawEdge(DC, &r, EDGE_SUNKEN, BF_RECT | BF_SOFT | BF_ADJUST);
          FillDithered(DC, r);
          return TRUE;
        }
        DrawEdge(DC, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
        return TRUE;
      }
      if (type == DFCS_BUTTONRADIO) {
        DrawRadioMark(DC, r, inactive || pushed, checked ? mark : CLR_INVALID);
        return TRUE;
      }
      // Check box: sunken square, white inside, a tick when checked.
      DrawEdge(DC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      Fill(DC, r, Sys(inactive || pushed ? COLOR_BTNFACE : COLOR_WINDOW));
      if (checked) {
        // The tick is three copies of one stroke, each a pixel lower. A 13 by 13 box leaves 2 to
        // 10 inside its edge, so the first copy runs from (4, 5) down to (6, 7) and up to (10, 3),
        // the last pixel before the edge.
        int x = r.left + 2, y = r.top + (r.Height() / 2) - 1;
        for (int i = 0; i < 3; ++i) {
          Line(DC, x, y + i, x + 2, y + 2 + i, mark);
          Line(DC, x + 2, y + 2 + i, x + 7, y - 3 + i, mark);
        }
      }
      return TRUE;
    }
    case DFC_SCROLL: {
      if ((State & 0x0F) == DFCS_SCROLLSIZEGRIP) {
        // Three pairs of diagonal lines, light above shadow, in the bottom-right corner.
        Fill(DC, r, Sys(COLOR_BTNFACE));
        int size = std::min(r.Width(), r.Height());
        // Each step draws one light diagonal d pixels from the corner and shadow ones on its
        // corner side. A size of 13 gives d the values 2, 6 and 10.
        for (int d = 2; d + 1 < size; d += 4) {
          Line(DC, r.right - 1, r.bottom - 1 - d, r.right - 1 - d, r.bottom - 1,
               Sys(COLOR_BTNHIGHLIGHT));
          Line(DC, r.right - 1, r.bottom - d, r.right - d, r.bottom - 1, Sys(COLOR_BTNSHADOW));
          Line(DC, r.right - 1, r.bottom + 1 - d, r.right + 1 - d, r.bottom - 1,
               Sys(COLOR_BTNSHADOW));
        }
        return TRUE;
      }
      DrawEdge(DC, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
      // The low bits of the scroll states number the directions as DrawArrow does; the combo box
      // button borrows the down arrow.
      int direction = static_cast<int>(State & 0x0F);
      if (direction == static_cast<int>(DFCS_SCROLLCOMBOBOX)) direction = 1;
      // The edge left r at its full size, so the arrow is centred on the whole button, and moving
      // it a pixel right and down makes it follow the press.
      if (pushed) OffsetRect(&r, 1, 1);
      DrawArrow(DC, r, direction, mark);
      return TRUE;
    }
    case DFC_CAPTION: {
      DrawEdge(DC, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
      if (pushed) OffsetRect(&r, 1, 1);
      int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      switch (State & 0x0F) {
        case DFCS_CAPTIONCLOSE:
          // Two passes a pixel apart make the strokes of the cross two pixels wide. The second
          // line ends at cx - 4 because the end pixel is left out, which makes it mirror the
          // first.
          for (int i = -1; i <= 0; ++i) {
            Line(DC, cx - 3 + i, cy - 3, cx + 4 + i, cy + 4, mark);
            Line(DC, cx + 3 + i, cy - 3, cx - 4 + i, cy + 4, mark);
          }
          break;
        case DFCS_CAPTIONMIN:
          // The leading :: reaches the Rect function, which the parameter of the same name hides
          // here.
          Fill(DC, ::Rect(cx - 3, cy + 2, cx + 3, cy + 4), mark);
          break;
        case DFCS_CAPTIONMAX: {
          RECT box = ::Rect(cx - 4, cy - 4, cx + 4, cy + 4);
          HBRUSH frame = CreateSolidBrush(mark);
          FrameRect(DC, &box, frame);
          DeleteObject(frame);
          // Thickens the top of the frame to two pixels, as the title bar of the little window.
          Fill(DC, ::Rect(cx - 4, cy - 4, cx + 4, cy - 2), mark);
          break;
        }
        case DFCS_CAPTIONRESTORE: {
          HBRUSH frame = CreateSolidBrush(mark);
          RECT back = ::Rect(cx - 2, cy - 4, cx + 4, cy + 1);
          RECT front = ::Rect(cx - 4, cy - 1, cx + 2, cy + 4);
          FrameRect(DC, &back, frame);
          // Clearing the front window hides the part of the back one that it covers, so the back
          // frame has to be drawn before this.
          Fill(DC, front, Sys(COLOR_BTNFACE));
          FrameRect(DC, &front, frame);
          DeleteObject(frame);
          break;
        }
        default:
          break;
      }
      return TRUE;
    }
    case DFC_MENU: {
      int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      if ((State & 0x0F) == DFCS_MENUBULLET) {
        Fill(DC, ::Rect(cx - 2, cy - 2, cx + 2, cy + 2), mark);
      } else {
        // The same three-stroke tick as in the check box, placed about the centre; every menu
        // state but the bullet gets it.
        for (int i = 0; i < 3; ++i) {
          Line(DC, cx - 3, cy - 1 + i, cx - 1, cy + 1 + i, mark);
          Line(DC, cx - 1, cy + 1 + i, cx + 4, cy - 4 + i, mark);
        }
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  HDC dc = Canvas->Handle();
  COLORREF top = static_cast<COLORREF>(ColorToRGB(TopColor));
  COLORREF bottom = static_cast<COLORREF>(ColorToRGB(BottomColor));
  // For the loop, right and bottom name the last pixels inside instead of the first ones outside;
  // the increments at the end undo this. A rectangle from 0 to 10 with Width 1 comes back as 1 to
  // 9, ready for what goes inside the frame.
  --Rect.bottom;
  --Rect.right;
  for (int i = 0; i < Width; ++i) {
    Line(dc, Rect.left, Rect.bottom, Rect.left, Rect.top, top);
    Line(dc, Rect.left, Rect.top, Rect.right, Rect.top, top);
    Line(dc, Rect.right, Rect.top, Rect.right, Rect.bottom, bottom);
    // Ending at left - 1 paints the bottom left pixel too, so that corner has the bottom colour.
    Line(dc, Rect.right, Rect.bottom, Rect.left - 1, Rect.bottom, bottom);
    ++Rect.left;
    ++Rect.top;
    --Rect.right;
    --Rect.bottom;
  }
  ++Rect.bottom;
  ++Rect.right;
}

TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, bool IsDown,
                     bool IsDefault) {
  HDC dc = Canvas->Handle();
  RECT r = Client;
  // The default frame takes one pixel on each side, and the bevel or pressed frame then goes
  // inside it.
  if (IsDefault) {
    HBRUSH frame = CreateSolidBrush(Sys(COLOR_WINDOWFRAME));
    FrameRect(dc, &r, frame);
    DeleteObject(frame);
    r.left++;
    r.top++;
    r.right--;
    r.bottom--;
  }
  if (IsDown) {
    HBRUSH frame = CreateSolidBrush(Sys(COLOR_BTNSHADOW));
    FrameRect(dc, &r, frame);
    DeleteObject(frame);
    r.left++;
    r.top++;
    r.right--;
    r.bottom--;
    Fill(dc, r, Sys(COLOR_BTNFACE));
  } else {
    // A raised edge is two rings, hence half the bevel width: 4 gives two passes, 2 gives one, and
    // 1 still gives one. BF_ADJUST moves each pass inside the one before.
    for (int i = 0; i < std::max(1, BevelWidth / 2); ++i)
      DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    Fill(dc, r, Sys(COLOR_BTNFACE));
  }
  // What is left is the face inside the borders.
  return r;
}

void DrawBottomTab(HDC DC, const RECT& Rect, int Slant, bool Selected, COLORREF Face) {
  if (!DC || IsRectEmpty(&Rect)) return;
  // Polygon draws its outline through the points themselves, so the last pixel inside is used on
  // the right and bottom. A 60 by 20 tab at the origin with a slant of 5 has the corners (0, 0),
  // (5, 19), (54, 19) and (59, 0).
  int left = Rect.left, top = Rect.top, right = Rect.right - 1, bottom = Rect.bottom - 1;
  POINT outline[4] = {{left, top}, {left + Slant, bottom}, {right - Slant, bottom}, {right, top}};
  HBRUSH brush = CreateSolidBrush(Face);
  HPEN pen = CreatePen(PS_SOLID, 1, Sys(COLOR_WINDOWFRAME));
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  HGDIOBJ oldPen = SelectObject(DC, pen);
  Polygon(DC, outline, 4);
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  if (!Selected) return;
  // Paints over the outline's top side in the face colour, so the selected tab runs into what lies
  // above it. The two corner pixels keep the frame colour.
  Line(DC, left + 1, top, right, top, Face);
  // The light falls from the top left, onto the left slant.
  Line(DC, left + 1, top, left + Slant + 1, bottom, Sys(COLOR_BTNHIGHLIGHT));
}
