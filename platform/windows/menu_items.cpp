// What a menu item holds: its text, check and enabled states, and the
// MENUITEMINFO record that reads and writes all of it.

#include <cstddef>

#include "platform/windows/menu_store.h"
#include "platform/windows/menus.h"
#include "platform/windows/window_errors.h"

namespace {

// Reads and changes single items of a menu, from plain text and check flags to the whole record
// through MENUITEMINFO. The functions first turn a position or command ID into a TMenuItemPlace,
// which may lie in a submenu, and then work on the record there. Writes through MENUITEMINFO are
// built on a separate record and stored once ApplyInfo accepts them, so a refused call leaves the
// menu unchanged.
const UINT TypeMask = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW |
                      MFT_RADIOCHECK | MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
// MFS_GRAYED is 3, so it lets both the MF_GRAYED and MF_DISABLED bits through.
const UINT StateMask = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// MFT_STRING is 0 and cannot be tested as a bit, so a text item is one with none of the other
// content types.
bool IsTextItem(UINT Type) {
  return !(Type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR));
}

// Both the current record and the record of older programs, which ends before hbmpItem.
bool ValidInfo(const MENUITEMINFO* Info) {
  return Info &&
         (Info->cbSize == sizeof(MENUITEMINFO) || Info->cbSize == offsetof(MENUITEMINFO, hbmpItem));
}

// FindMenuItem reports no error of its own; this adds ERROR_MENU_ITEM_NOT_FOUND for callers that
// need one.
bool FindForChange(HMENU Menu, UINT Item, UINT Flags, TMenuItemPlace& Place) {
  if (!CheckMenu(Menu)) return false;
  if (FindMenuItem(Menu, Item, Flags, Place)) return true;
  SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return false;
}

// Both checks come before the first write. Fields whose mask bit is clear keep what Item already
// held.
BOOL ApplyInfo(const MENUITEMINFO& Info, TMenuItemRecord& Item) {
  UINT Mask = Info.fMask;
  if ((Mask & MIIM_TYPE) && (Mask & (MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if ((Mask & MIIM_SUBMENU) && Info.hSubMenu && !IsMenu(Info.hSubMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (Mask & (MIIM_TYPE | MIIM_FTYPE)) Item.Type = Info.fType & TypeMask;
  if (Mask & MIIM_TYPE) {
    // An owner-drawn item or separator without MFT_BITMAP takes neither branch and keeps its old
    // text and bitmap.
    if (IsTextItem(Item.Type))
      Item.Text = Info.dwTypeData ? Info.dwTypeData : "";
    else if (Item.Type & MFT_BITMAP)
      Item.Bitmap = reinterpret_cast<HBITMAP>(Info.dwTypeData);
  }
  if (Mask & MIIM_STRING) Item.Text = Info.dwTypeData ? Info.dwTypeData : "";
  if (Mask & MIIM_BITMAP) Item.Bitmap = Info.hbmpItem;
  if (Mask & MIIM_STATE) Item.State = Info.fState & StateMask;
  if (Mask & MIIM_ID) Item.Id = Info.wID;
  if (Mask & MIIM_SUBMENU) Item.SubMenu = Info.hSubMenu;
  if (Mask & MIIM_DATA) Item.Data = Info.dwItemData;
  if (Mask & MIIM_CHECKMARKS) {
    Item.CheckedBitmap = Info.hbmpChecked;
    Item.UncheckedBitmap = Info.hbmpUnchecked;
  }
  return TRUE;
}

// cch goes in as the buffer size and comes out as a length: for "Open", a size of 3 copies "Op"
// and sets cch to 2, while a null buffer or size 0 sets it to 4.
void ReadText(const TMenuItemRecord& Item, MENUITEMINFO& Info) {
  if (Info.dwTypeData && Info.cch > 0)
    Info.cch = UINT(CopyMenuText(Item.Text, Info.dwTypeData, int(Info.cch)));
  else
    Info.cch = UINT(Item.Text.size());
}

}  // namespace

int GetMenuString(HMENU Menu, UINT Item, LPSTR Text, int MaxCount, UINT Flags) {
  // Cleared first so that a failed lookup leaves an empty string in the buffer.
  if (Text && MaxCount > 0) Text[0] = 0;
  TMenuItemPlace Place;
  if (!CheckMenu(Menu) || !FindMenuItem(Menu, Item, Flags, Place)) return 0;
  return CopyMenuText(ItemAt(Place).Text, Text, MaxCount);
}

String GetMenuString(HMENU Menu, UINT Item, UINT Flags) {
  TMenuItemPlace Place;
  if (!CheckMenu(Menu) || !FindMenuItem(Menu, Item, Flags, Place)) return String();
  return ItemAt(Place).Text;
}

UINT GetMenuState(HMENU Menu, UINT Item, UINT Flags) {
  TMenuItemPlace Place;
  if (!CheckMenu(Menu) || !FindMenuItem(Menu, Item, Flags, Place)) return UINT(-1);
  const TMenuItemRecord& Found = ItemAt(Place);
  UINT Result = Found.Type | Found.State;
  if (!Found.SubMenu) return Result;
  // A submenu that was destroyed on its own counts as 0 items. For a text item with state 3 and 3
  // subitems, the result is (3 << 8) | 0x13 = 0x313.
  UINT Count = UINT(GetMenuItemCount(Found.SubMenu) < 0 ? 0 : GetMenuItemCount(Found.SubMenu));
  return (Count << 8) | ((Result | MF_POPUP) & 0xFF);
}

// Check carries both the lookup mode (MF_BYPOSITION) and the new check state; the bits do not
// overlap.
DWORD CheckMenuItem(HMENU Menu, UINT Item, UINT Check) {
  TMenuItemPlace Place;
  if (!FindForChange(Menu, Item, Check, Place)) return DWORD(-1);
  TMenuItemRecord& Found = ItemAt(Place);
  DWORD Previous = Found.State & MF_CHECKED;
  Found.State = (Found.State & ~MF_CHECKED) | (Check & MF_CHECKED);
  return Previous;
}

BOOL EnableMenuItem(HMENU Menu, UINT Item, UINT Enable) {
  TMenuItemPlace Place;
  if (!FindForChange(Menu, Item, Enable, Place)) return -1;
  TMenuItemRecord& Found = ItemAt(Place);
  UINT Previous = Found.State & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so MF_ENABLED, which is 0, clears an item grayed with 1 and
  // the call returns that old 1.
  Found.State = (Found.State & ~(MF_GRAYED | MF_DISABLED)) | (Enable & (MF_GRAYED | MF_DISABLED));
  return BOOL(Previous);
}

BOOL CheckMenuRadioItem(HMENU Menu, UINT First, UINT Last, UINT Check, UINT Flags) {
  TMenuItemPlace Place;
  if (!FindForChange(Menu, First, Flags, Place)) return FALSE;
  // The range is scanned only in the menu where First was found, which may be a submenu of Menu.
  TMenuRecord* Record = FindMenuRecord(Place.Menu);
  bool ByPosition = Flags & MF_BYPOSITION;
  bool Found = false;
  for (size_t I = 0; I < Record->Items.size(); ++I) {
    TMenuItemRecord& Item = Record->Items[I];
    UINT Key = ByPosition ? UINT(I) : Item.Id;
    if (Key < First || Key > Last || (Item.Type & MFT_SEPARATOR)) continue;
    if (Key == Check) {
      Item.State |= MFS_CHECKED;
      Item.Type |= MFT_RADIOCHECK;
      Found = true;
    } else {
      Item.State &= ~MFS_CHECKED;
    }
  }
  return Found ? TRUE : FALSE;
}

BOOL SetMenuItemInfo(HMENU Menu, UINT Item, BOOL ByPosition, const MENUITEMINFO* Info) {
  if (!ValidInfo(Info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TMenuItemPlace Place;
  if (!FindForChange(Menu, Item, ByPosition ? MF_BYPOSITION : MF_BYCOMMAND, Place)) return FALSE;
  TMenuItemRecord Changed = ItemAt(Place);
  if (!ApplyInfo(*Info, Changed)) return FALSE;
  ItemAt(Place) = std::move(Changed);
  return TRUE;
}

BOOL GetMenuItemInfo(HMENU Menu, UINT Item, BOOL ByPosition, MENUITEMINFO* Info) {
  if (!ValidInfo(Info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TMenuItemPlace Place;
  if (!FindForChange(Menu, Item, ByPosition ? MF_BYPOSITION : MF_BYCOMMAND, Place)) return FALSE;
  const TMenuItemRecord& Found = ItemAt(Place);
  UINT Mask = Info->fMask;
  if (Mask & (MIIM_TYPE | MIIM_FTYPE)) Info->fType = Found.Type;
  if (Mask & MIIM_TYPE) {
    if (IsTextItem(Found.Type))
      ReadText(Found, *Info);
    else if (Found.Type & MFT_BITMAP)
      Info->dwTypeData = reinterpret_cast<LPSTR>(Found.Bitmap);
  }
  if (Mask & MIIM_STRING) ReadText(Found, *Info);
  if (Mask & MIIM_BITMAP) Info->hbmpItem = Found.Bitmap;
  if (Mask & MIIM_STATE) Info->fState = Found.State;
  if (Mask & MIIM_ID) Info->wID = Found.Id;
  if (Mask & MIIM_SUBMENU) Info->hSubMenu = Found.SubMenu;
  if (Mask & MIIM_DATA) Info->dwItemData = Found.Data;
  if (Mask & MIIM_CHECKMARKS) {
    Info->hbmpChecked = Found.CheckedBitmap;
    Info->hbmpUnchecked = Found.UncheckedBitmap;
  }
  return TRUE;
}

BOOL InsertMenuItem(HMENU Menu, UINT Item, BOOL ByPosition, const MENUITEMINFO* Info) {
  if (!ValidInfo(Info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TMenuRecord* Record = CheckMenu(Menu);
  if (!Record) return FALSE;
  TMenuItemPlace Place;
  if (!FindMenuItem(Menu, Item, ByPosition ? MF_BYPOSITION : MF_BYCOMMAND, Place)) {
    // Only a command ID other than -1 must exist; otherwise the item goes to the end of Menu
    // itself.
    if (!ByPosition && Item != UINT(-1)) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
    Place = {Menu, Record->Items.size()};
  }
  TMenuItemRecord NewItem;
  if (!ApplyInfo(*Info, NewItem)) return FALSE;
  // Place.Menu rather than Menu, because a command search may have found the spot in a submenu.
  auto& Items = FindMenuRecord(Place.Menu)->Items;
  Items.insert(Items.begin() + std::ptrdiff_t(Place.Index), std::move(NewItem));
  return TRUE;
}
