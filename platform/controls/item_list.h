#pragma once
// TItemList: the items of a list box or a combo box, kept apart from any
// window so that they outlast it (RecreateWnd) and so that one list can show
// the items another control keeps (the combo box's dropped list).
//
// Each item has its text, the item data of LB_SETITEMDATA/CB_SETITEMDATA
// (which Items.Objects reads as an object), a selection mark for
// multi-select lists and the height of a variable owner-drawn row.
//
// TItemListStrings is the Items view both controls hand out: reads go to
// the items, changes go through the control (TItemListOwner), which keeps
// its selection and its window in step.

#include <utility>
#include <vector>

#include "platform/rtl/strings.h"
#include "platform/windows/messages.h"
#include "platform/rtl/win_types.h"

class TItemList {
 public:
  struct TItem {
    String Text;
    LPARAM Data = 0;
    bool Selected = false;
    int Height = 0;  // variable owner-drawn rows only
  };

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Unchecked, for indices the caller has checked.
  TItem& operator[](int Index) { return FItems[Index]; }
  const TItem& operator[](int Index) const { return FItems[Index]; }
  // Checked: std::out_of_range for an index that is not there.
  TItem& At(int Index) { return FItems.at(Index); }
  const TItem& At(int Index) const { return FItems.at(Index); }
  std::vector<TItem>::iterator begin() { return FItems.begin(); }
  std::vector<TItem>::iterator end() { return FItems.end(); }
  std::vector<TItem>::const_iterator begin() const { return FItems.begin(); }
  std::vector<TItem>::const_iterator end() const { return FItems.end(); }

  void Insert(int Index, const String& S, LPARAM Data);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Where S goes in a list sorted ignoring letter case: after its equals.
  int SortedPlace(const String& S) const;
  // Sorts ignoring letter case, equal texts keeping their order. The result
  // gives each old index its new one, for the indices the caller keeps.
  std::vector<int> Sort();
  // The first item after Start (wrapping; all items when Start is -1) whose
  // text is S, or starts with S unless Exact, ignoring letter case; -1 when none.
  int Find(const String& S, int Start, bool Exact) const;

 private:
  std::vector<TItem> FItems;
};

// An index into the items that follows an insertion or a deletion at Index:
// it moves along, and an index whose item is deleted becomes -1.
inline void FollowInsertion(int& Kept, int Index) {
  if (Kept >= Index) ++Kept;
}
inline void FollowDeletion(int& Kept, int Index) {
  if (Kept == Index)
    Kept = -1;
  else if (Kept > Index)
    --Kept;
}

// What the Items view asks of the control that keeps the items.
class TItemListOwner {
 public:
  virtual int AddItem(const String& S, TObject* AObject) = 0;
  virtual void InsertItem(int Index, const String& S, TObject* AObject) = 0;
  virtual void DeleteItem(int Index) = 0;
  virtual void ResetContent() = 0;
  virtual void SetItemText(int Index, const String& S) = 0;
  virtual const TItemList& ItemList() const = 0;
  TItemList& ItemList() { return const_cast<TItemList&>(std::as_const(*this).ItemList()); }

 protected:
  ~TItemListOwner() = default;
};

// The numbers under which a list box (LB_) or a combo box (CB_) takes the
// item messages both answer alike.
struct TItemMessages {
  UINT AddString, InsertString, DeleteString, ResetContent, GetCount, GetText, GetTextLen,
      GetItemData, SetItemData, FindString, FindStringExact;
};
inline constexpr UINT ItemMessageError = static_cast<UINT>(-1);  // LB_ERR and CB_ERR

// Answers one of the item messages Codes names for Owner: true when Message
// was one of them.
bool AnswerItemMessage(TItemListOwner& Owner, const TItemMessages& Codes, TMessage& Message);

class TItemListStrings : public TStrings {
  DECLARE_CLASS(TItemListStrings, TStrings)

 public:
  explicit TItemListStrings(TItemListOwner* Owner) : FOwner(Owner) {}

  String Get(Integer Index) const override;
  Integer GetCount() const override { return FOwner->ItemList().Count(); }
  void Put(Integer Index, const String& S) override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  Integer Add(const String& S) override { return AddObject(S, nullptr); }
  Integer AddObject(const String& S, TObject* AObject) override;
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override { FOwner->ResetContent(); }

 private:
  void Check(Integer Index) const;

  TItemListOwner* FOwner;
};
