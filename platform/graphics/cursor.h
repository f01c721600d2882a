#pragma once
// TCursor: a mouse cursor number. The class library's own cursors are
// negative; applications may register their own under positive numbers.
// Reflection sees it as an integer type with identifiers (crHourGlass).

#include <cstdint>

#include "platform/rtl/types.h"
#include "platform/rtl/typinfo.h"

enum TCursor : int16_t {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSize = -5,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
};

const TTypeInfo* TypeInfoFor(TCursor*);

// Identifiers compare without regard to letter case; a cursor number without
// an identifier gives false.
bool CursorToIdent(Longint Cursor, String& Ident);
bool IdentToCursor(const String& Ident, Longint& Cursor);
// The identifier, or the number as decimal text.
String CursorToString(TCursor Cursor);
// An identifier or a decimal number; raises EConvertError for anything else.
TCursor StringToCursor(const String& S);
