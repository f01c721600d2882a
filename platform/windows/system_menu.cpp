/*
 * Builds a window's system menu on demand and grays its commands to match the window's state.
 * GetSystemMenu stores the menu in the window record and hands out that same handle, so callers'
 * changes last until a revert destroys it. UpdateSystemMenuStates works only on a menu that
 * already exists.
 */
#include "platform/windows/system_menu.h"

#include "platform/windows/menus.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_store.h"
#include "platform/windows/window_styles.h"

namespace {

HMENU MakeSystemMenu(bool MdiChild) {
  HMENU Menu = CreatePopupMenu();
  AppendMenu(Menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(Menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(Menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(Menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(Menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(Menu, MF_SEPARATOR, 0, nullptr);
  // The text after the tab is only the shortcut label; it binds no key.
  AppendMenu(Menu, MF_STRING, SC_CLOSE, MdiChild ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
  if (MdiChild) {
    AppendMenu(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(Menu, MF_STRING, SC_NEXTWINDOW, "&Next\tCtrl+F6");
  }
  return Menu;
}

void EnableCommand(HMENU Menu, UINT Command, bool Enabled) {
  EnableMenuItem(Menu, Command, MF_BYCOMMAND | (Enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

HMENU GetSystemMenu(HWND Wnd, BOOL Revert) {
  TWindowRecord* Window = CheckWindow(Wnd);
  if (!Window) return nullptr;
  // Handled before the style test, so a menu can be dropped even after the window lost WS_SYSMENU.
  if (Revert) {
    if (Window->SystemMenu) DestroyMenu(Window->SystemMenu);
    Window->SystemMenu = nullptr;
    return nullptr;
  }
  if (!(Window->Style & WS_SYSMENU)) {
    SetLastError(ERROR_NO_SYSTEM_MENU);
    return nullptr;
  }
  // Tests the handle rather than null, so a menu destroyed elsewhere is built anew.
  if (!IsMenu(Window->SystemMenu))
    Window->SystemMenu = MakeSystemMenu(Window->ExStyle & WS_EX_MDICHILD);
  return Window->SystemMenu;
}

void UpdateSystemMenuStates(HWND Wnd) {
  TWindowRecord* Window = FindWindowRecord(Wnd);
  if (!Window || !IsMenu(Window->SystemMenu)) return;
  HMENU Menu = Window->SystemMenu;
  DWORD Style = Window->Style;
  bool Minimized = Style & WS_MINIMIZE, Maximized = Style & WS_MAXIMIZE;
  EnableCommand(Menu, SC_RESTORE, Minimized || Maximized);
  // A minimized window can still be moved, but not sized.
  EnableCommand(Menu, SC_MOVE, !Maximized);
  EnableCommand(Menu, SC_SIZE, (Style & WS_THICKFRAME) && !Minimized && !Maximized);
  EnableCommand(Menu, SC_MINIMIZE, (Style & WS_MINIMIZEBOX) && !Minimized);
  EnableCommand(Menu, SC_MAXIMIZE, (Style & WS_MAXIMIZEBOX) && !Maximized);
  // Closing depends on the window class, not on the window's style.
  EnableCommand(Menu, SC_CLOSE, !(Window->Class->Style & CS_NOCLOSE));
}
