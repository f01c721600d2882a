#pragma once
// Menus as a person uses them: reading the items (texts, check marks,
// enabled state) and choosing one by the texts along its path, "File|Open".
// Each text of a path matches an item as TextMatches says, also when it
// leaves out the shortcut shown after a tab ("Open" finds "&Open\tCtrl+O").

#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct TMenuEntry {
  // As the menu holds it, "&" marks and shortcut included; empty for a separator.
  String Text;
  // The command ID; 0 for an item that opens a submenu.
  UINT Id = 0;
  bool Checked = false;
  bool Enabled = true;
  bool Separator = false;
  bool HasSubMenu = false;
};

// The items of a menu, in order.
std::vector<TMenuEntry> ReadMenu(HMENU Menu);
// The items a person sees in the window's menu bar (empty Path) or after
// opening the submenu at Path: the window gets the messages of opening the
// menus (so it can update them) and of closing them again.
std::vector<TMenuEntry> ReadMenuBar(HWND Wnd, const String& Path = String());

// Chooses the item at Path in the window's menu bar as a person does with
// the mouse: WM_ENTERMENULOOP, WM_INITMENU, then for each level
// WM_MENUSELECT and WM_INITMENUPOPUP, the WM_MENUSELECT of the item, the
// closing messages, and WM_COMMAND with the item's ID posted and delivered.
// Raises ETestkitError for an item that is not there, is disabled, or opens
// a submenu.
void ChooseMenu(HWND Wnd, const String& Path);

// For a popup menu that is open: sends Owner the messages of a person
// choosing the item at Path in Menu (WM_INITMENUPOPUP for Menu and each
// submenu on the way) and returns its command ID, without WM_COMMAND.
UINT ChoosePopupMenuItem(HMENU Menu, HWND Owner, const String& Path);
// The same messages for a popup menu that a person closes without a choice.
void DismissPopupMenu(HMENU Menu, HWND Owner);

// The items of a menu on one line each, for messages.
String DescribeMenu(HMENU Menu);
