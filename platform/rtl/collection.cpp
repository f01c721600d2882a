/*
 * Keeps an ordered list of items that belong to a collection and are deleted with it. Items join
 * and leave through SetCollection, which their constructor and destructor also use, so the list
 * and each item's back pointer change together. Changes are reported through Update, which is held
 * back while FUpdateCount is above zero and then called once for the whole batch.
 */
#include "platform/rtl/collection.h"

#include <algorithm>

REGISTER_CLASS(TCollectionItem)
REGISTER_CLASS(TCollection)

namespace typinfo_detail {

TObject* CreateCollectionItem(TClass Class, TObject* Collection,
                              const std::function<TObject*(TCollection*)>& Make) {
  return Make(dynamic_cast<TCollection*>(Collection));
}

}  // namespace typinfo_detail

// ---- TCollectionItem ---------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) {
  SetCollection(Collection);
}

TCollectionItem::~TCollectionItem() {
  SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  // Without this, setting the same collection again would move the item to the end under a new ID.
  if (FCollection == Value) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  int current = Index();
  if (current < 0 || Value == current) return;
  auto& items = FCollection->FItems;
  // Value is the position after the move: in A, B, C, D, moving A to 2 gives B, C, A, D. Values
  // out of range go to the nearest end.
  Value = std::clamp(Value, 0, static_cast<int>(items.size()) - 1);
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

String TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool AllItems) {
  // Update gets null when all items may have changed, otherwise the one item.
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const {
  return FCollection;
}

// ---- TCollection -----------------------------------------------------------------

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection() {
  FUpdateCount = 1;  // no Update calls into a half-destroyed owner
  Clear();
}

TCollectionItem* TCollection::Add() {
  TObject* made = FItemClass->CreateInstance(this);
  auto* item = dynamic_cast<TCollectionItem*>(made);
  if (!item) {
    delete made;
    throw EInvalidCast(FItemClass->ClassName() + " is not a collection item");
  }
  // An item whose constructor received the collection is already in the list; others join here.
  if (item->FCollection != this) item->SetCollection(this);
  return item;
}

TCollectionItem* TCollection::Insert(int Index) {
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

void TCollection::Delete(int Index) {
  delete Items(Index);
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  // Deleting an item runs its destructor, which removes it from FItems, so the loop below ends.
  // Working from the back avoids shifting the rest.
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  EndUpdate();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::EndUpdate() {
  // Only the outermost EndUpdate reports; one without a matching BeginUpdate is ignored.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TCollection*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* item : other->FItems) Add()->Assign(item);
  } catch (...) {
    // Keeps the count balanced on failure, or later changes would never be reported.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TCollection::GetNamePath() const {
  if (FOwner) return FOwner->GetNamePath() + "." + ClassName();
  return ClassName();
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  // IDs count upwards and are not reused after a removal, unlike indexes.
  Item->FID = FNextID++;
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
  Item->FCollection = nullptr;
  Changed();
}
