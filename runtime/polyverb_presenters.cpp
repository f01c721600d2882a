// Presenters: another control or menu of the form that offers the languages
// in place of the translation component's own selector (AdoptOn).

#include <optional>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/menus.h"
#include "platform/controls/radio_group.h"
#include "platform/controls/tab_set.h"
#include "platform/dialogs/message_box.h"
#include "runtime/polyverb.h"

namespace {

// True while a click in an adopted radio group is switching the language.
bool RadioGroupSwitching = false;

// A list presenter: its list, its selection and its click event.
struct TListPresenter {
  // RefreshPresenter compares this text to choose the click handler.
  const char* Kind;
  TStrings* List;
  // Both functions hold the bare control pointer, so a TListPresenter must not outlive its
  // control. It is built anew for each use.
  std::function<int()> Index;
  std::function<void(int)> SetIndex;
  // Points at the control's own event, so assigning through it installs or removes the handler.
  TNotifyEvent* OnClick;
};

// The list kinds, tested in this order.
std::optional<TListPresenter> ListPresenterOf(TComponent* Component) {
  if (auto* tabs = dynamic_cast<TTabSet*>(Component))
    return TListPresenter{"TTabSet", tabs->Tabs(), [tabs] { return tabs->TabIndex(); },
                          [tabs](int i) { tabs->SetTabIndex(i); }, &tabs->OnClick};
  if (auto* list = dynamic_cast<TListBox*>(Component))
    return TListPresenter{"TListBox", list->Items(), [list] { return list->ItemIndex(); },
                          [list](int i) { list->SetItemIndex(i); }, &list->OnClick};
  if (auto* combo = dynamic_cast<TComboBox*>(Component))
    return TListPresenter{"TComboBox", combo->Items(), [combo] { return combo->ItemIndex(); },
                          [combo](int i) { combo->SetItemIndex(i); }, &combo->OnClick};
  if (auto* radio = dynamic_cast<TRadioGroup*>(Component))
    return TListPresenter{"TRadioGroup", radio->Items(), [radio] { return radio->ItemIndex(); },
                          [radio](int i) { radio->SetItemIndex(i); }, &radio->OnClick};
  return std::nullopt;
}

// The items that hold the language entries of a menu presenter.
TMenuItem* MenuParentOf(TComponent* Component) {
  // An adopted menu item receives the languages as its submenu; a whole menu receives them at its
  // top level.
  if (auto* item = dynamic_cast<TMenuItem*>(Component)) return item;
  if (auto* menu = dynamic_cast<TMenu*>(Component)) return menu->Items();
  return nullptr;
}

}  // namespace

void TPolyverb::SetAdoptOn(TComponent* Value) {
  if (Value == FAdoptOn) return;
  bool accepted = !Value || ListPresenterOf(Value) || dynamic_cast<TMainMenu*>(Value) ||
                  dynamic_cast<TPopupMenu*>(Value) || dynamic_cast<TMenuItem*>(Value);
  if (!accepted) {
    ShowMessage("Error setting AdoptOn property, an illigal component");
    return;
  }
  // Must run before FAdoptOn changes, because it finds the old presenter through that field.
  ReleasePresenter();
  FAdoptOn = Value;
  // A presenter on another form tells us when it goes away.
  if (Value) Value->FreeNotification(this);
  if (!Loading()) RebuildItems(false);
}

void TPolyverb::ReleasePresenter() {
  TComponent* presenter = FAdoptOn;
  // Cleared first, so that code reached from the steps below already sees no presenter.
  FAdoptOn = nullptr;
  if (!presenter) return;
  presenter->RemoveFreeNotification(this);
  // A presenter on its way out is left alone: parts of it may be gone already.
  if (presenter->ComponentState().Contains(csDestroying)) return;
  if (std::optional<TListPresenter> list = ListPresenterOf(presenter)) {
    // The handler is removed only if it still belongs to this component; one installed by somebody
    // else stays.
    if (list->OnClick->Data == this) *list->OnClick = nullptr;
  } else if (TMenuItem* parent = MenuParentOf(presenter)) {
    // Counts down because Delete moves the later items up by one.
    for (int i = parent->Count() - 1; i >= 0; --i) {
      TMenuItem* item = parent->Items(i);
      auto own = std::find(FPresenterItems.begin(), FPresenterItems.end(), item);
      if (own == FPresenterItems.end()) continue;
      parent->Delete(i);
      FPresenterItems.erase(own);
      // Not freed here, since the release may happen inside this item's own click. The next
      // RefreshPresenter outside a click frees it.
      FRetiredItems.push_back(item);
    }
  }
}

void TPolyverb::RefreshPresenter() {
  SetVisible(false);
  TStrings* list = nullptr;
  if (std::optional<TListPresenter> presenter = ListPresenterOf(FAdoptOn)) {
    bool isRadioGroup = presenter->Kind == String("TRadioGroup");
    // During a radio group's own click the list stays null. Its buttons are then neither cleared
    // nor refilled, and only the selection is updated at the end.
    if (!isRadioGroup || !RadioGroupSwitching) {
      list = presenter->List;
      String kind = presenter->Kind;
      if (kind == "TTabSet")
        *presenter->OnClick = TNotifyEvent(this, &TPolyverb::TabSetClick);
      else if (kind == "TListBox")
        *presenter->OnClick = TNotifyEvent(this, &TPolyverb::ListBoxClick);
      else if (kind == "TComboBox")
        *presenter->OnClick = TNotifyEvent(this, &TPolyverb::ComboBoxClick);
      else
        *presenter->OnClick = TNotifyEvent(this, &TPolyverb::RadioGroupClick);
    }
  }
  TMenuItem* menuParent = list ? nullptr : MenuParentOf(FAdoptOn);
  if (list) {
    list->Clear();
  } else if (menuParent) {
    // All items leave the menu, but only those created here are queued for freeing; the others are
    // merely taken out.
    for (int i = menuParent->Count() - 1; i >= 0; --i) {
      TMenuItem* item = menuParent->Items(i);
      menuParent->Delete(i);
      auto own = std::find(FPresenterItems.begin(), FPresenterItems.end(), item);
      if (own != FPresenterItems.end()) {
        FPresenterItems.erase(own);
        FRetiredItems.push_back(item);
      }
    }
  }
  for (int line = 0; line < Items()->Count(); ++line) {
    if (list) {
      // The line's object travels along; the click handlers cast it back to a TLangItem.
      list->AddObject(Items()->Strings(line), Items()->Objects(line));
    } else if (menuParent) {
      auto* item = new TMenuItem(this);
      item->SetCaption(Items()->Strings(line));
      item->OnClick = TNotifyEvent(this, &TPolyverb::MenuItemClick);
      item->SetRadioItem(true);
      // Inserting at 0 puts each entry above the one before it: lines A, B, C appear as C, B, A.
      menuParent->Insert(0, item);
      FPresenterItems.push_back(item);
    }
  }
  // Entries taken out are freed here, never inside their own click.
  if (!FInMenuClick) {
    // Each entry freed tells this component, which forgets it in the list.
    std::vector<TMenuItem*> retired;
    // The loop runs over a local vector, so it stays valid while the notifications change
    // FRetiredItems.
    retired.swap(FRetiredItems);
    for (TMenuItem* item : retired) item->Free();
  }
  UpdateAdoptedSelection();
}

void TPolyverb::UpdateAdoptedSelection() {
  if (!FAdoptOn) return;
  String text;
  // In the designer the presenter shows the first language, whatever line is selected.
  if (Designing())
    text = ItemCount() > 0 && Item(0) ? Item(0)->Text : String();
  else if (ItemIndex() >= 0)
    text = Items()->Strings(ItemIndex());
  if (std::optional<TListPresenter> presenter = ListPresenterOf(FAdoptOn)) {
    // Text that is not in the list gives -1, which means no selection. If setting the index raises
    // a click, SwitchToPicked finds the picked line already current and stops.
    presenter->SetIndex(presenter->List->IndexOf(text));
    return;
  }
  if (TMenuItem* parent = MenuParentOf(FAdoptOn))
    for (int i = 0; i < parent->Count(); ++i)
      parent->Items(i)->SetChecked(parent->Items(i)->Caption() == text);
}

// The comparison uses the displayed lines, but the switch uses the entry's own Text. Picking the
// current language again does nothing.
void TPolyverb::SwitchToPicked(const String& Picked, TLangItem* Entry) {
  String current = ItemIndex() >= 0 ? Items()->Strings(ItemIndex()) : String();
  if (Picked == current || !Entry) return;
  SetLanguage(Entry->Text, true);
}

void TPolyverb::MenuItemClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  String picked = item->Caption();
  TLangItem* entry = nullptr;
  // A menu item carries no entry pointer, so the entry is found by caption; the first matching
  // line wins.
  for (int line = 0; line < Items()->Count() && !entry; ++line)
    if (Items()->Strings(line) == picked) entry = LineEntry(line);
  // While this is set, RefreshPresenter keeps retired items alive. The switch can rebuild the
  // menu, and the clicked item must survive until its handler returns.
  FInMenuClick = true;
  try {
    SwitchToPicked(picked, entry);
  } catch (...) {
    FInMenuClick = false;
    throw;
  }
  FInMenuClick = false;
}

void TPolyverb::TabSetClick(TObject* Sender) {
  std::optional<TListPresenter> presenter = ListPresenterOf(dynamic_cast<TComponent*>(Sender));
  if (!presenter) return;
  int index = presenter->Index();
  // An index of -1, no selection, ends here as well.
  if (index < 0 || index >= presenter->List->Count()) return;
  SwitchToPicked(presenter->List->Strings(index),
                 reinterpret_cast<TLangItem*>(presenter->List->Objects(index)));
}

void TPolyverb::ListBoxClick(TObject* Sender) {
  TabSetClick(Sender);
}

void TPolyverb::ComboBoxClick(TObject* Sender) {
  TabSetClick(Sender);
}

void TPolyverb::RadioGroupClick(TObject* Sender) {
  // The flag is shared by all components in the program. It stops the nested click that a
  // selection change during the switch may raise.
  if (RadioGroupSwitching) return;
  std::optional<TListPresenter> presenter = ListPresenterOf(dynamic_cast<TComponent*>(Sender));
  if (!presenter) return;
  int index = presenter->Index();
  if (index < 0 || index >= presenter->List->Count()) return;
  String current = ItemIndex() >= 0 ? Items()->Strings(ItemIndex()) : String();
  if (presenter->List->Strings(index) == current) return;
  // Read before the switch, along with everything else needed from the group.
  auto* entry = reinterpret_cast<TLangItem*>(presenter->List->Objects(index));
  if (!entry) return;
  // Reset also when the switch raises.
  struct TGuard {
    TGuard() { RadioGroupSwitching = true; }
    ~TGuard() { RadioGroupSwitching = false; }
  } guard;
  SetLanguage(entry->Text, true);
}
