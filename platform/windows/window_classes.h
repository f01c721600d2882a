#pragma once
// Window classes: a name, the window procedure that new windows of the class
// start with, and the size of their extra window bytes. Class names ignore
// letter case. These classes exist from the start: "Button", "Static",
// "Edit", "ListBox", "ComboBox", "ScrollBar", "#32770" (dialogs and message
// boxes), "MDIClient", "#32768" (popup menus) and "#32769" (the desktop).

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

// 0 when the name is taken (ERROR_CLASS_ALREADY_EXISTS) or the record has no
// name or no live window procedure (ERROR_INVALID_PARAMETER).
ATOM RegisterClass(const WNDCLASS* Class);
// Fails for a predefined class and while windows of the class exist.
BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE Instance);
// The class's record; lpszClassName points at the name the class keeps.
BOOL GetClassInfo(HINSTANCE Instance, LPCSTR ClassName, WNDCLASS* Class);
// The class name as registered, cut to MaxCount - 1 characters; the length copied.
int GetClassName(HWND Wnd, LPSTR ClassName, int MaxCount);
String GetClassName(HWND Wnd);
