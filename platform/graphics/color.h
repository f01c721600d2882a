#pragma once
// TColor: a colour as the class library stores it. The low three bytes are an
// RGB value (red in the lowest byte, as in COLORREF); a value with the high
// bit set names a system colour by its COLOR_* index and is resolved through
// the platform's one colour scheme (ColorToRGB, GetSysColor).

#include <cstdint>
#include <functional>

#include "platform/rtl/types.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/win_types.h"

// System colour indexes of GetSysColor.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;

enum TColor : int32_t {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,

  clScrollBar = (int32_t)(0x80000000u | COLOR_SCROLLBAR),
  clBackground = (int32_t)(0x80000000u | COLOR_BACKGROUND),
  clActiveCaption = (int32_t)(0x80000000u | COLOR_ACTIVECAPTION),
  clInactiveCaption = (int32_t)(0x80000000u | COLOR_INACTIVECAPTION),
  clMenu = (int32_t)(0x80000000u | COLOR_MENU),
  clWindow = (int32_t)(0x80000000u | COLOR_WINDOW),
  clWindowFrame = (int32_t)(0x80000000u | COLOR_WINDOWFRAME),
  clMenuText = (int32_t)(0x80000000u | COLOR_MENUTEXT),
  clWindowText = (int32_t)(0x80000000u | COLOR_WINDOWTEXT),
  clCaptionText = (int32_t)(0x80000000u | COLOR_CAPTIONTEXT),
  clActiveBorder = (int32_t)(0x80000000u | COLOR_ACTIVEBORDER),
  clInactiveBorder = (int32_t)(0x80000000u | COLOR_INACTIVEBORDER),
  clAppWorkSpace = (int32_t)(0x80000000u | COLOR_APPWORKSPACE),
  clHighlight = (int32_t)(0x80000000u | COLOR_HIGHLIGHT),
  clHighlightText = (int32_t)(0x80000000u | COLOR_HIGHLIGHTTEXT),
  clBtnFace = (int32_t)(0x80000000u | COLOR_BTNFACE),
  clBtnShadow = (int32_t)(0x80000000u | COLOR_BTNSHADOW),
  clGrayText = (int32_t)(0x80000000u | COLOR_GRAYTEXT),
  clBtnText = (int32_t)(0x80000000u | COLOR_BTNTEXT),
  clInactiveCaptionText = (int32_t)(0x80000000u | COLOR_INACTIVECAPTIONTEXT),
  clBtnHighlight = (int32_t)(0x80000000u | COLOR_BTNHIGHLIGHT),
  cl3DDkShadow = (int32_t)(0x80000000u | COLOR_3DDKSHADOW),
  cl3DLight = (int32_t)(0x80000000u | COLOR_3DLIGHT),
  clInfoText = (int32_t)(0x80000000u | COLOR_INFOTEXT),
  clInfoBk = (int32_t)(0x80000000u | COLOR_INFOBK),

  clNone = 0x1FFFFFFF,
  clDefault = 0x20000000,
};

// Reflection sees TColor as an integer type whose values may be written as
// colour identifiers.
const TTypeInfo* TypeInfoFor(TColor*);

// Identifiers compare without regard to letter case ("clred" is clRed). A
// colour that has no identifier gives false and leaves Ident unchanged.
bool ColorToIdent(Longint Color, String& Ident);
bool IdentToColor(const String& Ident, Longint& Color);
// The identifier, or "$" and eight hex digits for a colour without one.
String ColorToString(TColor Color);
// An identifier or an integer text ("$0000FF", "255"); raises EConvertError
// for anything else.
TColor StringToColor(const String& S);
// Calls Proc with every colour identifier, in the order of the TColor list.
void GetColorValues(const std::function<void(const String&)>& Proc);

// The RGB value a colour is drawn with: system colours are looked up, plain
// colours pass unchanged (clNone and clDefault too).
Longint ColorToRGB(TColor Color);
// The RGB value of a system colour index; 0 for an unknown index.
COLORREF GetSysColor(int Index);
