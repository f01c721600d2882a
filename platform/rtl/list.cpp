/*
 * Keeps an ordered list of untyped pointers in FList and reports non-null items that come or go
 * through Notify. FCapacity is the list's own record of its room, so code that adds slots first
 * raises it through Grow or SetCapacity. Methods that edit the list bump FChanges on entry, even
 * if the call then fails or changes nothing.
 */
#include "platform/rtl/list.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

TList::~TList() {
  // The derived part is already destroyed, so a derived class's Notify is not reached from here.
  Clear();
}

void TList::Error(const char* Msg, Integer Data) {
  // Always throws, so callers need no return after a failed range check.
  throw EListError(Format(Msg, {Data}));
}

Integer TList::Add(void* Item) {
  ++FChanges;
  Integer Result = Count();
  if (Result == FCapacity) Grow();
  FList.push_back(Item);
  if (Item) Notify(Item, lnAdded);
  return Result;
}

void TList::Clear() {
  ++FChanges;
  // The items must go first: SetCapacity refuses a capacity below Count.
  SetCount(0);
  SetCapacity(0);
}

void TList::Delete(Integer Index) {
  ++FChanges;
  if (Index < 0 || Index >= Count()) Error(SListIndexError, Index);
  void* Item = FList[Index];
  FList.erase(FList.begin() + Index);
  // The item has already left the list when the notice goes out.
  if (Item) Notify(Item, lnDeleted);
}

void TList::Exchange(Integer Index1, Integer Index2) {
  ++FChanges;
  if (Index1 < 0 || Index1 >= Count()) Error(SListIndexError, Index1);
  if (Index2 < 0 || Index2 >= Count()) Error(SListIndexError, Index2);
  std::swap(FList[Index1], FList[Index2]);
}

TList* TList::Expand() {
  if (Count() == FCapacity) Grow();
  return this;
}

void* TList::Extract(void* Item) {
  ++FChanges;
  Integer Index = IndexOf(Item);
  if (Index < 0) return nullptr;
  FList.erase(FList.begin() + Index);
  if (Item) Notify(Item, lnExtracted);
  return Item;
}

void* TList::First() const {
  return Get(0);
}

void* TList::Last() const {
  return Get(Count() - 1);
}

Integer TList::IndexOf(void* Item) const {
  auto Found = std::find(FList.begin(), FList.end(), Item);
  return Found == FList.end() ? -1 : static_cast<Integer>(Found - FList.begin());
}

void TList::Insert(Integer Index, void* Item) {
  ++FChanges;
  if (Index < 0 || Index > Count()) Error(SListIndexError, Index);
  if (Count() == FCapacity) Grow();
  FList.insert(FList.begin() + Index, Item);
  if (Item) Notify(Item, lnAdded);
}

void TList::Move(Integer CurIndex, Integer NewIndex) {
  ++FChanges;
  if (CurIndex == NewIndex) return;
  if (CurIndex < 0 || CurIndex >= Count()) Error(SListIndexError, CurIndex);
  if (NewIndex < 0 || NewIndex >= Count()) Error(SListIndexError, NewIndex);
  // A move is not a deletion: the item stays in the list, so no notices.
  void* Item = FList[CurIndex];
  FList.erase(FList.begin() + CurIndex);
  // NewIndex is the final position: moving 0 to 2 in A B C D leaves B C D, then B C A D.
  FList.insert(FList.begin() + NewIndex, Item);
}

Integer TList::Remove(void* Item) {
  Integer Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
  return Index;
}

void TList::Pack() {
  ++FChanges;
  // Null slots get no notices, and the others keep their order.
  FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
}

void TList::Sort(const TListSortCompare& Compare) {
  ++FChanges;
  if (Count() < 2) return;
  std::stable_sort(FList.begin(), FList.end(),
                   [&Compare](void* A, void* B) { return Compare(A, B) < 0; });
}

void TList::SetCount(Integer NewCount) {
  ++FChanges;
  if (NewCount < 0) Error(SListCountError, NewCount);
  if (NewCount > FCapacity) SetCapacity(NewCount);
  if (NewCount > Count()) {
    FList.resize(NewCount, nullptr);
  } else {
    // Deleting from the end keeps the remaining indexes valid and shifts no items.
    for (Integer I = Count() - 1; I >= NewCount; --I) Delete(I);
  }
}

void TList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < Count()) Error(SListCapacityError, NewCapacity);
  if (NewCapacity == FCapacity) return;
  if (NewCapacity < FCapacity) {
    // A fresh vector is swapped in because reserve never shrinks one.
    std::vector<void*> Smaller;
    Smaller.reserve(NewCapacity);
    Smaller.assign(FList.begin(), FList.end());
    FList.swap(Smaller);
  } else {
    FList.reserve(NewCapacity);
  }
  FCapacity = NewCapacity;
}

void TList::Put(Integer Index, void* Item) {
  ++FChanges;
  if (Index < 0 || Index >= Count()) Error(SListIndexError, Index);
  void* Old = FList[Index];
  if (Old == Item) return;
  // Stored before both notices, so a handler already finds the new item in place.
  FList[Index] = Item;
  if (Old) Notify(Old, lnDeleted);
  if (Item) Notify(Item, lnAdded);
}

void TList::Grow() {
  // From empty, capacity runs 4, 8, 12, 28, 44, 60, 76, 95.
  Integer Delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
  SetCapacity(FCapacity + Delta);
}
