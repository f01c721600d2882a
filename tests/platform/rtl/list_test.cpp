/*
 * Drives TList with pointers into a static array, so that contents can be written and compared as
 * plain numbers. The table tests build a fresh list for each case, run one operation and compare
 * what is left. A subclass that records notifications shows which calls report an item, and in
 * what order.
 */
#include "platform/rtl/list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace {

// Slots are given as numbers: 0 is a nil slot, n points at Values[n].
int Values[10];

// N must lie between 0 and 9. Values[0] is never handed out, which keeps 0 free to stand for nil.
void* Slot(int N) {
  return N == 0 ? nullptr : &Values[N];
}

// Works only for nil and pointers made by Slot, since subtracting pointers is defined only within
// one array.
int SlotNumber(void* P) {
  return P == nullptr ? 0 : static_cast<int>(static_cast<int*>(P) - Values);
}

void Fill(TList& List, const std::vector<int>& Slots) {
  for (int N : Slots) List.Add(Slot(N));
}

std::vector<int> Contents(const TList& List) {
  std::vector<int> Result;
  for (Integer I = 0; I < List.Count(); ++I) Result.push_back(SlotNumber(List[I]));
  return Result;
}

TEST(TListTest, PackRemovesOnlyNilSlotsKeepingOrder) {
  struct Case {
    std::vector<int> Before;
    std::vector<int> After;
  };
  const Case Cases[] = {
      {{}, {}},
      {{0, 0, 0}, {}},
      {{1, 2, 3}, {1, 2, 3}},
      {{0, 1, 0, 0, 2, 0}, {1, 2}},
      {{3, 0, 1, 0, 2}, {3, 1, 2}},
      {{1, 1, 0, 1}, {1, 1, 1}},
  };
  for (const Case& C : Cases) {
    TList List;
    Fill(List, C.Before);
    List.Pack();
    EXPECT_EQ(Contents(List), C.After) << "from " << testing::PrintToString(C.Before);
  }
}

// The message names the index that is out of range, whichever argument it came in. Insert accepts
// an index equal to the count, so its first bad one is 4, while the other calls already fail at 3.
// A capacity below the count is refused and does not drop items.
TEST(TListTest, IndexErrorsRaiseWithTheIndex) {
  struct Case {
    const char* Operation;
    std::function<void(TList&)> Run;
    const char* Message;
  };
  // The list holds three items.
  const Case Cases[] = {
      {"Get(-1)", [](TList& L) { L.Get(-1); }, "List index out of bounds (-1)"},
      {"Get(3)", [](TList& L) { L[3]; }, "List index out of bounds (3)"},
      {"Put(3)", [](TList& L) { L.Put(3, nullptr); }, "List index out of bounds (3)"},
      {"Delete(3)", [](TList& L) { L.Delete(3); }, "List index out of bounds (3)"},
      {"Insert(4)", [](TList& L) { L.Insert(4, nullptr); }, "List index out of bounds (4)"},
      {"Insert(-1)", [](TList& L) { L.Insert(-1, nullptr); }, "List index out of bounds (-1)"},
      {"Exchange(0,3)", [](TList& L) { L.Exchange(0, 3); }, "List index out of bounds (3)"},
      {"Exchange(5,0)", [](TList& L) { L.Exchange(5, 0); }, "List index out of bounds (5)"},
      {"Move(0,3)", [](TList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
      {"Move(-2,0)", [](TList& L) { L.Move(-2, 0); }, "List index out of bounds (-2)"},
      {"SetCount(-1)", [](TList& L) { L.SetCount(-1); }, "List count out of bounds (-1)"},
      {"SetCapacity(2)", [](TList& L) { L.SetCapacity(2); }, "List capacity out of bounds (2)"},
  };
  for (const Case& C : Cases) {
    TList List;
    Fill(List, {1, 2, 3});
    try {
      C.Run(List);
      ADD_FAILURE() << C.Operation << " did not raise";
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.Operation;
    }
    // A refused operation must leave the list as it was, with no part of the change applied.
    EXPECT_EQ(Contents(List), (std::vector<int>{1, 2, 3})) << C.Operation << " changed the list";
  }
}

TEST(TListTest, FirstAndLastOfAnEmptyListRaise) {
  TList List;
  EXPECT_THROW(List.First(), EListError);
  EXPECT_THROW(List.Last(), EListError);
  Fill(List, {4, 5});
  EXPECT_EQ(SlotNumber(List.First()), 4);
  EXPECT_EQ(SlotNumber(List.Last()), 5);
}

TEST(TListTest, InsertAtCountAppends) {
  TList List;
  Fill(List, {1, 2});
  // Index 2 equals the count, which is the highest position Insert allows.
  List.Insert(2, Slot(3));
  List.Insert(0, Slot(4));
  EXPECT_EQ(Contents(List), (std::vector<int>{4, 1, 2, 3}));
}

TEST(TListTest, SetCountGrowsWithNilSlotsAndShrinksFromTheEnd) {
  TList List;
  Fill(List, {1, 2});
  List.SetCount(4);
  EXPECT_EQ(Contents(List), (std::vector<int>{1, 2, 0, 0}));
  EXPECT_GE(List.Capacity(), 4);
  List.SetCount(1);
  EXPECT_EQ(Contents(List), (std::vector<int>{1}));
}

TEST(TListTest, CapacityGrowsAheadOfCountAndClearReleasesIt) {
  TList List;
  EXPECT_EQ(List.Capacity(), 0);
  // Reserves room without adding items, so the count stays 0.
  List.Expand();
  EXPECT_GT(List.Capacity(), 0);
  EXPECT_EQ(List.Count(), 0);
  for (int I = 0; I < 100; ++I) List.Add(Slot(1));
  EXPECT_GE(List.Capacity(), 100);
  // Gives up the spare room: setting the capacity to the count is the lowest value allowed.
  List.SetCapacity(List.Count());
  EXPECT_EQ(List.Capacity(), 100);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.Capacity(), 0);
}

// Remove returns the index where the item was, or -1; Extract returns the pointer itself, or nil
// if it is not in the list.
TEST(TListTest, RemoveAndExtractTakeTheFirstOccurrence) {
  TList List;
  Fill(List, {1, 2, 1, 3});
  EXPECT_EQ(List.Remove(Slot(1)), 0);
  EXPECT_EQ(Contents(List), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(List.Remove(Slot(5)), -1);
  EXPECT_EQ(List.Extract(Slot(1)), Slot(1));
  EXPECT_EQ(Contents(List), (std::vector<int>{2, 3}));
  EXPECT_EQ(List.Extract(Slot(1)), nullptr);
  EXPECT_EQ(List.IndexOf(Slot(3)), 1);
  EXPECT_EQ(List.IndexOf(Slot(1)), -1);
}

// The target of Move is the item's index in the finished list: Move(0,3) turns 1,2,3,4 into
// 2,3,4,1.
TEST(TListTest, MoveAndExchangeReorder) {
  struct Case {
    const char* Operation;
    std::function<void(TList&)> Run;
    std::vector<int> After;
  };
  const Case Cases[] = {
      {"Move(0,3)", [](TList& L) { L.Move(0, 3); }, {2, 3, 4, 1}},
      {"Move(3,0)", [](TList& L) { L.Move(3, 0); }, {4, 1, 2, 3}},
      {"Move(1,2)", [](TList& L) { L.Move(1, 2); }, {1, 3, 2, 4}},
      {"Move(2,2)", [](TList& L) { L.Move(2, 2); }, {1, 2, 3, 4}},
      {"Exchange(0,3)", [](TList& L) { L.Exchange(0, 3); }, {4, 2, 3, 1}},
  };
  for (const Case& C : Cases) {
    TList List;
    Fill(List, {1, 2, 3, 4});
    C.Run(List);
    EXPECT_EQ(Contents(List), C.After) << C.Operation;
  }
}

TEST(TListTest, SortIsStable) {
  // Sort by the number's parity only, so equal keys show whether order holds.
  TList List;
  Fill(List, {5, 2, 3, 8, 1, 4});
  // Even numbers give 0 and odd ones 1, so evens sort first. Within each group the order of
  // insertion must remain: 2,8,4 and then 5,3,1.
  List.Sort([](void* A, void* B) { return SlotNumber(A) % 2 - SlotNumber(B) % 2; });
  EXPECT_EQ(Contents(List), (std::vector<int>{2, 8, 4, 5, 3, 1}));
}

// Records the notices a list sends about its items.
class TRecordingList : public TList {
 public:
  // Clears while this class is still alive. In the base destructor a virtual call would no longer
  // reach the Notify below.
  ~TRecordingList() override { Clear(); }
  std::vector<std::pair<int, TListNotification>> Notices;

 protected:
  void Notify(void* Ptr, TListNotification Action) override {
    Notices.emplace_back(SlotNumber(Ptr), Action);
  }
};

// Put reports the old item as deleted before the new one as added. Extract sends lnExtracted in
// place of lnDeleted, and Move sends nothing. The nil slot stays silent when it is added and when
// SetCount(0) drops it, so the last notice is for 3 alone.
TEST(TListTest, NotifySeesEveryNonNilItemComeAndGo) {
  TRecordingList List;
  List.Add(Slot(1));
  List.Add(nullptr);
  List.Insert(0, Slot(2));
  List.Put(0, Slot(3));
  List.Extract(Slot(1));
  List.Move(0, 1);
  List.SetCount(0);
  using N = std::pair<int, TListNotification>;
  EXPECT_EQ(List.Notices, (std::vector<N>{{1, lnAdded},
                                          {2, lnAdded},
                                          {2, lnDeleted},
                                          {3, lnAdded},
                                          {1, lnExtracted},
                                          {3, lnDeleted}}));
}

}  // namespace
