// The language table of TPolyverb: entries, languages and their IDs.

#include "platform/graphics/icon.h"
#include "runtime/polyverb.h"

TLangItem* TPolyverb::NewItem() {
  return new TLangItem;
}

void TPolyverb::FreeItem(TLangItem* Item) {
  if (!Item) return;
  struct TRelease {
    TLangItem* Item;
    ~TRelease() { delete Item; }
  } release{Item};
  if (Item->Kind == lkLanguage) {
    DeleteLanguageValues(Item->Text);
    delete Item->Icon;
    Item->Icon = nullptr;
  }
  TableChanged();
}

void TPolyverb::FreeItemAt(int Position) {
  if (Position <= 0 || Position >= ItemCount()) return;
  TLangItem* item = Item(Position);
  if (!item) return;
  // The language stays in its slot while FreeItem looks up its values by name.
  FreeItem(item);
  FLanguages->Put(Position, nullptr);
}

TLangItem* TPolyverb::CopyItem(const TLangItem* Item) {
  TLangItem* copy = NewItem();
  *copy = *Item;
  return copy;
}

Integer TPolyverb::NewLanguageID() const {
  std::vector<bool> taken(32768, false);
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (item && item->Kind == lkLanguage && item->ID >= 0 && item->ID < 32768)
      taken[static_cast<size_t>(item->ID)] = true;
  }
  for (Integer id = 0; id < 32768; ++id)
    if (!taken[static_cast<size_t>(id)]) return id;
  return -1;
}

bool TPolyverb::AddLanguage(const String& LanguageName, TIcon* Icon) {
  if (LanguageName.empty()) return false;
  if (ItemCount() > 0 && Item(0) && Item(0)->Text == LanguageName) return false;
  if (FindLanguage(LanguageName, true) != -1) return false;
  TLangItem* item = nullptr;
  try {
    item = NewItem();
    item->Kind = lkLanguage;
    item->Icon = Icon;
    item->Text = LanguageName;
    item->ID = NewLanguageID();
    if (item->ID < 0) throw EListError("No language ID left");
    FLanguages->Add(item);
    TableChanged();
    return true;
  } catch (...) {
    if (item)
      FreeItem(item);
    else
      delete Icon;
    return false;
  }
}

bool TPolyverb::DeleteLanguage(const String& LanguageName) {
  if (LanguageName.empty()) return false;
  if (ItemCount() > 0 && Item(0) && Item(0)->Text == LanguageName) return false;
  int position = FindLanguage(LanguageName, false);
  if (position < 0) return false;
  FreeItemAt(position);
  PackTable();
  return true;
}

bool TPolyverb::DeleteLanguageValues(const String& LanguageName) {
  if (LanguageName.empty()) return false;
  if (ItemCount() > 0 && Item(0) && Item(0)->Text == LanguageName) return false;
  Integer id = FindLanguage(LanguageName, true);
  if (id < 0) return false;
  for (int i = 1; i < ItemCount(); ++i) {
    TLangItem* item = Item(i);
    if (item && item->Kind == lkValue && item->ID == id) FreeItemAt(i);
  }
  return true;
}

Integer TPolyverb::FindLanguage(const String& LanguageName, bool ById) const {
  if (!ById) {
    for (int i = 0; i < ItemCount(); ++i) {
      const TLangItem* item = Item(i);
      if (item && item->Kind == lkLanguage && item->Text == LanguageName) return i;
    }
    return -1;
  }
  // Works without a parent control too, so such a component can still tell
  // duplicate names apart and switch. Only languages: a value's text is not a language.
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (item && item->Kind == lkLanguage && item->Text == LanguageName) return item->ID;
  }
  return -1;
}

int TPolyverb::FindItem(const TLangItem* Wanted) const {
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (item && item->Kind == Wanted->Kind && item->ID == Wanted->ID &&
        item->CompName == Wanted->CompName && item->PropName == Wanted->PropName &&
        item->Index == Wanted->Index)
      return i;
  }
  return -1;
}

void TPolyverb::ClearLanguages() {
  if (ItemCount() < 2) return;
  // From the end: entries go back to the pool in the reverse of their
  // making, so the next table gets them in address order (freed language by
  // language, a large table's slots come back shuffled). Values freed
  // first also spare each language its scan for them.
  for (int i = ItemCount() - 1; i >= 1; --i) FreeItemAt(i);
  PackTable();
}

void TPolyverb::PackTable() {
  FLanguages->Pack();
  TableChanged();
}
