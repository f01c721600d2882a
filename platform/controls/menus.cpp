/*
 * Keeps a tree of menu items and mirrors it in native menu handles, which are made only when first
 * asked for. Setters change the item and call MenuChanged, which rewrites one entry or rebuilds
 * the handle, then has the owning TMenu redraw its window's menu bar. Each TMenu holds a root item
 * that has no entry of its own; its children are the top level. A choice comes back as a command
 * number, which DispatchCommand looks up in the tree and turns into Click. Hidden items have no
 * native entry, so native positions count visible items only.
 */
#include "platform/controls/menus.h"

// Sections: command numbers; TMenuItem; TMenu; TMainMenu and TPopupMenu.

#include <algorithm>
#include <set>

#include "platform/windows/win_api.h"

REGISTER_CLASS(TMenuItem)
REGISTER_CLASS(TMenu)
REGISTER_CLASS(TMainMenu)
REGISTER_CLASS(TPopupMenu)

// ---- Command numbers ---------------------------------------------------------------

namespace {

// Allocated once and not deleted, so items destroyed while the program exits can still give their
// numbers back.
std::set<Word>& CommandsInUse() {
  static auto* used = new std::set<Word>;
  return *used;
}

// Hands out the lowest free number, relying on the set being sorted: with 1, 2 and 4 in use, next
// stops at 3. Counting starts at 1 because Popup takes 0 to mean that nothing was chosen. Released
// numbers are used again.
Word AllocateCommand() {
  auto& used = CommandsInUse();
  Word next = 1;
  for (Word c : used) {
    if (c != next) break;
    ++next;
  }
  used.insert(next);
  return next;
}

void ReleaseCommand(Word Command) {
  CommandsInUse().erase(Command);
}

std::vector<TPopupMenu*>& Popups() {
  static auto* list = new std::vector<TPopupMenu*>;
  return *list;
}

}  // namespace

// ---- TMenuItem ---------------------------------------------------------------------------

void TMenuItem::Publish(TClassBuilder<TMenuItem>& c) {
  c.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  c.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false);
  c.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false);
  c.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true);
  c.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0);
  c.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  c.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false);
  c.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0);
  c.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true);
  c.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(AllocateCommand()) {}

// BeforeDestruction is run here only if it has not started yet. The command number goes back last,
// when the item has already left its parent.
TMenuItem::~TMenuItem() {
  if (!DestructionStarted()) TMenuItem::BeforeDestruction();
  ReleaseCommand(FCommand);
}

// Destroying comes first because it makes MenuChanged return early, so the menu is not rebuilt for
// each child that goes. Freeing a child shortens FItems through the child's own call to Remove,
// which is what ends the loop.
void TMenuItem::BeforeDestruction() {
  Destroying();
  while (!FItems.empty()) FItems.back()->Free();
  // Leaving the parent comes before DestroyMenu, so the parent's menu does not keep an entry for a
  // destroyed submenu.
  if (FParent) FParent->Remove(this);
  if (FHandle) {
    DestroyMenu(FHandle);
    FHandle = nullptr;
  }
  TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  // An item has one parent at most; to move it, take it out of the old one first. The index is
  // clamped, so 99 in a list of three appends.
  if (Item->FParent) throw EInvalidOperation("Menu inserted twice");
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  MenuChanged(true);
}

// The item is detached, not freed: it keeps its command number and handle and can be inserted
// again. Clear, in contrast, frees the items.
void TMenuItem::Delete(int Index) {
  TMenuItem* item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  item->FParent = nullptr;
  if (item->FHandle && FHandle) RemoveMenu(FHandle, static_cast<UINT>(Index), MF_BYPOSITION);
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
  int index = IndexOf(Item);
  if (index >= 0) Delete(index);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) FItems.back()->Free();
}

int TMenuItem::IndexOf(TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::SetMenuIndex(int Value) {
  if (!FParent) return;
  TMenuItem* parent = FParent;
  auto& items = parent->FItems;
  items.erase(std::find(items.begin(), items.end(), this));
  // The limit is taken after the erase, so Value is the final position: among four items the
  // highest is 3, the end of the remaining three.
  Value = std::clamp(Value, 0, static_cast<int>(items.size()));
  items.insert(items.begin() + Value, this);
  parent->MenuChanged(true);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->FParent) item = item->FParent;
  return item->FMenu;
}

// Top-level items name the TMenu as their parent, not its hidden root. SetParentComponent accepts
// the same two kinds of parent.
TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // The old parent has to be left first, since Insert throws for an item that still has one. A
  // Value of neither kind leaves the item without a parent.
  if (FParent) FParent->Remove(this);
  if (auto* item = dynamic_cast<TMenuItem*>(Value))
    item->Add(this);
  else if (auto* menu = dynamic_cast<TMenu*>(Value))
    menu->Items()->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Entries another component put in (a language list, say) are its own, not the form's.
  for (TMenuItem* item : FItems)
    if (item->Owner() == Root) Proc(item);
}

// Null for an item without children, unless it is the root of a menu. Only the root of a menu that
// is no popup becomes a menu bar; the others are popup menus. FHandle is set before RebuildHandle,
// which does nothing without it.
HMENU TMenuItem::Handle() {
  if (FItems.empty() && !FMenu) return nullptr;
  if (!FHandle) {
    FHandle = (FMenu && !FMenu->IsPopup()) ? CreateMenu() : CreatePopupMenu();
    RebuildHandle();
  }
  return FHandle;
}

namespace {

// A radio item's check is drawn as a bullet; the flags of AppendMenu cannot say so.
void ShowAsRadioItem(HMENU Menu, int Position) {
  MENUITEMINFO info;
  info.cbSize = sizeof info;
  // The type is read first and written back with one bit added, so its other bits survive.
  info.fMask = MIIM_FTYPE;
  if (!GetMenuItemInfo(Menu, static_cast<UINT>(Position), TRUE, &info)) return;
  info.fType |= MFT_RADIOCHECK;
  SetMenuItemInfo(Menu, static_cast<UINT>(Position), TRUE, &info);
}

}  // namespace

UINT TMenuItem::MenuFlags() const {
  if (IsLine()) return MF_SEPARATOR;
  UINT flags = MF_STRING;
  if (FChecked) flags |= MF_CHECKED;
  if (!FEnabled) flags |= MF_GRAYED;
  // MF_POPUP tells Windows that the id is a submenu handle, so this test must agree with the
  // choice of id in RebuildHandle and UpdateEntry.
  if (!FItems.empty()) flags |= MF_POPUP;
  if (FDefault) flags |= MF_DEFAULT;
  return flags;
}

// Empties the native menu and fills it again from FItems. RemoveMenu is used because, unlike
// DeleteMenu, it leaves submenu handles alive; these still belong to their items. The tab in the
// text moves the shortcut into its own column.
void TMenuItem::RebuildHandle() {
  if (!FHandle) return;
  while (GetMenuItemCount(FHandle) > 0) RemoveMenu(FHandle, 0, MF_BYPOSITION);
  for (TMenuItem* item : FItems) {
    if (!item->FVisible) continue;
    String text = item->FCaption;
    if (item->FShortCut) text += "\t" + ShortCutToText(item->FShortCut);
    UINT_PTR id =
        item->FItems.empty() ? item->FCommand : reinterpret_cast<UINT_PTR>(item->Handle());
    AppendMenu(FHandle, item->MenuFlags(), id, item->IsLine() ? nullptr : text.c_str());
    if (item->FRadioItem) ShowAsRadioItem(FHandle, GetMenuItemCount(FHandle) - 1);
  }
}

// Rewrites a single entry in place. With A visible, B hidden and C visible, C is at native
// position 1, not 2.
void TMenuItem::UpdateEntry() {
  if (!FParent || !FParent->FHandle || !FVisible) return;
  // Find this item's position among the visible entries.
  UINT position = 0;
  for (TMenuItem* item : FParent->FItems) {
    if (item == this) break;
    if (item->FVisible) ++position;
  }
  MENUITEMINFO info;
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE;
  GetMenuItemInfo(FParent->FHandle, position, TRUE, &info);
  // ModifyMenu replaces the entry's type as a whole, so an owner-draw mark, which MenuFlags does
  // not know, is read first and passed on.
  bool ownerDrawn = (info.fType & MFT_OWNERDRAW) != 0;
  String text = FCaption;
  if (FShortCut) text += "\t" + ShortCutToText(FShortCut);
  UINT flags = MenuFlags() | MF_BYPOSITION | (ownerDrawn ? MF_OWNERDRAW : 0u);
  UINT_PTR id = FItems.empty() ? FCommand : reinterpret_cast<UINT_PTR>(Handle());
  ModifyMenu(FParent->FHandle, position, flags, id, IsLine() ? nullptr : text.c_str());
  if (FRadioItem) ShowAsRadioItem(FParent->FHandle, position);
}

// With Rebuild false only this item's entry in its parent is rewritten; with true its own menu and
// its parent's are filled again.
void TMenuItem::MenuChanged(bool Rebuild) {
  if (IsDestroying()) return;
  if (Rebuild) {
    RebuildHandle();
    // An item that gained or lost its submenu changes its entry in its parent.
    if (FParent) FParent->RebuildHandle();
  } else {
    UpdateEntry();
  }
  if (TMenu* menu = GetParentMenu()) menu->MenuChanged();
}

void TMenuItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  bool wasLine = IsLine();
  FCaption = Value;
  // A change to or from a separator rebuilds the menus; other captions are rewritten in place.
  MenuChanged(wasLine != IsLine());
}

void TMenuItem::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  if (Value && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  // A radio group is the set of radio items with the same parent and the same GroupIndex; check
  // marks of plain items are left alone.
  for (TMenuItem* item : FParent->FItems)
    if (item != this && item->FRadioItem && item->FGroupIndex == FGroupIndex && item->FChecked) {
      item->FChecked = false;
      item->MenuChanged(false);
    }
}

void TMenuItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  // A hidden item has no entry that UpdateEntry could rewrite, so the parent's menu is made again.
  if (FParent) FParent->MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (FRadioItem == Value) return;
  FRadioItem = Value;
  if (Value && FChecked) TurnSiblingsOff();
  // ModifyMenu keeps no radio mark, so a plain item needs its entry made again.
  if (FParent) FParent->MenuChanged(true);
}

void TMenuItem::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  MenuChanged(false);
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  MenuChanged(false);
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  OnClick(this);
}

// ---- TMenu ---------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  if (!DestructionStarted()) TMenu::BeforeDestruction();
}

void TMenu::BeforeDestruction() {
  Destroying();
  if (FItems) {
    // The window must let go of the menu before its handle is destroyed with the root. FHandle is
    // compared directly, because Handle() could create a menu just for this test.
    if (FWindowHandle && IsWindow(FWindowHandle) && GetMenu(FWindowHandle) == FItems->FHandle)
      SetMenu(FWindowHandle, nullptr);
    TMenuItem* root = FItems;
    // Cleared before the root is freed, so that FindItem and GetChildren find nothing instead of
    // walking a tree that is being torn down.
    FItems = nullptr;
    root->Free();
  }
  TComponent::BeforeDestruction();
}

HMENU TMenu::Handle() {
  return FItems->Handle();
}

void TMenu::SetWindowHandle(HWND Value) {
  FWindowHandle = Value;
  if (Value) SetMenu(Value, Handle());
}

void TMenu::MenuChanged() {
  // Windows does not repaint a menu bar by itself when its entries change.
  if (FWindowHandle && IsWindow(FWindowHandle)) DrawMenuBar(FWindowHandle);
}

// Searches depth first, each child before its own children. Handles are compared only where they
// exist, so a search creates none, and an item without a shortcut never matches.
TMenuItem* TMenu::FindItem(uintptr_t Value, TFindItemKind Kind) const {
  std::function<TMenuItem*(TMenuItem*)> search = [&](TMenuItem* item) -> TMenuItem* {
    for (TMenuItem* child : item->FItems) {
      bool match = (Kind == fkCommand && child->FCommand == Value) ||
                   (Kind == fkHandle && child->FHandle &&
                    reinterpret_cast<uintptr_t>(child->FHandle) == Value) ||
                   (Kind == fkShortCut && child->FShortCut && child->FShortCut == Value);
      if (match) return child;
      if (TMenuItem* found = search(child)) return found;
    }
    return nullptr;
  };
  return FItems ? search(FItems) : nullptr;
}

bool TMenu::DispatchCommand(Word ACommand) {
  TMenuItem* item = FindItem(ACommand, fkCommand);
  // False means that the number is not in this menu. A disabled item still gives true, although
  // its Click does nothing.
  if (!item) return false;
  item->Click();
  return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  if (FItems) FItems->GetChildren(Proc, Root);
}

// ---- TMainMenu and TPopupMenu ---------------------------------------------------------------

void TMainMenu::Publish(TClassBuilder<TMainMenu>& c) {
  c.Property("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge, false);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Publish(TClassBuilder<TPopupMenu>& c) {
  c.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, paLeft);
  c.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true);
  c.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {
  Popups().push_back(this);
}

TPopupMenu::~TPopupMenu() {
  auto& list = Popups();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<TPopupMenu*>& TPopupMenu::PopupList() {
  return Popups();
}

void TPopupMenu::Popup(int X, int Y) {
  // The handler runs before the menu is shown, so it can still add, hide or check items for this
  // call.
  OnPopup(this);
  UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
  if (FAlignment == paRight) flags |= TPM_RIGHTALIGN;
  if (FAlignment == paCenter) flags |= TPM_CENTERALIGN;
  HWND owner = GetActiveWindow();
  // TPM_RETURNCMD makes the call return the chosen number instead of sending WM_COMMAND, so the
  // choice is dispatched here, after the menu has closed. Zero means it was dismissed.
  UINT command = static_cast<UINT>(TrackPopupMenu(Handle(), flags, X, Y, 0, owner, nullptr));
  if (command) DispatchCommand(static_cast<Word>(command));
}

String ShortCutToText(TShortCut ShortCut) {
  String text;
  if (ShortCut & scCtrl) text += "Ctrl+";
  if (ShortCut & scAlt) text += "Alt+";
  if (ShortCut & scShift) text += "Shift+";
  // The low byte is the key and the bits above hold the modifiers: scCtrl with 'S' gives "Ctrl+S",
  // and VK_F1 + 4 gives "F5". A key with no name here gives an empty text, dropping the modifiers
  // already collected.
  int key = ShortCut & 0xFF;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    text += static_cast<char>(key);
  else if (key >= VK_F1 && key <= VK_F1 + 11)
    text += "F" + std::to_string(key - VK_F1 + 1);
  else if (key == VK_DELETE)
    text += "Del";
  else if (key == VK_INSERT)
    text += "Ins";
  else
    return {};
  return text;
}
