/*
 * Keeps the table of window classes, keyed by lower-cased name and shared by registration, lookup
 * and removal. The first access fills it with the predefined classes, so their names are taken
 * before any registration can succeed. Records are held by shared_ptr, so one found earlier
 * outlives its removal from the table as long as someone holds it.
 */
#include "platform/windows/window_classes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/windows/window_errors.h"
#include "platform/windows/window_procs.h"
#include "platform/windows/window_store.h"

namespace {

// Folds only ASCII letters, so the result does not depend on the locale: "MDIClient" becomes
// "mdiclient". Every access to the table must go through this key.
String ClassKey(const String& Name) {
  String Key = Name;
  for (char& C : Key)
    if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
  return Key;
}

using TClassTable = std::map<String, std::shared_ptr<TWindowClassRecord>>;

// Hands out 0xC000 first, then counts up. The atom of an unregistered class is not given out
// again.
ATOM NextAtom() {
  static ATOM Atom = 0xC000;
  return Atom++;
}

TClassTable MakeClassTable() {
  TClassTable Table;
  for (const TPredefinedClass& Predefined : PredefinedClasses()) {
    auto Record = std::make_shared<TWindowClassRecord>();
    Record->Name = Predefined.Name;
    Record->Atom = NextAtom();
    Record->Style = Predefined.Style;
    // Predefined procedures are plain functions; WindowProcOf turns them into the WNDPROC form
    // that records hold.
    Record->Proc = WindowProcOf(Predefined.Proc);
    Record->WindowExtra = Predefined.WindowExtra;
    Record->Predefined = true;
    Table[ClassKey(Record->Name)] = Record;
  }
  return Table;
}

TClassTable& Classes() {
  static TClassTable Table = MakeClassTable();
  return Table;
}

}  // namespace

std::shared_ptr<TWindowClassRecord> FindClassRecord(const String& Name) {
  auto Found = Classes().find(ClassKey(Name));
  return Found == Classes().end() ? nullptr : Found->second;
}

ATOM RegisterClass(const WNDCLASS* Class) {
  // All checks come before NextAtom, so a refused registration uses up no atom.
  if (!Class || !Class->lpszClassName || !*Class->lpszClassName ||
      !IsWindowProc(Class->lpfnWndProc) || Class->cbWndExtra < 0 || Class->cbClsExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (FindClassRecord(Class->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto Record = std::make_shared<TWindowClassRecord>();
  // The record copies the name, so the caller's buffer need not outlive the call.
  Record->Name = Class->lpszClassName;
  Record->Atom = NextAtom();
  Record->Style = Class->style;
  Record->Proc = Class->lpfnWndProc;
  Record->ClassExtra = Class->cbClsExtra;
  Record->WindowExtra = Class->cbWndExtra;
  Record->Instance = Class->hInstance;
  Record->Icon = Class->hIcon;
  Record->Cursor = Class->hCursor;
  Record->Background = Class->hbrBackground;
  Record->MenuName = Class->lpszMenuName ? Class->lpszMenuName : "";
  Classes()[ClassKey(Record->Name)] = Record;
  return Record->Atom;
}

BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE) {
  auto Record = FindClassRecord(ClassName ? ClassName : "");
  if (!Record) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (Record->Predefined) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Live windows still use the class record, so its name must stay registered until the last of
  // them is gone.
  if (Record->WindowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  Classes().erase(ClassKey(Record->Name));
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR ClassName, WNDCLASS* Class) {
  auto Record = FindClassRecord(ClassName ? ClassName : "");
  if (!Record) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (!Class) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Class->style = Record->Style;
  Class->lpfnWndProc = Record->Proc;
  Class->cbClsExtra = Record->ClassExtra;
  Class->cbWndExtra = Record->WindowExtra;
  Class->hInstance = Record->Instance;
  Class->hIcon = Record->Icon;
  Class->hCursor = Record->Cursor;
  Class->hbrBackground = Record->Background;
  // Both strings point into the record rather than to copies. They stay valid only while the
  // record lives, so a caller must not keep them past UnregisterClass.
  Class->lpszMenuName = Record->MenuName.empty() ? nullptr : Record->MenuName.c_str();
  Class->lpszClassName = Record->Name.c_str();
  return TRUE;
}

int GetClassName(HWND Wnd, LPSTR ClassName, int MaxCount) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return 0;
  if (!ClassName || MaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const String& Name = Window->Class->Name;
  // One place is kept for the terminator: "Button" with MaxCount 4 gives "But" and returns 3.
  int Count = std::min<int>(int(Name.size()), MaxCount - 1);
  std::memcpy(ClassName, Name.data(), size_t(Count));
  ClassName[Count] = 0;
  return Count;
}

String GetClassName(HWND Wnd) {
  TWindowRecord* Window = CheckWindow(Wnd);
  return Window ? Window->Class->Name : String();
}
