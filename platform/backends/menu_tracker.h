#pragma once
// Open menus: a popup shown by TrackPopupMenu, the drop-down of a menu-bar
// entry or the system menu, with the submenus cascading from it. One
// tracking is open at a time (a new one cancels an open one that nobody
// waits for); its levels, highlighted items and screen rectangles are state
// that the painter draws, the backends feed with input and tests answer.
//
// Messages go to the owner window as a real menu sends them:
// WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP for every level opened,
// WM_MENUSELECT as the highlight moves; on closing WM_UNINITMENUPOPUP,
// WM_MENUSELECT with 0xFFFF, WM_EXITMENULOOP. TPM_NONOTIFY leaves out all
// but the loop messages.
//
// A choice is delivered by how the tracking was opened: TrackPopupMenu
// returns it (or posts WM_COMMAND without TPM_RETURNCMD); the menu bar posts
// WM_COMMAND; the system menu posts WM_SYSCOMMAND.

#include <vector>

#include "platform/backends/menu_painter.h"
#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct TMenuLevel {
  HMENU Menu = nullptr;
  RECT Rect;  // screen coordinates
  TPopupMenuLayout Layout;
  int Highlight = -1;
};

struct TMenuTracking {
  HWND Owner = nullptr;
  UINT Flags = 0;           // TrackPopupMenu's
  bool SystemMenu = false;  // choices become WM_SYSCOMMAND
  int BarPosition = -1;     // the menu-bar entry dropped down, or -1
  bool Waiting = false;     // TrackPopupMenu runs a loop until it finishes
  std::vector<TMenuLevel> Levels;
  bool Finished = false;
  UINT Command = 0;  // the choice; 0 when cancelled
};

// The tracking that input goes to, or null when no menu is open.
const TMenuTracking* ActiveMenuTracking();
// The menu-bar entry of Wnd whose menu is dropped down, or -1.
int OpenMenuBarPosition(HWND Wnd);
// Grows whenever the open menus change how they look, so a backend knows to
// show them again.
unsigned MenuStateSerial();

// ---- Opening ---------------------------------------------------------------------

// What TrackPopupMenu does: opens the menu at a screen point (aligned by the
// TPM_* flags, kept on the screen) and runs a message loop until a choice or
// a cancel ends it. A queued answer (see QueueMenuChoice) ends it at once;
// otherwise the loop waits through the idle handler, so with nothing to run
// there it is cancelled at once. Returns the command chosen, 0 when cancelled.
UINT TrackPopupMenuLoop(HMENU Menu, UINT Flags, int X, int Y, HWND Owner);
// The handler for SetTrackPopupMenuHandler built on TrackPopupMenuLoop.
BOOL TrackPopupMenuHandler(HMENU Menu, UINT Flags, int X, int Y, HWND Owner);

// Drops down the menu of an entry of Wnd's menu bar, as a click on it does,
// and returns at once; the menu stays open until it is answered. An entry
// without a submenu is chosen at once. False when there is no such entry.
bool OpenMenuBarItem(HWND Wnd, int Position);
// The entry of Wnd's menu bar whose text (see ChooseMenuItem) is Text.
bool OpenMenuBarItem(HWND Wnd, const String& Text);
// Opens the system menu below the system-menu button, returning at once.
bool OpenSystemMenu(HWND Wnd);

// ---- Answering ---------------------------------------------------------------------

// Chooses the enabled item whose text is Text in the open menus, innermost
// first, including submenus not yet open. Text matches the item's whole
// text, or its label without the shortcut, with or without its "&". An item
// that opens a submenu opens it. False when nothing matches (the menu stays open).
bool ChooseMenuItem(const String& Text);
bool ChooseMenuCommand(UINT Command);
// Closes the open menus without a choice. False when none is open.
bool CancelMenu();

// Answers for menus that TrackPopupMenu opens later, used in order, one per
// menu. An answer that matches nothing cancels the menu.
void QueueMenuChoice(const String& Text);
void QueueMenuCommand(UINT Command);
void QueueMenuCancel();
void ClearMenuAnswers();

// ---- Input -------------------------------------------------------------------------

// Mouse and keys while a menu is open, in screen coordinates; they return
// false when no menu is open (the input is then the window's).
bool MenuMouseMove(POINT Point);
bool MenuMouseDown(POINT Point);
bool MenuMouseUp(POINT Point);
bool MenuKeyDown(int VirtualKey);
bool MenuChar(char Character);
