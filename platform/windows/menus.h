#pragma once
// Menus: menu bars and popup menus as state. Items are found by position
// (MF_BYPOSITION) or by command ID (MF_BYCOMMAND), which searches the menu
// and its submenus, depth first, and takes the first plain item with that
// ID (an item that opens a submenu only when no plain item has it).
// Handles are never reused; DestroyMenu destroys the submenus too. Menus
// are drawn and tracked by the backend; the owner-drawn item helpers below
// send the messages the drawing needs.

#include <functional>

#include "platform/rtl/types.h"
#include "platform/windows/messages.h"

// Flags of AppendMenu, InsertMenu, ModifyMenu and the results of GetMenuState.
inline constexpr UINT MF_INSERT = 0x00000000;
inline constexpr UINT MF_CHANGE = 0x00000080;
inline constexpr UINT MF_APPEND = 0x00000100;
inline constexpr UINT MF_DELETE = 0x00000200;
inline constexpr UINT MF_REMOVE = 0x00001000;
inline constexpr UINT MF_BYCOMMAND = 0x00000000;
inline constexpr UINT MF_BYPOSITION = 0x00000400;
inline constexpr UINT MF_SEPARATOR = 0x00000800;
inline constexpr UINT MF_ENABLED = 0x00000000;
inline constexpr UINT MF_GRAYED = 0x00000001;
inline constexpr UINT MF_DISABLED = 0x00000002;
inline constexpr UINT MF_UNCHECKED = 0x00000000;
inline constexpr UINT MF_CHECKED = 0x00000008;
inline constexpr UINT MF_USECHECKBITMAPS = 0x00000200;
inline constexpr UINT MF_STRING = 0x00000000;
inline constexpr UINT MF_BITMAP = 0x00000004;
inline constexpr UINT MF_OWNERDRAW = 0x00000100;
inline constexpr UINT MF_POPUP = 0x00000010;
inline constexpr UINT MF_MENUBARBREAK = 0x00000020;
inline constexpr UINT MF_MENUBREAK = 0x00000040;
inline constexpr UINT MF_UNHILITE = 0x00000000;
inline constexpr UINT MF_HILITE = 0x00000080;
inline constexpr UINT MF_DEFAULT = 0x00001000;
inline constexpr UINT MF_SYSMENU = 0x00002000;
inline constexpr UINT MF_HELP = 0x00004000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x00004000;
inline constexpr UINT MF_MOUSESELECT = 0x00008000;
inline constexpr UINT MF_END = 0x00000080;

// MENUITEMINFO: fType, fState and fMask.
inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_BITMAP = MF_BITMAP;
inline constexpr UINT MFT_MENUBARBREAK = MF_MENUBARBREAK;
inline constexpr UINT MFT_MENUBREAK = MF_MENUBREAK;
inline constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
inline constexpr UINT MFT_RADIOCHECK = 0x00000200;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFT_RIGHTORDER = 0x00002000;
inline constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;
inline constexpr UINT MFS_GRAYED = 0x00000003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_HILITE = MF_HILITE;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
inline constexpr UINT MFS_UNCHECKED = MF_UNCHECKED;
inline constexpr UINT MFS_UNHILITE = MF_UNHILITE;
inline constexpr UINT MFS_DEFAULT = MF_DEFAULT;
inline constexpr UINT MIIM_STATE = 0x00000001;
inline constexpr UINT MIIM_ID = 0x00000002;
inline constexpr UINT MIIM_SUBMENU = 0x00000004;
inline constexpr UINT MIIM_CHECKMARKS = 0x00000008;
inline constexpr UINT MIIM_TYPE = 0x00000010;
inline constexpr UINT MIIM_DATA = 0x00000020;
inline constexpr UINT MIIM_STRING = 0x00000040;
inline constexpr UINT MIIM_BITMAP = 0x00000080;
inline constexpr UINT MIIM_FTYPE = 0x00000100;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

struct MENUITEMINFO {
  UINT cbSize = sizeof(MENUITEMINFO);
  UINT fMask = 0;
  UINT fType = 0;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  HBITMAP hbmpChecked = nullptr;
  HBITMAP hbmpUnchecked = nullptr;
  ULONG_PTR dwItemData = 0;
  // The text (MFT_STRING) or its buffer when reading; the bitmap for MFT_BITMAP.
  LPSTR dwTypeData = nullptr;
  // When reading: the buffer's size; set to the length of the text.
  UINT cch = 0;
  HBITMAP hbmpItem = nullptr;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU Menu);
BOOL IsMenu(HMENU Menu);

// NewItem is the text for MF_STRING (null makes a separator), the item data
// for MF_OWNERDRAW, the bitmap for MF_BITMAP. With MF_POPUP, IdOrSubMenu is
// the submenu's handle. Position (UINT)-1 or past the end appends.
BOOL AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem);
BOOL InsertMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem);
// Replaces the item's type, state, ID and content; the submenu the item
// opened is destroyed unless the new item opens the same one.
BOOL ModifyMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IdOrSubMenu, LPCSTR NewItem);
// DeleteMenu destroys the submenu the item opens; RemoveMenu keeps it.
BOOL DeleteMenu(HMENU Menu, UINT Position, UINT Flags);
BOOL RemoveMenu(HMENU Menu, UINT Position, UINT Flags);

// -1 (ERROR_INVALID_MENU_HANDLE) for a menu that does not exist.
int GetMenuItemCount(HMENU Menu);
// (UINT)-1 for an item that opens a submenu or a position that does not exist.
UINT GetMenuItemID(HMENU Menu, int Position);
HMENU GetSubMenu(HMENU Menu, int Position);
// Copies at most MaxCount - 1 bytes and a terminator, returns the number
// copied; with no buffer, the text's length. 0 when the item does not exist.
int GetMenuString(HMENU Menu, UINT Item, LPSTR Text, int MaxCount, UINT Flags);
String GetMenuString(HMENU Menu, UINT Item, UINT Flags);
// The item's type and state flags; for an item that opens a submenu,
// MF_POPUP and those flags in the low byte and the submenu's item count in
// the high byte. (UINT)-1 when the item does not exist.
UINT GetMenuState(HMENU Menu, UINT Item, UINT Flags);
// Return the previous check (MF_CHECKED or MF_UNCHECKED) or enabled state
// (MF_ENABLED, MF_GRAYED, MF_DISABLED); -1 when the item does not exist.
DWORD CheckMenuItem(HMENU Menu, UINT Item, UINT Check);
BOOL EnableMenuItem(HMENU Menu, UINT Item, UINT Enable);
// Checks Check as a radio item and unchecks the others from First to Last.
BOOL CheckMenuRadioItem(HMENU Menu, UINT First, UINT Last, UINT Check, UINT Flags);

// MIIM_TYPE sets the type and, for a text item, the text; it may not be
// combined with MIIM_FTYPE, MIIM_STRING or MIIM_BITMAP. Making an item
// owner-drawn keeps its text.
BOOL SetMenuItemInfo(HMENU Menu, UINT Item, BOOL ByPosition, const MENUITEMINFO* Info);
BOOL GetMenuItemInfo(HMENU Menu, UINT Item, BOOL ByPosition, MENUITEMINFO* Info);
BOOL InsertMenuItem(HMENU Menu, UINT Item, BOOL ByPosition, const MENUITEMINFO* Info);

// The menu bar of a top-level window (ERROR_CHILD_WINDOW_MENU for a child).
// Setting it changes the non-client inset, so the window gets
// WM_WINDOWPOSCHANGING/CHANGED and a new WM_SIZE. The old menu is not destroyed.
BOOL SetMenu(HWND Wnd, HMENU Menu);
HMENU GetMenu(HWND Wnd);
// Asks the backend to show the menu bar again.
BOOL DrawMenuBar(HWND Wnd);

// Shows a popup menu through the backend's handler and returns what it
// returns (the chosen command with TPM_RETURNCMD); FALSE without a handler.
using TTrackPopupMenuHandler =
    std::function<BOOL(HMENU Menu, UINT Flags, int X, int Y, HWND Owner)>;
TTrackPopupMenuHandler SetTrackPopupMenuHandler(TTrackPopupMenuHandler Handler);
BOOL TrackPopupMenu(HMENU Menu, UINT Flags, int X, int Y, int Reserved, HWND Owner,
                    const RECT* Rect);

// For the menu painter: WM_MEASUREITEM and WM_DRAWITEM (CtlType ODT_MENU)
// to Owner for the owner-drawn item at Position. DrawOwnerDrawnMenuItem adds
// ODS_CHECKED and ODS_GRAYED from the item's state to State. FALSE when the
// item does not exist or is not owner-drawn.
BOOL MeasureOwnerDrawnMenuItem(HWND Owner, HMENU Menu, UINT Position, UINT* Width, UINT* Height);
BOOL DrawOwnerDrawnMenuItem(HWND Owner, HMENU Menu, UINT Position, HDC DC, const RECT& Rect,
                            UINT State, UINT Action);
