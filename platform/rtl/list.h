#pragma once
// TList: an ordered list of untyped pointers. Slots may be nil; Pack drops
// them. The list never owns what its slots point to.

#include <functional>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

inline constexpr const char* SListCapacityError = "List capacity out of bounds (%d)";
inline constexpr const char* SListCountError = "List count out of bounds (%d)";

// Negative when Item1 goes before Item2, zero when equal, positive after.
using TListSortCompare = std::function<Integer(void* Item1, void* Item2)>;

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

class TList : public TObject {
 public:
  TList() = default;
  ~TList() override;

  // Appends Item and returns its index.
  Integer Add(void* Item);
  virtual void Clear();
  void Delete(Integer Index);
  void Exchange(Integer Index1, Integer Index2);
  // Makes room for at least one more item without changing Count.
  TList* Expand();
  // Removes the first occurrence of Item without the deletion notice;
  // returns Item, or nil when it is not in the list.
  void* Extract(void* Item);
  void* First() const;
  // The index of the first occurrence of Item, or -1.
  Integer IndexOf(void* Item) const;
  // Index may equal Count (appends).
  void Insert(Integer Index, void* Item);
  void* Last() const;
  void Move(Integer CurIndex, Integer NewIndex);
  // Deletes the first occurrence of Item; returns its former index or -1.
  Integer Remove(void* Item);
  // Removes the nil slots, keeping the order of the others.
  void Pack();
  // Sorts stably by Compare.
  void Sort(const TListSortCompare& Compare);

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // Growing adds nil slots; shrinking deletes the items at the end.
  void SetCount(Integer NewCount);
  Integer Capacity() const { return FCapacity; }
  void SetCapacity(Integer NewCapacity);

  // Inline: table look-ups read a slot per probe.
  void* Get(Integer Index) const {
    if (static_cast<size_t>(Index) >= FList.size()) Error(SListIndexError, Index);
    return FList[static_cast<size_t>(Index)];
  }
  void Put(Integer Index, void* Item);
  void* Items(Integer Index) const { return Get(Index); }
  void* operator[](Integer Index) const { return Get(Index); }
  // The slots themselves, Count of them; valid until the list changes.
  void** List() { return FList.data(); }
  // Moves with every change made through the list's operations (not through
  // List()), so a cache built over the list can tell that it is out of date.
  unsigned Changes() const { return FChanges; }

  // Raises EListError with Msg formatted with Data.
  [[noreturn]] static void Error(const char* Msg, Integer Data);

 protected:
  virtual void Grow();
  // Called after a non-nil item was added to, extracted from or deleted from
  // the list (Put counts as a deletion and an addition). The destructor clears without it reaching
  // a derived class, so a class that overrides Notify calls Clear in its own destructor.
  virtual void Notify(void* Ptr, TListNotification Action) {}

 private:
  std::vector<void*> FList;
  Integer FCapacity = 0;
  unsigned FChanges = 0;
};
