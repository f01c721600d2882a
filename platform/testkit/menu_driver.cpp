/*
 * Acts out the use of menus: it finds items by text and sends the owner window the messages a real
 * menu loop would send. A path is split into parts, and each part is looked up in the menu the
 * previous one opened, after the owner's handler had its chance to change that menu. InMenuLoop
 * brackets such a walk with the entering and closing messages, relying on a list of opened menus
 * that the walk fills as it goes. A lookup that finds nothing raises ETestkitError with a listing
 * of what the menu holds.
 */
#include "platform/testkit/menu_driver.h"

#include "platform/testkit/testkit_error.h"
#include "platform/testkit/window_view.h"
#include "platform/windows/win_api.h"

namespace {

// Returns at least one part: an empty path gives one empty text, and "File|" gives "File" and an
// empty text.
std::vector<String> SplitPath(const String& Path) {
  std::vector<String> Parts;
  size_t Start = 0;
  for (;;) {
    size_t Bar = Path.find('|', Start);
    Parts.push_back(Path.substr(Start, Bar == String::npos ? String::npos : Bar - Start));
    if (Bar == String::npos) return Parts;
    Start = Bar + 1;
  }
}

bool ItemMatches(const String& ItemText, const String& Wanted) {
  if (TextMatches(ItemText, Wanted)) return true;
  size_t Tab = ItemText.find('\t');
  return Tab != String::npos && TextMatches(ItemText.substr(0, Tab), Wanted);
}

// The item's type and state flags. For an item that opens a submenu
// GetMenuState puts the submenu's item count above the low byte.
UINT ItemFlags(HMENU Menu, int Position) {
  UINT State = GetMenuState(Menu, UINT(Position), MF_BYPOSITION);
  // A count left in place would be mistaken for flags: eight items put 0x800 there, the value of
  // MF_SEPARATOR, and FindPosition would skip the submenu.
  return (State & MF_POPUP) ? State & 0xFF : State;
}

int FindPosition(HMENU Menu, const String& Text, const String& Path) {
  int Count = GetMenuItemCount(Menu);
  // An exact text wins over one that matches only without its "&" marks.
  for (int Pass = 0; Pass < 2; ++Pass)
    for (int Position = 0; Position < Count; ++Position) {
      if (ItemFlags(Menu, Position) & MF_SEPARATOR) continue;
      String ItemText = GetMenuString(Menu, UINT(Position), MF_BYPOSITION);
      if (Pass == 0 ? ItemText == Text : ItemMatches(ItemText, Text)) return Position;
    }
  throw ETestkitError("No menu item \"" + Text + "\" on the way to \"" + Path +
                      "\". The menu holds:\n" + DescribeMenu(Menu));
}

// A person points at an item that opens a submenu, and it opens.
HMENU OpenSubMenu(HMENU Menu, int Position, HWND Owner, std::vector<HMENU>& Opened) {
  HMENU Sub = GetSubMenu(Menu, Position);
  // For an item with a submenu, WM_MENUSELECT carries the position in its low word; WalkPath sends
  // the command ID for a plain item.
  SendMessage(Owner, WM_MENUSELECT,
              MAKEWPARAM(WORD(Position), WORD(ItemFlags(Menu, Position) | MF_POPUP)),
              reinterpret_cast<LPARAM>(Menu));
  SendMessage(Owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Sub),
              MAKELPARAM(WORD(Position), FALSE));
  // Records the handle named in WM_INITMENUPOPUP, even if the handler has since replaced it, so
  // the closing message names the same one.
  Opened.push_back(Sub);
  // The handler may have rebuilt the menu.
  HMENU Now = GetSubMenu(Menu, Position);
  if (!Now)
    throw ETestkitError("The submenu of \"" + GetMenuString(Menu, UINT(Position), MF_BYPOSITION) +
                        "\" went away when it opened");
  return Now;
}

// The messages of a person walking the path and releasing the button on its
// last item; the opened menus are recorded in Opened so the caller closes them.
UINT WalkPath(HMENU Menu, HWND Owner, const String& Path, std::vector<HMENU>& Opened) {
  std::vector<String> Parts = SplitPath(Path);
  HMENU Current = Menu;
  for (size_t Level = 0; Level < Parts.size(); ++Level) {
    int Position = FindPosition(Current, Parts[Level], Path);
    // Read only now, after OpenSubMenu let the owner update this menu, so an item enabled by its
    // WM_INITMENUPOPUP handler counts as enabled.
    UINT Flags = ItemFlags(Current, Position);
    String ItemText = GetMenuString(Current, UINT(Position), MF_BYPOSITION);
    if (Flags & (MF_GRAYED | MF_DISABLED))
      throw ETestkitError("The menu item \"" + ItemText + "\" of \"" + Path + "\" is disabled");
    HMENU Sub = GetSubMenu(Current, Position);
    bool Last = Level + 1 == Parts.size();
    if (Sub && Last)
      throw ETestkitError("The menu item \"" + ItemText + "\" opens a submenu; \"" + Path +
                          "\" must name one of its items:\n" + DescribeMenu(Sub));
    if (!Sub && !Last)
      throw ETestkitError("The menu item \"" + ItemText + "\" of \"" + Path + "\" has no submenu");
    if (!Sub) {
      UINT Id = GetMenuItemID(Current, Position);
      SendMessage(Owner, WM_MENUSELECT, MAKEWPARAM(WORD(Id), WORD(Flags)),
                  reinterpret_cast<LPARAM>(Current));
      return Id;
    }
    Current = OpenSubMenu(Current, Position, Owner, Opened);
  }
  // Not reached: SplitPath gives at least one part, and the turn for the last part either returns
  // an ID or throws.
  return 0;
}

// Opens the menus, runs Body, and closes them again whatever Body does.
template <class TBody>
auto InMenuLoop(HWND Owner, bool Popup, std::vector<HMENU>& Opened, TBody Body) {
  SendMessage(Owner, WM_ENTERMENULOOP, Popup, 0);
  auto Close = [&] {
    // Innermost menu first, the reverse of opening. Opened is held by reference, so menus that
    // Body adds later are included.
    for (auto It = Opened.rbegin(); It != Opened.rend(); ++It)
      SendMessage(Owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(*It), 0);
    // Flags of 0xFFFF with a null menu are the Windows sign that the menu has closed.
    SendMessage(Owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(Owner, WM_EXITMENULOOP, Popup, 0);
  };
  try {
    // The result is taken before the closing messages go out, so ReadMenuBar returns the items as
    // they were while the menu was open.
    auto Result = Body();
    Close();
    return Result;
  } catch (...) {
    Close();
    throw;
  }
}

HMENU RequireMenuBar(HWND Wnd) {
  if (!IsWindowUsable(Wnd))
    throw ETestkitError("Cannot use the menu of " + DescribeWindow(Wnd) +
                        ": it is gone, not shown or disabled");
  HMENU Bar = GetMenu(Wnd);
  if (!Bar) throw ETestkitError(DescribeWindow(Wnd) + " has no menu bar");
  return Bar;
}

}  // namespace

std::vector<TMenuEntry> ReadMenu(HMENU Menu) {
  std::vector<TMenuEntry> Entries;
  int Count = GetMenuItemCount(Menu);
  for (int Position = 0; Position < Count; ++Position) {
    TMenuEntry Entry;
    UINT Flags = ItemFlags(Menu, Position);
    Entry.Separator = Flags & MF_SEPARATOR;
    Entry.Checked = Flags & MF_CHECKED;
    Entry.Enabled = !(Flags & (MF_GRAYED | MF_DISABLED));
    Entry.HasSubMenu = GetSubMenu(Menu, Position) != nullptr;
    if (!Entry.Separator) Entry.Text = GetMenuString(Menu, UINT(Position), MF_BYPOSITION);
    if (!Entry.HasSubMenu) Entry.Id = GetMenuItemID(Menu, Position);
    Entries.push_back(Entry);
  }
  return Entries;
}

std::vector<TMenuEntry> ReadMenuBar(HWND Wnd, const String& Path) {
  HMENU Bar = RequireMenuBar(Wnd);
  // The bar itself is read as it stands, without sending the window any message.
  if (Path.empty()) return ReadMenu(Bar);
  std::vector<HMENU> Opened;
  return InMenuLoop(Wnd, false, Opened, [&] {
    SendMessage(Wnd, WM_INITMENU, reinterpret_cast<WPARAM>(Bar), 0);
    HMENU Current = Bar;
    for (const String& Part : SplitPath(Path)) {
      int Position = FindPosition(Current, Part, Path);
      if (!GetSubMenu(Current, Position))
        throw ETestkitError("The menu item \"" + Part + "\" of \"" + Path + "\" has no submenu");
      Current = OpenSubMenu(Current, Position, Wnd, Opened);
    }
    return ReadMenu(Current);
  });
}

void ChooseMenu(HWND Wnd, const String& Path) {
  ProcessMessages();
  HMENU Bar = RequireMenuBar(Wnd);
  std::vector<HMENU> Opened;
  UINT Id = InMenuLoop(Wnd, false, Opened, [&] {
    SendMessage(Wnd, WM_INITMENU, reinterpret_cast<WPARAM>(Bar), 0);
    return WalkPath(Bar, Wnd, Path, Opened);
  });
  // Posted after InMenuLoop has returned, so the owner sees the menu closed before the command
  // arrives. The pump that follows delivers it before ChooseMenu returns.
  PostMessage(Wnd, WM_COMMAND, MAKEWPARAM(WORD(Id), 0), 0);
  ProcessMessages();
}

UINT ChoosePopupMenuItem(HMENU Menu, HWND Owner, const String& Path) {
  // The popup is already open, so it starts the list and is the last to get WM_UNINITMENUPOPUP.
  std::vector<HMENU> Opened{Menu};
  return InMenuLoop(Owner, true, Opened, [&] {
    SendMessage(Owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Menu), 0);
    return WalkPath(Menu, Owner, Path, Opened);
  });
}

void DismissPopupMenu(HMENU Menu, HWND Owner) {
  std::vector<HMENU> Opened{Menu};
  InMenuLoop(Owner, true, Opened, [&] {
    SendMessage(Owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Menu), 0);
    // InMenuLoop stores what Body returns, so the body must return some value, though this one is
    // not used.
    return 0;
  });
}

String DescribeMenu(HMENU Menu) {
  String Result;
  for (const TMenuEntry& Entry : ReadMenu(Menu)) {
    if (!Result.empty()) Result += "\n";
    if (Entry.Separator) {
      Result += "  ----";
      continue;
    }
    Result += "  \"" + Entry.Text + "\"";
    if (Entry.HasSubMenu) Result += " >";
    if (Entry.Checked) Result += " (checked)";
    if (!Entry.Enabled) Result += " (disabled)";
  }
  return Result.empty() ? String("  (no items)") : Result;
}
