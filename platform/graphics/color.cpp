#include "platform/graphics/color.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text_case.h"

namespace {

struct TColorIdent {
  TColor Value;
  const char* Name;
};

constexpr TColorIdent ColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// The classic grey 3-D scheme, indexed by COLOR_*.
constexpr COLORREF SystemScheme[] = {
    0xC0C0C0,  // scroll bar
    0x808000,  // desktop: teal
    0x800000,  // active caption: navy
    0x808080,  // inactive caption
    0xC0C0C0,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xC0C0C0,  // active border
    0xC0C0C0,  // inactive border
    0x808080,  // application workspace
    0x800000,  // highlight: navy
    0xFFFFFF,  // highlight text
    0xC0C0C0,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC0C0C0,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x000000,  // 3-D dark shadow
    0xC0C0C0,  // 3-D light
    0x000000,  // tooltip text
    0xE1FFFF,  // tooltip background: pale yellow
};

bool ColorIntToIdent(Int64 Value, String& Ident) {
  return ColorToIdent(static_cast<Longint>(Value), Ident);
}

bool ColorIdentToInt(const String& Ident, Int64& Value) {
  Longint color = 0;
  if (!IdentToColor(Ident, color)) return false;
  Value = color;
  return true;
}

}  // namespace

const TTypeInfo* TypeInfoFor(TColor*) {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkInteger;
    t.Name = "TColor";
    t.IntToIdent = &ColorIntToIdent;
    t.IdentToInt = &ColorIdentToInt;
    return t;
  }();
  return &info;
}

bool ColorToIdent(Longint Color, String& Ident) {
  for (const TColorIdent& c : ColorIdents)
    if (c.Value == Color) {
      Ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToColor(const String& Ident, Longint& Color) {
  // Case folding maps ASCII letters as ASCII does, so an ASCII identifier
  // (the usual case, and every name in the table) is compared byte by byte.
  bool ascii = std::all_of(Ident.begin(), Ident.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto same = [&](std::string_view Name) {
    if (!ascii) return SameText(Ident, String(Name));
    return Name.size() == Ident.size() &&
           std::equal(Name.begin(), Name.end(), Ident.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
  };
  for (const TColorIdent& c : ColorIdents)
    if (same(c.Name)) {
      Color = c.Value;
      return true;
    }
  return false;
}

String ColorToString(TColor Color) {
  String ident;
  if (ColorToIdent(Color, ident)) return ident;
  return "$" + IntToHex(static_cast<Integer>(Color), 8);
}

TColor StringToColor(const String& S) {
  Longint color = 0;
  if (IdentToColor(S, color)) return static_cast<TColor>(color);
  return static_cast<TColor>(StrToInt(S));
}

void GetColorValues(const std::function<void(const String&)>& Proc) {
  for (const TColorIdent& c : ColorIdents) Proc(c.Name);
}

Longint ColorToRGB(TColor Color) {
  if (Color < 0) return static_cast<Longint>(GetSysColor(Color & 0xFF));
  return Color;
}

COLORREF GetSysColor(int Index) {
  if (Index < 0 || Index >= static_cast<int>(std::size(SystemScheme))) return 0;
  return SystemScheme[Index];
}
