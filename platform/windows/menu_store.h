#pragma once
// The menus' own state, shared by the menu files of platform/windows only.

#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct TMenuItemRecord {
  UINT Type = 0;   // MFT_* bits
  UINT State = 0;  // MFS_* bits
  UINT Id = 0;
  HMENU SubMenu = nullptr;
  ULONG_PTR Data = 0;
  String Text;
  HBITMAP Bitmap = nullptr;
  HBITMAP CheckedBitmap = nullptr;
  HBITMAP UncheckedBitmap = nullptr;
};

struct TMenuRecord {
  bool Popup = false;
  std::vector<TMenuItemRecord> Items;
};

struct TMenuItemPlace {
  HMENU Menu = nullptr;
  size_t Index = 0;
};

// The record of a live menu, or null; CheckMenu sets ERROR_INVALID_MENU_HANDLE.
TMenuRecord* FindMenuRecord(HMENU Menu);
TMenuRecord* CheckMenu(HMENU Menu);
// Finds an item by position or command (Flags & MF_BYPOSITION); false when
// there is none. Sets no error.
bool FindMenuItem(HMENU Menu, UINT Item, UINT Flags, TMenuItemPlace& Place);
TMenuItemRecord& ItemAt(const TMenuItemPlace& Place);
// Copies a text into a caller's buffer as GetMenuString does.
int CopyMenuText(const String& Text, LPSTR Buffer, int MaxCount);
