#pragma once
// Text output on device contexts. Text is bytes, read in the character set
// of the font selected into the device context (see charset.h), and drawn
// with pango in the font's face (after substitution, see font_mapper.h) at
// the font's height in pixels. Counts are in bytes; -1 means up to the
// terminating zero.

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

BOOL TextOut(HDC DC, int X, int Y, const char* Text, int Count);
inline BOOL TextOut(HDC DC, int X, int Y, const String& Text) {
  return TextOut(DC, X, Y, Text.data(), static_cast<int>(Text.size()));
}
// ETO_OPAQUE fills Rect with the background colour, ETO_CLIPPED clips the
// text to it. Without ETO_OPAQUE, an opaque background mode fills the text's
// cell. Spacing (per-character advances) is not supported and ignored.
BOOL ExtTextOut(HDC DC, int X, int Y, UINT Options, const RECT* Rect, const char* Text, UINT Count,
                const int* Spacing);

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;

// Draws Text formatted in Rect and returns the height of the text drawn (0
// on failure). "&" underlines the next character and "&&" draws one "&",
// unless DT_NOPREFIX. Lines break at CR, LF or CR LF unless DT_SINGLELINE;
// DT_WORDBREAK also breaks between words to fit the width. DT_VCENTER and
// DT_BOTTOM apply to single lines only. DT_CALCRECT draws nothing and sets
// Rect's right and bottom to the text's extent. Clipped to Rect unless
// DT_NOCLIP.
int DrawText(HDC DC, const char* Text, int Count, RECT* Rect, UINT Format);
inline int DrawText(HDC DC, const String& Text, RECT* Rect, UINT Format) {
  return DrawText(DC, Text.data(), static_cast<int>(Text.size()), Rect, Format);
}

// Width and height of a single line of text; the height is the font's cell
// height whatever the text.
BOOL GetTextExtentPoint32(HDC DC, const char* Text, int Count, SIZE* Size);
inline SIZE GetTextExtent(HDC DC, const String& Text) {
  SIZE size;
  GetTextExtentPoint32(DC, Text.data(), static_cast<int>(Text.size()), &size);
  return size;
}

// How many characters of Text no installed font can show (drawn as boxes),
// with the selected font and fontconfig's fallbacks; 0 for an unknown DC.
int GetMissingGlyphCount(HDC DC, const char* Text, int Count);

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  char tmFirstChar = 0x20;
  char tmLastChar = static_cast<char>(0xFF);
  char tmDefaultChar = '?';
  char tmBreakChar = ' ';
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TTextMetric = TEXTMETRIC;

BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics);
// The face name of the selected font as selected (before substitution).
int GetTextFace(HDC DC, int Count, char* FaceName);
