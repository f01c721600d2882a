#pragma once
// The drawing objects behind handles: fonts, brushes, pens and bitmaps (GDI
// objects, freed with DeleteObject) and icons (freed with DestroyIcon).
// Handles are numbers that are never reused; a call with a freed or unknown
// handle fails instead of reaching another object. Stock objects are never
// freed: DeleteObject accepts them and does nothing.

#include <cstdint>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

// ---- Fonts -----------------------------------------------------------------

inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  LONG lfHeight = 0;  // negative: character height in pixels; positive: cell height
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};  // UTF-8, zero-terminated
};
using TLogFont = LOGFONT;

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_HEAVY = 900;

inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;

// Copies the face name into LogFont, cut to fit LF_FACESIZE.
void SetLogFontFaceName(LOGFONT& LogFont, const String& FaceName);

HFONT CreateFontIndirect(const LOGFONT* LogFont);
inline HFONT CreateFontIndirect(const LOGFONT& LogFont) {
  return CreateFontIndirect(&LogFont);
}

// ---- Brushes and pens --------------------------------------------------------

struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  uintptr_t lbHatch = 0;
};

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;

inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;  // only x counts
  COLORREF lopnColor = 0;
};

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

// Colours with the high bit set (the class library's system colours) are
// accepted wherever a COLORREF is and mean that system colour.
HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* LogBrush);
// A brush of a system colour; it is a stock object.
HBRUSH GetSysColorBrush(int Index);
HPEN CreatePen(int Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* LogPen);

// ---- Bitmaps -----------------------------------------------------------------

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

// Bitmaps are 32-bit; a new one is opaque black. Width or height 0 makes a
// 1 by 1 bitmap, as the system does.
HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height);
HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits);

// ---- Stock objects and common calls ------------------------------------------

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

HGDIOBJ GetStockObject(int Object);
BOOL DeleteObject(HGDIOBJ Object);

inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_MEMDC = 10;

// The kind of object (OBJ_*), 0 for a handle that is not one.
DWORD GetObjectType(HGDIOBJ Object);
// Copies the object's description (LOGFONT, LOGBRUSH, LOGPEN or BITMAP) into
// Buffer, at most Size bytes; returns the bytes copied, 0 for an unknown
// handle. A null Buffer asks for the size.
int GetObject(HGDIOBJ Object, int Size, void* Buffer);

// ---- Icons -------------------------------------------------------------------

BOOL DestroyIcon(HICON Icon);
// A new handle to the same image; the copy is freed on its own.
HICON CopyIcon(HICON Icon);
// The icon's size in pixels; false for an unknown handle.
bool GetIconSize(HICON Icon, int& Width, int& Height);
