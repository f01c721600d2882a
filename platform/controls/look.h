#pragma once
// The one classic 3-D look of the whole toolkit: frames, bevels, button faces,
// check boxes, radio buttons and arrows. Controls and the window painter
// place their text, icons and focus; everything with depth comes from here.

#include "platform/graphics/canvas.h"
#include "platform/rtl/win_types.h"

// DrawEdge: which lines and which sides.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// DrawFrameControl: kinds and states.
constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_MENU = 2;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
constexpr UINT DFCS_CAPTIONMIN = 0x0001;
constexpr UINT DFCS_CAPTIONMAX = 0x0002;
constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
constexpr UINT DFCS_CAPTIONHELP = 0x0004;
constexpr UINT DFCS_MENUCHECK = 0x0001;
constexpr UINT DFCS_MENUBULLET = 0x0002;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr UINT DFCS_SCROLLSIZEGRIP = 0x0008;  // the diagonal grip in a window's corner
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONRADIO = 0x0004;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_FLAT = 0x4000;

BOOL DrawEdge(HDC DC, RECT* Rect, UINT Edge, UINT Flags);
// DFCS_BUTTONPUSH with DFCS_CHECKED is a button latched down: sunken, with a
// dithered face.
BOOL DrawFrameControl(HDC DC, RECT* Rect, UINT Kind, UINT State);

// A one-line frame per Width, top-left in TopColor and bottom-right in
// BottomColor; Rect shrinks to the inside.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
// A push-button face (raised, or sunken when IsDown), with the heavy frame
// of the default button; returns the rectangle left for the caption.
TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, bool IsDown,
                     bool IsDefault);
// A filled triangle pointing up, down, left or right (0..3, as DFCS_SCROLL*), centred in Rect.
void DrawArrow(HDC DC, const RECT& Rect, int Direction, COLORREF Color);

// A tab hanging from the top edge of Rect, as the tabs along the bottom of
// a page: slanted sides Slant pixels wide, filled with Face and outlined in
// the window-frame colour. A selected tab has no top edge (it opens into
// the page above) and a highlight inside its left side.
void DrawBottomTab(HDC DC, const RECT& Rect, int Slant, bool Selected, COLORREF Face);
