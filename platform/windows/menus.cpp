// Menu handles and the item list: creating and destroying menus, finding,
// inserting, replacing and removing items.

#include "platform/windows/menus.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/rtl/handle_numbers.h"
#include "platform/windows/menu_store.h"
#include "platform/windows/window_errors.h"

namespace {

// Keeps the menus in one table from handle to record and edits their item lists. Creating a menu
// adds a record; destroying one removes it along with the submenus its items open, down to a depth
// bound. Items refer to submenus by handle, so a use looks the handle up again and a destroyed
// menu is simply not found. Lookups give a TMenuItemPlace (menu and index), which holds until that
// menu's list changes or the menu is destroyed.
std::unordered_map<HMENU, std::unique_ptr<TMenuRecord>>& Menus() {
  static std::unordered_map<HMENU, std::unique_ptr<TMenuRecord>> Table;
  return Table;
}

HMENU NewMenu(bool Popup) {
  HMENU Menu = NewHandle<HMENU>();
  auto Record = std::make_unique<TMenuRecord>();
  Record->Popup = Popup;
  Menus()[Menu] = std::move(Record);
  return Menu;
}

// Submenus may be shared or even hold their parent; the depth bound keeps a
// search from running round such a loop.
constexpr int MaxMenuDepth = 32;

// Place.Menu ends up as the menu that directly holds the item, which may be a deeper submenu. In a
// menu with a popup item of ID 5 followed by a plain item of ID 5, the popup is kept as the
// fallback and the plain item at index 1 wins, unless the popup's own submenu holds ID 5.
bool FindByCommand(HMENU Menu, UINT Id, TMenuItemPlace& Place, int Depth) {
  TMenuRecord* Record = FindMenuRecord(Menu);
  if (!Record || Depth > MaxMenuDepth) return false;
  bool HaveFallback = false;
  TMenuItemPlace Fallback;
  for (size_t I = 0; I < Record->Items.size(); ++I) {
    const TMenuItemRecord& Item = Record->Items[I];
    if (!Item.SubMenu) {
      if (Item.Id == Id) {
        Place = {Menu, I};
        return true;
      }
      continue;
    }
    if (FindByCommand(Item.SubMenu, Id, Place, Depth + 1)) return true;
    if (Item.Id == Id && !HaveFallback) HaveFallback = true, Fallback = {Menu, I};
  }
  if (HaveFallback) Place = Fallback;
  return HaveFallback;
}

void DestroyMenuTree(HMENU Menu, int Depth) {
  auto Found = Menus().find(Menu);
  if (Found == Menus().end() || Depth > MaxMenuDepth) return;
  // The record leaves the table before the submenus are visited, so a submenu that leads back here
  // finds nothing and the recursion ends. The local pointer keeps the item list alive for the
  // loop.
  std::unique_ptr<TMenuRecord> Record = std::move(Found->second);
  Menus().erase(Found);
  for (const TMenuItemRecord& Item : Record->Items)
    if (Item.SubMenu) DestroyMenuTree(Item.SubMenu, Depth + 1);
}

const UINT TypeFlags =
    MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY;
const UINT StateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// The item that AppendMenu, InsertMenu and ModifyMenu describe with flags.
bool ItemFromFlags(UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem, TMenuItemRecord& Item) {
  // Fields not set here keep their values, which matters to ModifyMenu, since it passes a copy of
  // the old item.
  Item.Type = Flags & TypeFlags;
  Item.State = Flags & StateFlags;
  Item.Id = UINT(IdOrSubMenu);
  Item.SubMenu = nullptr;
  if (Flags & MF_POPUP) {
    HMENU SubMenu = reinterpret_cast<HMENU>(IdOrSubMenu);
    if (!IsMenu(SubMenu)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
    Item.SubMenu = SubMenu;
  }
  if (Item.Type & MF_OWNERDRAW) Item.Data = reinterpret_cast<ULONG_PTR>(NewItem);
  if (Item.Type & MF_BITMAP) Item.Bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(NewItem));
  if (!(Item.Type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR))) {
    if (NewItem)
      Item.Text = NewItem;
    else
      Item.Type |= MF_SEPARATOR;
  }
  if (Item.Type & MF_SEPARATOR) Item.Text.clear();
  return true;
}

// Where InsertMenu puts an item: before the item found, or at the end of
// the menu itself when a position is past the end.
bool InsertionPlace(HMENU Menu, UINT Position, UINT Flags, TMenuItemPlace& Place) {
  TMenuRecord* Record = CheckMenu(Menu);
  if (!Record) return false;
  if (FindMenuItem(Menu, Position, Flags, Place)) return true;
  // A lookup by position in a live menu fails just when the position is at or past the end, so it
  // means append.
  if ((Flags & MF_BYPOSITION) || Position == UINT(-1)) {
    Place = {Menu, Record->Items.size()};
    return true;
  }
  SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return false;
}

BOOL TakeItemOut(HMENU Menu, UINT Position, UINT Flags, bool DestroySubMenu) {
  if (!CheckMenu(Menu)) return FALSE;
  TMenuItemPlace Place;
  if (!FindMenuItem(Menu, Position, Flags, Place)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  TMenuRecord* Record = FindMenuRecord(Place.Menu);
  // Read before the erase, which frees the item. The item goes before its submenu is destroyed,
  // since that submenu may lead back to this menu.
  HMENU SubMenu = Record->Items[Place.Index].SubMenu;
  Record->Items.erase(Record->Items.begin() + std::ptrdiff_t(Place.Index));
  if (DestroySubMenu && SubMenu) DestroyMenu(SubMenu);
  return TRUE;
}

}  // namespace

TMenuRecord* FindMenuRecord(HMENU Menu) {
  auto Found = Menus().find(Menu);
  return Found == Menus().end() ? nullptr : Found->second.get();
}

TMenuRecord* CheckMenu(HMENU Menu) {
  TMenuRecord* Record = FindMenuRecord(Menu);
  if (!Record) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return Record;
}

bool FindMenuItem(HMENU Menu, UINT Item, UINT Flags, TMenuItemPlace& Place) {
  if (!(Flags & MF_BYPOSITION)) return FindByCommand(Menu, Item, Place, 0);
  TMenuRecord* Record = FindMenuRecord(Menu);
  if (!Record || Item >= Record->Items.size()) return false;
  Place = {Menu, Item};
  return true;
}

// Place must name a live menu and an index within it, as FindMenuItem gives; neither is checked.
// The reference can go stale when items are inserted or removed.
TMenuItemRecord& ItemAt(const TMenuItemPlace& Place) {
  return FindMenuRecord(Place.Menu)->Items[Place.Index];
}

int CopyMenuText(const String& Text, LPSTR Buffer, int MaxCount) {
  if (!Buffer || MaxCount <= 0) return int(Text.size());
  // One byte is left for the terminator: a text of 10 bytes with MaxCount 5 copies 4.
  int Count = std::min<int>(int(Text.size()), MaxCount - 1);
  std::memcpy(Buffer, Text.data(), size_t(Count));
  Buffer[Count] = 0;
  return Count;
}

HMENU CreateMenu() {
  return NewMenu(false);
}

HMENU CreatePopupMenu() {
  return NewMenu(true);
}

BOOL DestroyMenu(HMENU Menu) {
  if (!CheckMenu(Menu)) return FALSE;
  DestroyMenuTree(Menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU Menu) {
  return FindMenuRecord(Menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem) {
  // Position -1 becomes the largest UINT, past the end, and MF_BYPOSITION keeps it from being
  // searched as a command ID, which could land in a submenu.
  return InsertMenu(Menu, UINT(-1), Flags | MF_BYPOSITION, IdOrSubMenu, NewItem);
}

BOOL InsertMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem) {
  TMenuItemPlace Place;
  TMenuItemRecord Item;
  if (!InsertionPlace(Menu, Position, Flags, Place) ||
      !ItemFromFlags(Flags, IdOrSubMenu, NewItem, Item))
    return FALSE;
  auto& Items = FindMenuRecord(Place.Menu)->Items;
  Items.insert(Items.begin() + std::ptrdiff_t(Place.Index), std::move(Item));
  return TRUE;
}

BOOL ModifyMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem) {
  if (!CheckMenu(Menu)) return FALSE;
  TMenuItemPlace Place;
  if (!FindMenuItem(Menu, Position, Flags, Place)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // A copy, so that a rejected submenu handle leaves the item as it was.
  TMenuItemRecord Item = ItemAt(Place);
  HMENU OldSubMenu = Item.SubMenu;
  if (!ItemFromFlags(Flags, IdOrSubMenu, NewItem, Item)) return FALSE;
  ItemAt(Place) = std::move(Item);
  // The new item is stored first, because destroying the old submenu could also destroy this menu
  // if the submenu leads back to it.
  if (OldSubMenu && OldSubMenu != ItemAt(Place).SubMenu) DestroyMenu(OldSubMenu);
  return TRUE;
}

BOOL DeleteMenu(HMENU Menu, UINT Position, UINT Flags) {
  return TakeItemOut(Menu, Position, Flags, true);
}

BOOL RemoveMenu(HMENU Menu, UINT Position, UINT Flags) {
  return TakeItemOut(Menu, Position, Flags, false);
}

int GetMenuItemCount(HMENU Menu) {
  TMenuRecord* Record = CheckMenu(Menu);
  return Record ? int(Record->Items.size()) : -1;
}

UINT GetMenuItemID(HMENU Menu, int Position) {
  TMenuItemPlace Place;
  // A negative position is refused before the cast, which would turn it into a large index.
  if (Position < 0 || !FindMenuItem(Menu, UINT(Position), MF_BYPOSITION, Place)) return UINT(-1);
  const TMenuItemRecord& Item = ItemAt(Place);
  return Item.SubMenu ? UINT(-1) : Item.Id;
}

HMENU GetSubMenu(HMENU Menu, int Position) {
  TMenuItemPlace Place;
  if (Position < 0 || !FindMenuItem(Menu, UINT(Position), MF_BYPOSITION, Place)) return nullptr;
  return ItemAt(Place).SubMenu;
}
