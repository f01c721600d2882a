#pragma once
// Menus in the one classic look: the menu bar of a window and popup menus
// (dropped down from the bar, cascading, or shown by TrackPopupMenu).
// Layout and painting are separate so that backends can hit-test the same
// boxes that were drawn. Owner-drawn items (MFT_OWNERDRAW) are measured
// with WM_MEASUREITEM and drawn with WM_DRAWITEM, both sent to the owner
// window; laying a menu out therefore sends messages.

#include <cairo.h>

#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

// What the painter needs of one item, read from the window manager.
struct TDrawnMenuItem {
  UINT Position = 0;
  UINT Type = 0;   // MFT_* bits
  UINT State = 0;  // MFS_* bits
  UINT Id = 0;
  HMENU SubMenu = nullptr;
  HBITMAP Bitmap = nullptr;
  String Text;  // the whole text: label, then a tab and the shortcut

  bool Separator() const;
  bool OwnerDrawn() const;
  // Drawn gray (MF_GRAYED); a disabled item cannot be chosen either way.
  bool Grayed() const;
  bool Choosable() const;
  String Label() const;     // the text before the tab
  String Shortcut() const;  // the text after it
};

// Every item of a menu in order; empty for a menu that does not exist.
std::vector<TDrawnMenuItem> ReadDrawnMenuItems(HMENU Menu);

// An item's box, relative to the menu bar's or the popup's top-left corner.
struct TMenuItemBox {
  UINT Position = 0;
  RECT Rect;
  int ShortcutLeft = 0;  // popup text items: where the shortcut column starts
};

// The position of the item whose box holds Point, or -1.
int MenuItemAt(const std::vector<TMenuItemBox>& Items, POINT Point);
const TMenuItemBox* FindMenuItemBox(const std::vector<TMenuItemBox>& Items, int Position);

// ---- Menu bar ------------------------------------------------------------------

struct TMenuBarLayout {
  int Height = 0;                   // every row; at least one row
  std::vector<TMenuItemBox> Items;  // separators have no box
};

// Items are placed left to right and wrap to a new row when the width is
// used up (or at MFT_MENUBARBREAK); an MFT_RIGHTJUSTIFY item and those after
// it in its row go to the right edge.
TMenuBarLayout LayoutMenuBar(HMENU Menu, HWND Owner, int Width);
// DC's origin is the bar's top-left. Highlight is the position of the item
// whose menu is dropped down, or -1.
void PaintMenuBar(HDC DC, HMENU Menu, HWND Owner, const TMenuBarLayout& Layout, int Width,
                  int Highlight);

// ---- Popup menus ---------------------------------------------------------------

struct TPopupMenuLayout {
  SIZE Size;
  std::vector<TMenuItemBox> Items;  // every item, separators included
};

// A raised box with the items in a column (a new column at MFT_MENUBREAK or
// MFT_MENUBARBREAK): a check-mark column, the labels, the shortcuts and the
// submenu arrows.
TPopupMenuLayout LayoutPopupMenu(HMENU Menu, HWND Owner);
// DC's origin is the box's top-left. Highlight is an item position or -1.
void PaintPopupMenu(HDC DC, HMENU Menu, HWND Owner, const TPopupMenuLayout& Layout, int Highlight);
// The box on a new ARGB32 surface of its size, which the caller destroys.
cairo_surface_t* RenderPopupMenu(HMENU Menu, HWND Owner, const TPopupMenuLayout& Layout,
                                 int Highlight);

// The fonts of menus and captions ("MS Sans Serif" 8 points); shared, never freed.
HFONT MenuFont(bool Bold = false);
HFONT CaptionFont();

// The text with the "&" prefixes removed ("&&" stays one "&").
String StripMenuPrefix(const String& Text);
// The character that follows a single "&", or 0.
char MenuMnemonic(const String& Text);
