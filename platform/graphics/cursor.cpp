/*
 * Turns cursor numbers into names and back through one table, and hands the same two lookups to
 * reflection as callbacks. The text functions try the table first and fall back to decimal
 * conversion, so -11 is written as "crHourGlass" while 5 is written as "5" and reads back as 5.
 * The lookups themselves report a miss with false and leave the output argument unchanged.
 */
#include "platform/graphics/cursor.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/text_case.h"

namespace {

struct TCursorIdent {
  TCursor Value;
  const char* Name;
};

// A constant added to TCursor needs a row here as well; without one it is written as a bare number
// and its name is not recognised.
constexpr TCursorIdent CursorIdents[] = {
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSize, "crSize"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
};

bool CursorIntToIdent(Int64 Value, String& Ident) {
  return CursorToIdent(static_cast<Longint>(Value), Ident);
}

bool CursorIdentToInt(const String& Ident, Int64& Value) {
  Longint cursor = 0;
  if (!IdentToCursor(Ident, cursor)) return false;
  Value = cursor;
  return true;
}

}  // namespace

// The pointer parameter only selects the overload for TCursor and is never read. The record is
// built on the first call, and later calls return the same address.
const TTypeInfo* TypeInfoFor(TCursor*) {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkInteger;
    t.Name = "TCursor";
    t.IntToIdent = &CursorIntToIdent;
    t.IdentToInt = &CursorIdentToInt;
    return t;
  }();
  return &info;
}

bool CursorToIdent(Longint Cursor, String& Ident) {
  for (const TCursorIdent& c : CursorIdents)
    if (c.Value == Cursor) {
      Ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToCursor(const String& Ident, Longint& Cursor) {
  for (const TCursorIdent& c : CursorIdents)
    if (SameText(Ident, c.Name)) {
      Cursor = c.Value;
      return true;
    }
  return false;
}

String CursorToString(TCursor Cursor) {
  String ident;
  if (CursorToIdent(Cursor, ident)) return ident;
  return IntToStr(static_cast<Integer>(Cursor));
}

TCursor StringToCursor(const String& S) {
  Longint cursor = 0;
  if (IdentToCursor(S, cursor)) return static_cast<TCursor>(cursor);
  return static_cast<TCursor>(StrToInt(S));
}
