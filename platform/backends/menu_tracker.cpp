/*
 * Runs open menus as a stack of trackings, each holding a stack of popup levels with a highlight
 * per level and, for bar menus, the position of the bar entry in use. Mouse, keyboard and
 * programmed choices act on the innermost tracking and end in Finish, which records the chosen
 * command. A waiting tracking is closed by its own message loop, which returns the command; one
 * that nobody waits for is closed at once and posts the command to its owner. Many steps send
 * messages whose handlers may end the tracking or destroy the owner, which is why Finished, the
 * level count and IsWindow are tested so often.
 */
#include "platform/backends/menu_tracker.h"

// Sections: state; levels and highlight; opening and closing; answering;
// input.

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <memory>

#include "platform/backends/window_painter.h"
#include "platform/windows/input_state.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/system_metrics.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"

// ---- State ---------------------------------------------------------------------------

namespace {

// A choice prepared before the menu opens. Kind decides which field counts: ItemText for Text,
// ItemCommand for Command, neither for Cancel.
struct TMenuAnswer {
  enum TKind { Text, Command, Cancel } Kind = Cancel;
  String ItemText;
  UINT ItemCommand = 0;
};

struct TTrackerState {
  // Innermost last. Shared, so that a tracking closed by a message handler
  // stays alive until the code that sent the message has returned.
  std::vector<std::shared_ptr<TMenuTracking>> Open;
  // First in, first out. Each waiting popup takes at most one answer as it opens; the rest stay
  // for later popups until ClearMenuAnswers.
  std::deque<TMenuAnswer> Answers;
  // Goes up with each change of the open menus, so a caller that kept an older value can tell that
  // its picture is out of date.
  unsigned Serial = 0;
};

TTrackerState& Tracker() {
  static TTrackerState State;
  return State;
}

// Returns a shared pointer, not a reference, so that the caller's copy keeps the tracking alive
// even if a handler closes it midway.
std::shared_ptr<TMenuTracking> Top() {
  auto& Open = Tracker().Open;
  return Open.empty() ? nullptr : Open.back();
}

// Asked anew before each group of messages, because an earlier handler may have destroyed the
// owner. The enter and exit loop messages do not depend on TPM_NONOTIFY and are sent without this
// test.
bool Notifies(const TMenuTracking& T) {
  return !(T.Flags & TPM_NONOTIFY) && IsWindow(T.Owner);
}

// Call after the levels, a highlight or the bar entry changed. The bar is redrawn only for a
// tracking that has a bar entry, as its highlight is part of the owner's window.
void Changed(const TMenuTracking& T) {
  ++Tracker().Serial;
  if (T.BarPosition >= 0 && IsWindow(T.Owner)) DrawMenuBar(T.Owner);
}

// Left and top belong to the box, right and bottom do not: a box from 10 to 20 holds 10 but not
// 20, so touching boxes never both claim a point.
bool Inside(const RECT& R, POINT P) {
  return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

// Moves the box without resizing it. On a screen 640 wide, a box 100 wide at left 600 moves to
// 540. The inner max keeps the upper limit from going below 0, which std::clamp requires; a box
// wider than the screen therefore starts at 0.
void KeepOnScreen(RECT& R) {
  int Width = R.Width(), Height = R.Height();
  int X = std::clamp<int>(R.left, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - Width));
  int Y = std::clamp<int>(R.top, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - Height));
  R = Bounds(X, Y, Width, Height);
}

// A position out of range, -1 included, gives a default item with no text, submenu or id, so
// callers must test the position themselves before they act on the item.
TDrawnMenuItem EntryAt(HMENU Menu, int Position) {
  std::vector<TDrawnMenuItem> Entries = ReadDrawnMenuItems(Menu);
  if (Position < 0 || size_t(Position) >= Entries.size()) return {};
  return Entries[size_t(Position)];
}

// Accepts the whole text, the label alone, or the label without prefixes. An item "&Open", tab,
// "Ctrl+O" is found by its full text, by "&Open" and by "Open". The temporary item only serves to
// reuse the label splitting.
bool TextMatches(const String& ItemText, const String& Wanted) {
  TDrawnMenuItem Item;
  Item.Text = ItemText;
  String Label = Item.Label();
  return ItemText == Wanted || Label == Wanted || StripMenuPrefix(Label) == StripMenuPrefix(Wanted);
}

// The menu-bar entry of Wnd under a screen point, or -1.
int BarItemAt(HWND Wnd, POINT Point) {
  RECT Window;
  if (!GetWindowRect(Wnd, &Window)) return -1;
  TNonClientLayout Layout = LayoutNonClient(Wnd);
  int Position = -1;
  // The layout is relative to the window's corner, so the screen point is shifted first.
  POINT Local{Point.x - Window.left, Point.y - Window.top};
  if (NonClientPartAt(Layout, Local, &Position) != TNonClientPart::MenuBar) return -1;
  return Position;
}

}  // namespace

const TMenuTracking* ActiveMenuTracking() {
  return Top().get();
}

int OpenMenuBarPosition(HWND Wnd) {
  for (const auto& T : Tracker().Open)
    if (T->Owner == Wnd && T->BarPosition >= 0 && !T->Finished) return T->BarPosition;
  // -1 also covers a popup or system menu of this window, since those have no bar entry.
  return -1;
}

unsigned MenuStateSerial() {
  return Tracker().Serial;
}

// ---- Levels and highlight -------------------------------------------------------------

namespace {

// Keep is the number of levels that remain, so 0 closes them all. Levels go innermost first, and
// each is popped before its message is sent, so the handler already finds it gone. The size is
// read again on each pass because a handler may close levels too.
void CloseLevelsAfter(TMenuTracking& T, size_t Keep) {
  while (T.Levels.size() > Keep) {
    HMENU Menu = T.Levels.back().Menu;
    T.Levels.pop_back();
    if (Notifies(T)) SendMessage(T.Owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(Menu), 0);
  }
}

// Opens Menu as the next level; the caller places it. False when a handler
// of WM_INITMENUPOPUP ended the tracking.
bool PushLevel(TMenuTracking& T, HMENU Menu, UINT Position, POINT TopLeft) {
  if (Notifies(T))
    SendMessage(T.Owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Menu),
                MAKELPARAM(WORD(Position), T.SystemMenu ? 1 : 0));
  // The layout must come after WM_INITMENUPOPUP, because handlers commonly add, remove or gray
  // items there and the boxes have to match the result.
  if (T.Finished) return false;
  TMenuLevel Level;
  Level.Menu = Menu;
  Level.Layout = LayoutPopupMenu(Menu, T.Owner);
  Level.Rect = Bounds(TopLeft.x, TopLeft.y, Level.Layout.Size.cx, Level.Layout.Size.cy);
  KeepOnScreen(Level.Rect);
  T.Levels.push_back(std::move(Level));
  return true;
}

// A submenu opens beside its item, or on the left when the right has no room.
void OpenCascade(TMenuTracking& T, size_t LevelIndex, const TDrawnMenuItem& Entry) {
  const TMenuLevel& Parent = T.Levels[LevelIndex];
  const TMenuItemBox* Box = FindMenuItemBox(Parent.Layout.Items, int(Entry.Position));
  // The submenu's top follows the item's box, which is relative to the parent popup, hence the
  // added Rect.top. With the parent at 100 and the item at 40 it starts at 137.
  int Top = Parent.Rect.top + (Box ? Box->Rect.top : 0) - 3;
  if (!PushLevel(T, Entry.SubMenu, Entry.Position, {Parent.Rect.right - 3, Top})) return;
  TMenuLevel& Level = T.Levels.back();
  int Width = Level.Rect.Width();
  int Right = Parent.Rect.right - 3 + Width;
  if (Right > GetSystemMetrics(SM_CXSCREEN))
    Level.Rect = Bounds(std::max(0, int(Parent.Rect.left) + 3 - Width), Level.Rect.top, Width,
                        Level.Rect.Height());
}

// Tells the owner which item is highlighted. A submenu item is named by its position and an
// ordinary one by its id, as WM_MENUSELECT defines; MF_POPUP lets the receiver tell them apart. A
// checked item (0x8) with MF_HILITE (0x80) sends 0x88.
void SendMenuSelect(TMenuTracking& T, HMENU Menu, const TDrawnMenuItem& Entry) {
  if (!Notifies(T)) return;
  UINT Flags = ((Entry.Type | Entry.State) & 0xFFFF) | MF_HILITE;
  if (Entry.SubMenu) Flags |= MF_POPUP;
  if (T.SystemMenu) Flags |= MF_SYSMENU;
  WORD Item = WORD(Entry.SubMenu ? Entry.Position : Entry.Id);
  SendMessage(T.Owner, WM_MENUSELECT, MAKEWPARAM(Item, WORD(Flags)),
              reinterpret_cast<LPARAM>(Menu));
}

// Highlights an item of a level, closing the levels below it; with Open an
// enabled item's submenu opens.
void Highlight(TMenuTracking& T, size_t LevelIndex, int Position, bool Open) {
  if (T.Finished || LevelIndex >= T.Levels.size()) return;
  CloseLevelsAfter(T, LevelIndex + 1);
  // Tested a second time because closing the deeper levels sent messages, and a handler may have
  // ended the tracking or removed this level.
  if (T.Finished || LevelIndex >= T.Levels.size()) return;
  HMENU Menu = T.Levels[LevelIndex].Menu;
  TDrawnMenuItem Entry = EntryAt(Menu, Position);
  // A separator clears the highlight instead of taking it. Disabled items do take it, but their
  // submenu stays closed.
  if (Position >= 0 && Entry.Separator()) Position = -1;
  // The level is indexed again rather than held by reference across the messages.
  T.Levels[LevelIndex].Highlight = Position;
  if (Position >= 0) {
    SendMenuSelect(T, Menu, Entry);
    if (Open && Entry.SubMenu && Entry.Choosable() && !T.Finished)
      OpenCascade(T, LevelIndex, Entry);
  }
  Changed(T);
}

// Stops at the first item that is not a separator, even a disabled one, and leaves its submenu
// closed. A level that does not exist is ignored, so callers may ask for the next level without
// knowing whether it opened.
void HighlightFirst(TMenuTracking& T, size_t LevelIndex) {
  if (LevelIndex >= T.Levels.size()) return;
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(T.Levels[LevelIndex].Menu))
    if (!Entry.Separator()) {
      Highlight(T, LevelIndex, int(Entry.Position), false);
      return;
    }
}

// Step is 1 or -1 and wraps at both ends. LevelIndex must be an existing level.
void MoveHighlight(TMenuTracking& T, size_t LevelIndex, int Step) {
  std::vector<TDrawnMenuItem> Entries = ReadDrawnMenuItems(T.Levels[LevelIndex].Menu);
  int Count = int(Entries.size());
  if (!Count) return;
  int Position = T.Levels[LevelIndex].Highlight;
  // With nothing highlighted, the start lies just outside the list. For 5 items, down gives (-1 +
  // 1 + 5) % 5 = 0 and up gives (5 - 1 + 5) % 5 = 4.
  if (Position < 0) Position = Step > 0 ? -1 : Count;
  // At most one round, so a menu made up of separators ends the search with the highlight
  // unchanged.
  for (int Tries = 0; Tries < Count; ++Tries) {
    Position = (Position + Step + Count) % Count;
    if (!Entries[size_t(Position)].Separator()) {
      Highlight(T, LevelIndex, Position, false);
      return;
    }
  }
}

}  // namespace

// ---- Opening and closing ----------------------------------------------------------------

namespace {

void Finish(TMenuTracking& T, UINT Command);

// Takes the tracking off the open list and sends the closing messages; a
// tracking nobody waits for then delivers its choice.
void Close(TMenuTracking& T) {
  auto& Open = Tracker().Open;
  auto Found = std::find_if(Open.begin(), Open.end(), [&](const auto& P) { return P.get() == &T; });
  // A tracking already off the list was closed before; returning here keeps the closing messages
  // from being sent twice.
  if (Found == Open.end()) return;
  // The list may hold the last reference, so erasing it without this copy could destroy T while it
  // is still in use below.
  std::shared_ptr<TMenuTracking> Keep = *Found;
  Open.erase(Found);
  T.Finished = true;
  CloseLevelsAfter(T, 0);
  bool Bar = T.BarPosition >= 0;
  // Cleared before the bar is redrawn, so that Changed no longer treats this tracking as one with
  // a bar entry.
  T.BarPosition = -1;
  ++Tracker().Serial;
  if (!IsWindow(T.Owner)) return;
  if (Bar) DrawMenuBar(T.Owner);
  // Flags of 0xFFFF with a null menu are the standard sign that the menu has closed.
  if (Notifies(T)) SendMessage(T.Owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessage(T.Owner, WM_EXITMENULOOP, T.Waiting ? TRUE : FALSE, 0);
  // A waiting caller delivers the command itself. Command 0 means that nothing was chosen, so
  // nothing is posted for it. The owner is tested again because the messages above may have
  // destroyed it.
  if (T.Waiting || !T.Command || !IsWindow(T.Owner)) return;
  PostMessage(T.Owner, T.SystemMenu ? WM_SYSCOMMAND : WM_COMMAND, T.Command, 0);
}

// The first call wins: once Finished is set, later calls cannot replace the command. Command 0
// cancels.
void Finish(TMenuTracking& T, UINT Command) {
  if (T.Finished) return;
  T.Finished = true;
  T.Command = Command;
  // A waiting loop closes its own tracking when it sees the end.
  if (!T.Waiting) Close(T);
}

// A menu that nobody waits for gives way to a new one.
void CancelUnwaited() {
  // Stops at the first waiting tracking, whose loop is still running further up the call stack.
  // Each pass removes one entry, as Finish closes an unwaited tracking at once.
  while (std::shared_ptr<TMenuTracking> T = Top()) {
    if (T->Waiting) return;
    Finish(*T, 0);
  }
}

// The tracking is listed before the first message, so handlers already see it as the active menu
// and can cancel it. Callers must therefore test Finished before they open a level.
std::shared_ptr<TMenuTracking> Begin(HWND Owner, UINT Flags, bool Waiting, HMENU InitMenu) {
  CancelUnwaited();
  auto T = std::make_shared<TMenuTracking>();
  T->Owner = Owner;
  T->Flags = Flags;
  T->Waiting = Waiting;
  Tracker().Open.push_back(T);
  SendMessage(Owner, WM_ENTERMENULOOP, Waiting ? TRUE : FALSE, 0);
  if (Notifies(*T) && !T->Finished)
    SendMessage(Owner, WM_INITMENU, reinterpret_cast<WPARAM>(InitMenu), 0);
  return T;
}

// Drops down the menu of a bar entry of the tracking's owner (no level for
// an entry without a submenu: the bar shows it highlighted).
void DropDownBarEntry(TMenuTracking& T, int Position) {
  CloseLevelsAfter(T, 0);
  // The closing messages above may have ended the tracking; setting BarPosition afterwards would
  // mark a closed menu as dropped down.
  if (T.Finished) return;
  T.BarPosition = Position;
  TDrawnMenuItem Entry = EntryAt(GetMenu(T.Owner), Position);
  RECT Item;
  if (Entry.SubMenu && Entry.Choosable() && MenuBarItemScreenRect(T.Owner, Position, Item) &&
      PushLevel(T, Entry.SubMenu, Entry.Position, {Item.left, Item.bottom})) {
    TMenuLevel& Level = T.Levels.back();
    // Upwards when the screen has no room below the bar.
    if (Item.bottom + Level.Rect.Height() > GetSystemMetrics(SM_CYSCREEN))
      Level.Rect = Bounds(Level.Rect.left, std::max<int>(0, Item.top - Level.Rect.Height()),
                          Level.Rect.Width(), Level.Rect.Height());
  }
  if (!T.Finished) SendMenuSelect(T, GetMenu(T.Owner), Entry);
  Changed(T);
}

// Moves to the next or previous bar entry that is not a separator, wrapping at the ends, and
// highlights its first item. Disabled entries are not skipped, but no popup opens for them.
void StepBarEntry(TMenuTracking& T, int Step) {
  std::vector<TDrawnMenuItem> Entries = ReadDrawnMenuItems(GetMenu(T.Owner));
  int Count = int(Entries.size());
  int Position = T.BarPosition;
  for (int Tries = 0; Count && Tries < Count; ++Tries) {
    Position = (Position + Step + Count) % Count;
    if (Entries[size_t(Position)].Separator()) continue;
    DropDownBarEntry(T, Position);
    HighlightFirst(T, 0);
    return;
  }
}

// Takes one answer and always ends the tracking, so a program with queued answers does not wait
// for input.
void ApplyQueuedAnswer(TMenuTracking& T) {
  auto& Answers = Tracker().Answers;
  if (Answers.empty()) return;
  TMenuAnswer Answer = Answers.front();
  Answers.pop_front();
  if (Answer.Kind == TMenuAnswer::Text) ChooseMenuItem(Answer.ItemText);
  if (Answer.Kind == TMenuAnswer::Command) ChooseMenuCommand(Answer.ItemCommand);
  // Does nothing if the choice already finished T. Otherwise the answer was a cancel, matched
  // nothing or only opened a submenu, and the result is 0.
  Finish(T, 0);
}

}  // namespace

// Shows the popup and runs messages until something calls Finish, then returns the chosen command
// or 0. The caller decides how the command is delivered.
UINT TrackPopupMenuLoop(HMENU Menu, UINT Flags, int X, int Y, HWND Owner) {
  if (!IsMenu(Menu) || !IsWindow(Owner)) return 0;
  std::shared_ptr<TMenuTracking> T = Begin(Owner, Flags, true, Menu);
  if (!T->Finished && PushLevel(*T, Menu, 0, {X, Y})) {
    TMenuLevel& Level = T->Levels.back();
    // Alignment needs the size, which is known only once PushLevel has laid the menu out, so the
    // box is placed again here. For X = 300 and a width of 120, TPM_RIGHTALIGN gives left 180 and
    // TPM_CENTERALIGN 240.
    SIZE Size = Level.Layout.Size;
    if (Flags & TPM_RIGHTALIGN) X -= Size.cx;
    if (Flags & TPM_CENTERALIGN) X -= Size.cx / 2;
    if (Flags & TPM_BOTTOMALIGN) Y -= Size.cy;
    if (Flags & TPM_VCENTERALIGN) Y -= Size.cy / 2;
    Level.Rect = Bounds(X, Y, Size.cx, Size.cy);
    KeepOnScreen(Level.Rect);
    Changed(*T);
  }
  if (!T->Finished) ApplyQueuedAnswer(*T);
  while (!T->Finished) {
    if (!ProcessMessages() || T->Finished) break;
    if (!IsWindow(Owner)) break;
    SendEnterIdle(Owner, nullptr, MSGF_MENU);
    if (T->Finished) break;
    // The idle handler may have posted messages; they are handled before the loop goes to sleep.
    if (HasPendingMessages()) continue;
    if (!WaitMessage()) break;
  }
  // Reached without Finish when the loop broke off, for example because the owner is gone; that
  // counts as no choice.
  if (!T->Finished) T->Command = 0;
  T->Finished = true;
  Close(*T);
  return T->Command;
}

BOOL TrackPopupMenuHandler(HMENU Menu, UINT Flags, int X, int Y, HWND Owner) {
  UINT Command = TrackPopupMenuLoop(Menu, Flags, X, Y, Owner);
  // With TPM_RETURNCMD the command is only returned, never posted. Otherwise it goes to the owner
  // as WM_COMMAND, unless TPM_NONOTIFY is set, and the result only says whether there was a
  // choice.
  if (Flags & TPM_RETURNCMD) return BOOL(Command);
  if (Command && !(Flags & TPM_NONOTIFY) && IsWindow(Owner))
    PostMessage(Owner, WM_COMMAND, Command, 0);
  return Command ? TRUE : FALSE;
}

// Returns at once and leaves the menu open for the input functions. An entry without a submenu
// opens nothing: its command is posted directly, after any unwaited menu has been cancelled.
bool OpenMenuBarItem(HWND Wnd, int Position) {
  HMENU Bar = IsWindow(Wnd) ? GetMenu(Wnd) : nullptr;
  TDrawnMenuItem Entry = EntryAt(Bar, Position);
  if (!Bar || Position < 0 || Position >= GetMenuItemCount(Bar) || Entry.Separator()) return false;
  if (!Entry.SubMenu) {
    if (!Entry.Choosable()) return false;
    CancelUnwaited();
    PostMessage(Wnd, WM_COMMAND, Entry.Id, 0);
    return true;
  }
  std::shared_ptr<TMenuTracking> T = Begin(Wnd, 0, false, Bar);
  if (!T->Finished) DropDownBarEntry(*T, Position);
  return true;
}

bool OpenMenuBarItem(HWND Wnd, const String& Text) {
  HMENU Bar = IsWindow(Wnd) ? GetMenu(Wnd) : nullptr;
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(Bar))
    if (!Entry.Separator() && TextMatches(Entry.Text, Text))
      return OpenMenuBarItem(Wnd, int(Entry.Position));
  return false;
}

bool OpenSystemMenu(HWND Wnd) {
  HMENU Menu = IsWindow(Wnd) ? GetSystemMenu(Wnd, FALSE) : nullptr;
  if (!Menu) return false;
  RECT Window;
  GetWindowRect(Wnd, &Window);
  TNonClientLayout Layout = LayoutNonClient(Wnd);
  RECT Button = Layout.SystemMenuButton;
  // Below the system menu button, or at the inner corner of the frame when the button's box is
  // empty. For a window at (100, 50) with a button of left 4 and bottom 22 this is (104, 72).
  POINT At{Window.left + (Button.right > Button.left ? Button.left : Layout.FrameWidth),
           Window.top + (Button.right > Button.left ? Button.bottom : Layout.Inset.top)};
  std::shared_ptr<TMenuTracking> T = Begin(Wnd, 0, false, Menu);
  // Must be set before PushLevel, which reports it in WM_INITMENUPOPUP. Later it makes Close post
  // WM_SYSCOMMAND instead of WM_COMMAND.
  T->SystemMenu = true;
  if (!T->Finished && PushLevel(*T, Menu, 0, At)) Changed(*T);
  return true;
}

// ---- Answering ---------------------------------------------------------------------------

namespace {

// Bounds the recursion, so the search ends even if a submenu leads back to a menu above it.
constexpr int MaxSearchDepth = 16;

// Depth first through Menu and its submenus; a submenu item matches only in
// an open level, where choosing it opens the submenu.
bool ChooseIn(TMenuTracking& T, size_t LevelIndex, HMENU Menu, int Depth,
              const std::function<bool(const TDrawnMenuItem&)>& Matches) {
  if (Depth > MaxSearchDepth) return false;
  // A menu's own items are tried before its submenus are entered, so a direct item wins over a
  // nested one with the same text.
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(Menu)) {
    if (!Entry.Choosable() || !Matches(Entry)) continue;
    if (!Entry.SubMenu) {
      Finish(T, Entry.Id);
      return true;
    }
    // LevelIndex stands for an open level only at depth 0; deeper menus are searched while closed
    // and have no level to highlight.
    if (Depth == 0) {
      Highlight(T, LevelIndex, int(Entry.Position), true);
      HighlightFirst(T, LevelIndex + 1);
      return true;
    }
  }
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(Menu))
    if (Entry.SubMenu && Entry.Choosable() &&
        ChooseIn(T, LevelIndex, Entry.SubMenu, Depth + 1, Matches))
      return true;
  return false;
}

// Searches the open levels from the innermost outwards, then the bar entries themselves, without
// entering the submenus of those entries. A match may only open a submenu, so true does not mean
// that the menu has ended.
bool ChooseWhere(const std::function<bool(const TDrawnMenuItem&)>& Matches) {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  for (size_t Level = T->Levels.size(); Level-- > 0;)
    if (ChooseIn(*T, Level, T->Levels[Level].Menu, 0, Matches)) return true;
  if (T->BarPosition < 0) return false;
  // The other entries of the bar, as the keyboard reaches them.
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(GetMenu(T->Owner))) {
    if (!Entry.Choosable() || !Matches(Entry)) continue;
    if (!Entry.SubMenu) {
      Finish(*T, Entry.Id);
    } else {
      DropDownBarEntry(*T, int(Entry.Position));
      HighlightFirst(*T, 0);
    }
    return true;
  }
  return false;
}

}  // namespace

bool ChooseMenuItem(const String& Text) {
  return ChooseWhere([&](const TDrawnMenuItem& E) { return TextMatches(E.Text, Text); });
}

// Submenu items are left out, as they carry no command; items inside closed submenus are still
// found.
bool ChooseMenuCommand(UINT Command) {
  return ChooseWhere([&](const TDrawnMenuItem& E) { return !E.SubMenu && E.Id == Command; });
}

bool CancelMenu() {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  Finish(*T, 0);
  return true;
}

void QueueMenuChoice(const String& Text) {
  Tracker().Answers.push_back({TMenuAnswer::Text, Text, 0});
}

void QueueMenuCommand(UINT Command) {
  Tracker().Answers.push_back({TMenuAnswer::Command, String(), Command});
}

void QueueMenuCancel() {
  Tracker().Answers.push_back({TMenuAnswer::Cancel, String(), 0});
}

void ClearMenuAnswers() {
  Tracker().Answers.clear();
}

// ---- Input ------------------------------------------------------------------------------------

namespace {

// The innermost level holding Point, or -1.
int LevelAt(const TMenuTracking& T, POINT Point) {
  // Innermost first, because a cascading submenu overlaps its parent and the point belongs to the
  // one on top.
  for (size_t Level = T.Levels.size(); Level-- > 0;)
    if (Inside(T.Levels[Level].Rect, Point)) return int(Level);
  return -1;
}

int ItemAt(const TMenuLevel& Level, POINT Point) {
  return MenuItemAt(Level.Layout.Items, {Point.x - Level.Rect.left, Point.y - Level.Rect.top});
}

}  // namespace

// Returns true whenever a menu is open, even if nothing changed: the menu takes all mouse
// movement.
bool MenuMouseMove(POINT Point) {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  int Level = LevelAt(*T, Point);
  if (Level >= 0) {
    int Position = ItemAt(T->Levels[size_t(Level)], Point);
    // An item already highlighted is handled again only when no level is open beyond it, so that
    // pointing at it opens its submenu. Without this test, returning from an open submenu to its
    // parent item would close and reopen it.
    bool Deepest = size_t(Level) + 1 == T->Levels.size();
    if (Position != T->Levels[size_t(Level)].Highlight ||
        (Deepest && Position >= 0 && EntryAt(T->Levels[size_t(Level)].Menu, Position).SubMenu))
      Highlight(*T, size_t(Level), Position, true);
    return true;
  }
  if (T->BarPosition >= 0) {
    int Position = BarItemAt(T->Owner, Point);
    if (Position >= 0 && Position != T->BarPosition) DropDownBarEntry(*T, Position);
  }
  return true;
}

bool MenuMouseDown(POINT Point) {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  // A press inside a popup changes nothing; the choice is made on release.
  if (LevelAt(*T, Point) >= 0) return true;
  if (T->BarPosition >= 0) {
    int Position = BarItemAt(T->Owner, Point);
    if (Position >= 0 && Position != T->BarPosition) {
      DropDownBarEntry(*T, Position);
      return true;
    }
  }
  // A press on the bar entry already in use, or outside the menu altogether, cancels it.
  Finish(*T, 0);
  return true;
}

// A release outside the popups normally does nothing, so the release of the click that opened a
// menu leaves it open. Separators, disabled items and empty space also keep it open.
bool MenuMouseUp(POINT Point) {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  int Level = LevelAt(*T, Point);
  if (Level >= 0) {
    const TMenuLevel& Open = T->Levels[size_t(Level)];
    int Position = ItemAt(Open, Point);
    TDrawnMenuItem Entry = EntryAt(Open.Menu, Position);
    if (Position < 0 || !Entry.Choosable()) return true;
    if (Entry.SubMenu)
      Highlight(*T, size_t(Level), Position, true);
    else
      Finish(*T, Entry.Id);
    return true;
  }
  // A bar entry without a popup is chosen by releasing the button over it.
  if (T->BarPosition >= 0 && T->Levels.empty() && BarItemAt(T->Owner, Point) == T->BarPosition) {
    TDrawnMenuItem Entry = EntryAt(GetMenu(T->Owner), T->BarPosition);
    if (Entry.Choosable()) Finish(*T, Entry.Id);
  }
  return true;
}

bool MenuKeyDown(int VirtualKey) {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  bool Bar = T->BarPosition >= 0;
  // Only a bar entry can be active here, so there are no items to move through: arrows change the
  // entry and Return chooses it.
  if (T->Levels.empty()) {
    if (VirtualKey == VK_ESCAPE) Finish(*T, 0);
    if (Bar && (VirtualKey == VK_LEFT || VirtualKey == VK_RIGHT))
      StepBarEntry(*T, VirtualKey == VK_LEFT ? -1 : 1);
    if (Bar && VirtualKey == VK_RETURN) {
      TDrawnMenuItem Entry = EntryAt(GetMenu(T->Owner), T->BarPosition);
      if (Entry.Choosable()) Finish(*T, Entry.Id);
    }
    return true;
  }
  size_t Inner = T->Levels.size() - 1;
  int Position = T->Levels[Inner].Highlight;
  TDrawnMenuItem Entry = EntryAt(T->Levels[Inner].Menu, Position);
  switch (VirtualKey) {
    case VK_ESCAPE:
      if (Inner > 0)
        CloseLevelsAfter(*T, Inner), Changed(*T);
      else
        Finish(*T, 0);
      break;
    case VK_UP:
    case VK_DOWN:
      MoveHighlight(*T, Inner, VirtualKey == VK_UP ? -1 : 1);
      break;
    case VK_RIGHT:
      // Right opens a submenu if the highlighted item has one; otherwise, in a bar menu, it goes
      // on to the next bar entry. Left mirrors this by closing a submenu first.
      if (Position >= 0 && Entry.SubMenu && Entry.Choosable()) {
        Highlight(*T, Inner, Position, true);
        HighlightFirst(*T, Inner + 1);
      } else if (Bar) {
        StepBarEntry(*T, 1);
      }
      break;
    case VK_LEFT:
      if (Inner > 0)
        CloseLevelsAfter(*T, Inner), Changed(*T);
      else if (Bar)
        StepBarEntry(*T, -1);
      break;
    case VK_RETURN:
      if (Position >= 0 && Entry.Choosable()) {
        if (Entry.SubMenu) {
          Highlight(*T, Inner, Position, true);
          HighlightFirst(*T, Inner + 1);
        } else {
          Finish(*T, Entry.Id);
        }
      }
      break;
  }
  return true;
}

bool MenuChar(char Character) {
  std::shared_ptr<TMenuTracking> T = Top();
  if (!T) return false;
  // The cast matters because std::tolower is undefined for negative values, which a plain char
  // above 127 can have.
  auto Lower = [](char C) { return char(std::tolower(static_cast<unsigned char>(C))); };
  HMENU Menu = T->Levels.empty() ? GetMenu(T->Owner) : T->Levels.back().Menu;
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(Menu)) {
    // Taken from the label alone, so an "&" in the shortcut text does not count. The first
    // choosable match wins.
    char Mnemonic = MenuMnemonic(Entry.Label());
    if (!Mnemonic || Lower(Mnemonic) != Lower(Character) || !Entry.Choosable()) continue;
    if (T->Levels.empty()) {
      DropDownBarEntry(*T, int(Entry.Position));
      HighlightFirst(*T, 0);
      // DropDownBarEntry only highlights an entry without a submenu, so its command is chosen
      // here.
      if (!Entry.SubMenu) Finish(*T, Entry.Id);
    } else if (Entry.SubMenu) {
      size_t Inner = T->Levels.size() - 1;
      Highlight(*T, Inner, int(Entry.Position), true);
      HighlightFirst(*T, Inner + 1);
    } else {
      Finish(*T, Entry.Id);
    }
    return true;
  }
  // A character that matches nothing is still consumed, and the menu stays open.
  return true;
}
