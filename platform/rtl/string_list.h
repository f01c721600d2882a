#pragma once
// TStringList: the string list that stores its lines itself, optionally kept
// sorted, with change events.

#include <functional>
#include <vector>

#include "platform/rtl/events.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/types.h"

inline constexpr const char* SDuplicateString = "String list does not allow duplicates";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted string list";

// What a sorted list does when a line equal to an existing one is added.
enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;

// Compares the lines at Index1 and Index2 of List: negative, zero or positive.
using TStringListSortCompare =
    std::function<Integer(TStringList* List, Integer Index1, Integer Index2)>;

class TStringList : public TStrings {
  DECLARE_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  ~TStringList() override;

  String Get(Integer Index) const override;
  // Raises on a sorted list: the new text could break the order.
  void Put(Integer Index, const String& S) override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  Integer GetCount() const override { return static_cast<Integer>(FList.size()); }

  // On a sorted list the line goes to its place, behind equal lines when
  // Duplicates is dupAccept; dupIgnore returns the equal line's index and
  // leaves its object alone.
  Integer Add(const String& S) override;
  Integer AddObject(const String& S, TObject* AObject) override;
  // Raises EStringListError on a sorted list.
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;
  // Allowed on a sorted list too; the caller keeps the order.
  void Exchange(Integer Index1, Integer Index2) override;
  Integer IndexOf(const String& S) const override;

  // Binary search of a sorted list. True when S is present; Index gets the
  // first equal line, or the place where S belongs.
  virtual bool Find(const String& S, Integer& Index) const;
  virtual void Sort();
  // Sorts an unsorted list stably by Compare; the lines carry their objects.
  virtual void CustomSort(const TStringListSortCompare& Compare);

  bool Sorted() const { return FSorted; }
  // Switching it on sorts the list.
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

  // OnChanging fires before and OnChange after every change. Inside
  // BeginUpdate/EndUpdate, OnChanging fires before the first change only and
  // OnChange once at the last EndUpdate, and neither fires if nothing changed.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  virtual void Changed();
  virtual void Changing();
  void SetUpdateState(bool Updating) override;
  // Inserts without the sorted-list check.
  void InsertItem(Integer Index, const String& S, TObject* AObject);

 private:
  struct TStringItem {
    String FString;
    TObject* FObject = nullptr;
  };

  void CheckIndex(Integer Index) const;

  std::vector<TStringItem> FList;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  // Set once OnChanging fired inside an update; OnChange is then due at its end.
  bool FChangedInUpdate = false;
};
