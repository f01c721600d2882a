#pragma once
// Menus: TMenuItem trees behind a menu bar (TMainMenu) or a popup (TPopupMenu).
// Each item that has items of its own owns a submenu handle; every item has
// a command number, unique in the program, that WM_COMMAND carries back.

#include <vector>

#include "platform/rtl/component.h"
#include "platform/windows/menus.h"

class TMenu;
class TWinControl;

// Keyboard shortcut: virtual key in the low byte, scShift/scCtrl/scAlt above.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

class TMenuItem : public TComponent {
  DECLARE_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  void BeforeDestruction() override;
  static void Publish(TClassBuilder<TMenuItem>& c);

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  Byte GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Byte Value) { FGroupIndex = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }

  // The items below this one.
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  void Delete(int Index);
  void Remove(TMenuItem* Item);
  void Clear();
  int IndexOf(TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const { return FParent ? FParent->IndexOf(const_cast<TMenuItem*>(this)) : -1; }
  void SetMenuIndex(int Value);
  // The menu this item belongs to, or null.
  TMenu* GetParentMenu() const;

  // The command number in WM_COMMAND.
  Word Command() const { return FCommand; }
  // The submenu of an item with items (created on demand), else null.
  HMENU Handle();
  bool IsLine() const { return FCaption == "-"; }

  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

 protected:
  friend class TMenu;
  // The menu-handle flags of this item as its parent's menu shows it.
  UINT MenuFlags() const;
  // Brings the item's entry in its parent's menu up to date, keeping an owner-drawn type.
  void UpdateEntry();
  // Rebuilds this item's submenu from its items.
  void RebuildHandle();
  void MenuChanged(bool Rebuild);

 private:
  void TurnSiblingsOff();

  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FRadioItem = false;
  bool FDefault = false;
  Byte FGroupIndex = 0;
  TShortCut FShortCut = 0;
  String FHint;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu
  Word FCommand;
  HMENU FHandle = nullptr;
};

DECLARE_ENUM(TFindItemKind, fkCommand, fkHandle, fkShortCut)

class TMenu : public TComponent {
  DECLARE_CLASS(TMenu, TComponent)

 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  void BeforeDestruction() override;

  // The root item; its items are the menu's entries.
  TMenuItem* Items() const { return FItems; }
  virtual HMENU Handle();
  TMenuItem* FindItem(uintptr_t Value, TFindItemKind Kind) const;
  // Clicks the item with that command number; false when the menu has none.
  bool DispatchCommand(Word ACommand);
  // The window that shows the menu (the form of a menu bar), or null.
  HWND WindowHandle() const { return FWindowHandle; }
  void SetWindowHandle(HWND Value);
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

 protected:
  friend class TMenuItem;
  virtual void MenuChanged();
  virtual bool IsPopup() const { return false; }

 private:
  TMenuItem* FItems;
  HWND FWindowHandle = nullptr;
};

class TMainMenu : public TMenu {
  DECLARE_CLASS(TMainMenu, TMenu)

 public:
  explicit TMainMenu(TComponent* AOwner);
  static void Publish(TClassBuilder<TMainMenu>& c);
  bool AutoMerge() const { return FAutoMerge; }
  void SetAutoMerge(bool Value) { FAutoMerge = Value; }

 private:
  bool FAutoMerge = false;
};

DECLARE_ENUM(TPopupAlignment, paLeft, paRight, paCenter)

class TPopupMenu : public TMenu {
  DECLARE_CLASS(TPopupMenu, TMenu)

 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;
  static void Publish(TClassBuilder<TPopupMenu>& c);

  // Shows the menu at a screen point and waits for the choice; the chosen
  // item is clicked before Popup returns.
  virtual void Popup(int X, int Y);
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  TNotifyEvent OnPopup;

  // Every popup menu alive, for routing WM_COMMAND.
  static const std::vector<TPopupMenu*>& PopupList();

 protected:
  bool IsPopup() const override { return true; }

 private:
  bool FAutoPopup = true;
  TPopupAlignment FAlignment = paLeft;
  TComponent* FPopupComponent = nullptr;
};

// A shortcut's text ("Ctrl+S") and back.
String ShortCutToText(TShortCut ShortCut);
