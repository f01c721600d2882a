/*
 * Keeps lines and their object pointers in one vector and wraps edits in a Changing/Changed pair
 * that drives the two events. Adding to a sorted list goes through Find, which both detects
 * duplicates and gives the insertion place, so binary search stays valid as long as the order
 * matches CompareStrings. The update count inherited from the base decides whether events fire at
 * once or are gathered until SetUpdateState(false).
 */
#include "platform/rtl/string_list.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/typinfo.h"

REGISTER_CLASS(TStringList)

TStringList::~TStringList() {
  // Nobody listens to a list that is going away.
  OnChange = nullptr;
  OnChanging = nullptr;
}

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
}

void TStringList::Changing() {
  if (UpdateCount() == 0) {
    OnChanging(this);
  } else if (!FChangedInUpdate) {
    FChangedInUpdate = true;
    OnChanging(this);
  }
}

void TStringList::Changed() {
  if (UpdateCount() == 0) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  // EndUpdate has already brought the count to zero here, and the flag is cleared before OnChange
  // runs, so edits made by the handler fire their own events.
  if (Updating || !FChangedInUpdate) return;
  FChangedInUpdate = false;
  OnChange(this);
}

String TStringList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[Index].FString;
}

void TStringList::Put(Integer Index, const String& S) {
  if (FSorted) Error(SSortedListError);
  CheckIndex(Index);
  Changing();
  FList[Index].FString = S;
  Changed();
}

TObject* TStringList::GetObject(Integer Index) const {
  CheckIndex(Index);
  return FList[Index].FObject;
}

void TStringList::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FList[Index].FObject = AObject;
  Changed();
}

Integer TStringList::Add(const String& S) {
  return AddObject(S, nullptr);
}

Integer TStringList::AddObject(const String& S, TObject* AObject) {
  Integer Index = GetCount();
  // Find runs only on a sorted list and sets Index even when it fails; otherwise Index stays at
  // the count, which appends.
  if (FSorted && Find(S, Index)) {
    switch (FDuplicates) {
      case dupIgnore:
        return Index;
      case dupError:
        // Error does not return, so this case cannot run on into dupAccept.
        Error(SDuplicateString);
      case dupAccept:
        while (Index < GetCount() && CompareStrings(FList[Index].FString, S) == 0) ++Index;
        break;
    }
  }
  InsertItem(Index, S, AObject);
  return Index;
}

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject) {
  if (FSorted) Error(SSortedListError);
  if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FList[Index1], FList[Index2]);
  Changed();
}

Integer TStringList::IndexOf(const String& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  Integer Index;
  return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(const String& S, Integer& Index) const {
  // In the lines a, b, b, c a search for b tries 1 (match, High becomes 0), then 0 (smaller, Low
  // becomes 1) and ends with Index 1.
  Integer Low = 0;
  Integer High = GetCount() - 1;
  bool Found = false;
  // Keeps going left after a match so that Index lands on the first equal line.
  while (Low <= High) {
    Integer Middle = Low + (High - Low) / 2;
    Integer Order = CompareStrings(FList[Middle].FString, S);
    if (Order < 0) {
      Low = Middle + 1;
    } else {
      if (Order == 0) Found = true;
      High = Middle - 1;
    }
  }
  Index = Low;
  return Found;
}

void TStringList::Sort() {
  CustomSort([](TStringList* List, Integer Index1, Integer Index2) {
    return List->CompareStrings(List->FList[Index1].FString, List->FList[Index2].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (FSorted || GetCount() < 2) return;
  Changing();
  // Compare sees the lines where they were, so order the positions and move
  // the lines once at the end.
  std::vector<Integer> Order(FList.size());
  std::iota(Order.begin(), Order.end(), 0);
  std::stable_sort(Order.begin(), Order.end(),
                   [&](Integer A, Integer B) { return Compare(this, A, B) < 0; });
  std::vector<TStringItem> SortedItems;
  SortedItems.reserve(FList.size());
  // Order holds each position exactly once, so no line is moved from twice, and the swap then
  // replaces the emptied items.
  for (Integer Index : Order) SortedItems.push_back(std::move(FList[Index]));
  FList.swap(SortedItems);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sorting comes before the flag is set, because CustomSort returns at once on a list already
  // marked sorted.
  if (Value) Sort();
  FSorted = Value;
}
