#pragma once
// Device contexts: an HDC draws on a cairo context with the font, brush, pen
// and colours selected into it. One comes from the window painter
// (CreateCairoDC over the cairo context of a paint) or is a memory device
// context drawing on a selected bitmap (CreateCompatibleDC).
//
// Coordinates are logical: the device point is the logical point plus the
// viewport origin minus the window origin. Shapes are drawn without
// anti-aliasing, so a filled rectangle covers exactly its pixels; a right and
// bottom edge are exclusive, as is the end point of a line.

#include <cairo.h>

#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/win_types.h"

// ---- Creating and freeing ------------------------------------------------------

// A device context drawing on Cairo, which it references until DeleteDC.
HDC CreateCairoDC(cairo_t* Cairo);
// A memory device context with a 1 by 1 bitmap selected; select a bitmap to
// draw on it. DC is ignored (every device is 32-bit).
HDC CreateCompatibleDC(HDC DC);
BOOL DeleteDC(HDC DC);
// The cairo context a device context draws on (null for an unknown handle).
// Drawing on it directly bypasses origin and recording.
cairo_t* GetDCCairo(HDC DC);

// ---- State ---------------------------------------------------------------------

// Returns the object selected before, or null when DC or Object is unknown.
// Selecting a bitmap is allowed in a memory device context only.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
HGDIOBJ GetCurrentObject(HDC DC, UINT ObjectType);

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

COLORREF SetTextColor(HDC DC, COLORREF Color);
COLORREF GetTextColor(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
int SetBkMode(HDC DC, int Mode);
int GetBkMode(HDC DC);

inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT GDI_ERROR = 0xFFFFFFFF;

UINT SetTextAlign(HDC DC, UINT Align);
UINT GetTextAlign(HDC DC);

BOOL SetViewportOrgEx(HDC DC, int X, int Y, POINT* Old);
BOOL GetViewportOrgEx(HDC DC, POINT* Origin);
BOOL OffsetViewportOrgEx(HDC DC, int DX, int DY, POINT* Old);
BOOL SetWindowOrgEx(HDC DC, int X, int Y, POINT* Old);
BOOL GetWindowOrgEx(HDC DC, POINT* Origin);

// SaveDC returns the new depth (0 on failure); RestoreDC(DC, -1) restores the
// last saved state, a positive level the state saved at that depth.
int SaveDC(HDC DC);
BOOL RestoreDC(HDC DC, int SavedDC);

inline constexpr int ERROR_REGION = 0;
inline constexpr int SIMPLEREGION = 2;
// Narrows the clip area to the rectangle (logical coordinates); undone only by RestoreDC.
int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// Every device has 96 pixels per inch and 32 bits per pixel.
int GetDeviceCaps(HDC DC, int Index);

// ---- Shapes --------------------------------------------------------------------

BOOL MoveToEx(HDC DC, int X, int Y, POINT* Old);
BOOL GetCurrentPositionEx(HDC DC, POINT* Position);
BOOL LineTo(HDC DC, int X, int Y);
BOOL Polyline(HDC DC, const POINT* Points, int Count);
BOOL Polygon(HDC DC, const POINT* Points, int Count);
// Outlined with the pen (inside the rectangle), filled with the brush.
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);
BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom);
// Brush may also be a system colour index plus one (COLOR_WINDOW + 1).
int FillRect(HDC DC, const RECT* Rect, HBRUSH Brush);
int FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush);
// Inverts every other pixel of the rectangle's edge; drawing it twice restores.
BOOL DrawFocusRect(HDC DC, const RECT* Rect);
BOOL InvertRect(HDC DC, const RECT* Rect);
// Returns the colour set, CLR_INVALID when DC is unknown.
COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color);
// CLR_INVALID outside the surface or when it is not an image.
COLORREF GetPixel(HDC DC, int X, int Y);

// ---- Copying pixels ------------------------------------------------------------

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Copies from the source's surface; every operation other than BLACKNESS
// and WHITENESS copies.
BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, DWORD Rop);
BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY,
                int SWidth, int SHeight, DWORD Rop);

// ---- Icons ---------------------------------------------------------------------

inline constexpr UINT DI_MASK = 1;
inline constexpr UINT DI_IMAGE = 2;
inline constexpr UINT DI_NORMAL = 3;
inline constexpr UINT DI_DEFAULTSIZE = 8;

// Draws the icon at its own size, blending its transparent pixels.
BOOL DrawIcon(HDC DC, int X, int Y, HICON Icon);
// Width or Height 0 take the icon's own size (32 with DI_DEFAULTSIZE); a
// background brush fills the rectangle first.
BOOL DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height, UINT StepIfAniCur,
                HBRUSH FlickerFreeDraw, UINT Flags);
