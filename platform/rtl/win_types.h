/*
 * Gives the handle, integer, point and rectangle types of the Windows API a portable definition,
 * with small helpers that work on them. The right and bottom edges of a rectangle lie just outside
 * it, a convention that the size, emptiness, hit-test and intersection helpers share. Other
 * helpers pack two 16-bit halves into one message parameter and take them out again.
 */
#pragma once
// The operating-system types the system's code uses by name: handles,
// message parameters, rectangles. Handles are opaque numbers that are never
// reused, so a stale handle is detected instead of reaching another object.

#include <cstdint>

#include "platform/rtl/types.h"

// Each use makes a pointer to a struct of its own, so passing an HMENU where an HWND is expected
// does not compile.
#define DECLARE_HANDLE(Name) typedef struct Name##__* Name

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HCURSOR);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HRGN);
typedef void* HGDIOBJ;
typedef HINSTANCE HMODULE;

using UINT = uint32_t;
using DWORD = uint32_t;
using LONG = int32_t;
using BOOL = int32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using COLORREF = uint32_t;
using ATOM = uint16_t;

// A window procedure is a handle to a registered callable (see MakeObjectInstance),
// so methods of objects can stand where a function pointer is expected.
DECLARE_HANDLE(WNDPROC);

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct POINT {
  LONG x = 0;
  LONG y = 0;
  bool operator==(const POINT&) const = default;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
  bool operator==(const SIZE&) const = default;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  bool operator==(const RECT&) const = default;
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
};

using TPoint = POINT;
using TRect = RECT;

inline TRect Rect(LONG Left, LONG Top, LONG Right, LONG Bottom) { return {Left, Top, Right, Bottom}; }
inline TPoint Point(LONG X, LONG Y) { return {X, Y}; }
inline TRect Bounds(LONG Left, LONG Top, LONG Width, LONG Height) {
  return {Left, Top, Left + Width, Top + Height};
}

inline WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The halves are widened to unsigned first, because a WORD promotes to int and shifting 0x8000 or
// more by 16 would not fit in it.
inline LONG MAKELONG(WORD lo, WORD hi) { return static_cast<LONG>(uint32_t(lo) | (uint32_t(hi) << 16)); }
inline LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(uint32_t(lo) | (uint32_t(hi) << 16)); }
// Red sits in the lowest byte, so RGB(255, 128, 0) is 0x0080FF.
inline COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
inline BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
inline BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
inline BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// Pointer-sized and string types of the window functions' signatures.
using INT = int32_t;
using SHORT = int16_t;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LPVOID = void*;
using LPCSTR = const char*;
using LPSTR = char*;

inline WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(uint32_t(lo) | (uint32_t(hi) << 16)); }
inline LRESULT MAKELRESULT(WORD lo, WORD hi) { return static_cast<LRESULT>(uint32_t(lo) | (uint32_t(hi) << 16)); }
// Signed coordinates packed in an LPARAM (mouse messages, WM_MOVE).
inline int GET_X_LPARAM(LPARAM l) { return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l))); }
// The cast to SHORT brings back the sign: a high half of 0xFFFB reads as -5, not 65531.
inline int GET_Y_LPARAM(LPARAM l) { return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l))); }

inline BOOL OffsetRect(RECT* R, int DX, int DY) {
  if (!R) return 0;
  R->left += DX;
  R->right += DX;
  R->top += DY;
  R->bottom += DY;
  return 1;
}
// Moves both edges, so DX = 3 widens by 6. Negative amounts shrink and can cross the edges: a
// width of 10 with DX = -6 ends at -2, which IsRectEmpty reports as empty.
inline BOOL InflateRect(RECT* R, int DX, int DY) {
  if (!R) return 0;
  R->left -= DX;
  R->right += DX;
  R->top -= DY;
  R->bottom += DY;
  return 1;
}
inline BOOL IsRectEmpty(const RECT* R) { return !R || R->right <= R->left || R->bottom <= R->top; }
inline BOOL PtInRect(const RECT* R, POINT P) {
  return R && P.x >= R->left && P.x < R->right && P.y >= R->top && P.y < R->bottom;
}
// The result is built in a local first, so Out may be the same rectangle as A or B. Rectangles
// that only touch, such as right 10 against left 10, count as not intersecting.
inline BOOL IntersectRect(RECT* Out, const RECT* A, const RECT* B) {
  RECT r{A->left > B->left ? A->left : B->left, A->top > B->top ? A->top : B->top,
         A->right < B->right ? A->right : B->right, A->bottom < B->bottom ? A->bottom : B->bottom};
  if (r.right <= r.left || r.bottom <= r.top) {
    *Out = RECT{};
    return 0;
  }
  *Out = r;
  return 1;
}
