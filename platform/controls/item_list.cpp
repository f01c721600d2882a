/*
 * Keeps a list of texts, each with a data value, and offers it both through window messages and as
 * a string list. AnswerItemMessage and TItemListStrings read the items directly but add, insert
 * and delete through the owner, so it can take part in those changes. Item data is the exception
 * and is written straight into the list.
 */
#include "platform/controls/item_list.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/text_case.h"
#include "platform/rtl/typinfo.h"

namespace {

// Compares without regard to case. An empty prefix matches any text.
bool StartsWithText(const String& S, const String& Prefix) {
  return S.size() >= Prefix.size() && AnsiCompareText(S.substr(0, Prefix.size()), Prefix) == 0;
}

}  // namespace

// ---- The items -------------------------------------------------------------------------------

void TItemList::Insert(int Index, const String& S, LPARAM Data) {
  TItem item;
  item.Text = S;
  item.Data = Data;
  FItems.insert(FItems.begin() + Index, std::move(item));
}

void TItemList::Delete(int Index) {
  FItems.erase(FItems.begin() + Index);
}

// The place after any equal texts, so equal items keep the order in which they were added. For "b"
// in a, B, c it is 2. The list must already be sorted this way.
int TItemList::SortedPlace(const String& S) const {
  auto it = std::upper_bound(
      FItems.begin(), FItems.end(), S,
      [](const String& s, const TItem& item) { return AnsiCompareText(s, item.Text) < 0; });
  return static_cast<int>(it - FItems.begin());
}

// Returns the new place of each old index, so a caller can carry over indexes it holds. Sorting c,
// a, b gives 2, 0, 1: the old first item is now last. Equal texts keep their order.
std::vector<int> TItemList::Sort() {
  std::vector<int> order(FItems.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return AnsiCompareText(FItems[a].Text, FItems[b].Text) < 0;
  });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  std::vector<int> placeOf(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(std::move(FItems[order[i]]));
    placeOf[order[i]] = static_cast<int>(i);
  }
  FItems.swap(sorted);
  return placeOf;
}

int TItemList::Find(const String& S, int Start, bool Exact) const {
  int count = Count();
  for (int step = 1; step <= count; ++step) {
    // The search begins after Start, wraps around and tries Start itself last: with 4 items and
    // Start at 2 the order is 3, 0, 1, 2. A negative Start begins at item 0. An empty list gives
    // -1.
    int i = Start < 0 ? step - 1 : (Start + step) % count;
    const String& text = FItems[i].Text;
    if (Exact ? AnsiCompareText(text, S) == 0 : StartsWithText(text, S)) return i;
  }
  return -1;
}

// ---- The item messages -------------------------------------------------------------------------

bool AnswerItemMessage(TItemListOwner& Owner, const TItemMessages& Codes, TMessage& Message) {
  TItemList& items = Owner.ItemList();
  // WParam is unsigned, so the casts bring back a negative index such as -1.
  auto index = static_cast<int>(static_cast<intptr_t>(Message.WParam));
  auto text = [&] {
    return String(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
  };
  bool valid = index >= 0 && index < items.Count();
  const LRESULT error = static_cast<LRESULT>(static_cast<int>(ItemMessageError));
  LRESULT& result = Message.Result;
  UINT msg = Message.Msg;
  if (msg == Codes.AddString) {
    result = Owner.AddItem(text(), nullptr);
  } else if (msg == Codes.InsertString) {
    // A negative index appends, and so does one equal to the count; only a larger one is an error.
    if (index < 0) index = items.Count();
    if (index > items.Count()) {
      result = error;
      return true;
    }
    Owner.InsertItem(index, text(), nullptr);
    result = index;
  } else if (msg == Codes.DeleteString) {
    if (valid) Owner.DeleteItem(index);
    result = valid ? items.Count() : error;
  } else if (msg == Codes.ResetContent) {
    Owner.ResetContent();
    result = 0;
  } else if (msg == Codes.GetCount) {
    result = items.Count();
  } else if (msg == Codes.GetText) {
    if (!valid) {
      result = error;
      return true;
    }
    const String& s = items[index].Text;
    // The buffer must have room for the text and a closing zero, as no size is passed. Without a
    // buffer only the length is returned.
    if (auto* buffer = reinterpret_cast<char*>(Message.LParam)) {
      std::copy(s.begin(), s.end(), buffer);
      buffer[s.size()] = 0;
    }
    result = static_cast<LRESULT>(s.size());
  } else if (msg == Codes.GetTextLen) {
    result = valid ? static_cast<LRESULT>(items[index].Text.size()) : error;
  } else if (msg == Codes.GetItemData) {
    result = valid ? items[index].Data : error;
  } else if (msg == Codes.SetItemData) {
    if (valid) items[index].Data = Message.LParam;
    result = valid ? 0 : error;
  } else if (msg == Codes.FindString || msg == Codes.FindStringExact) {
    // Here the index is the item to search after, so it is not checked with valid.
    result = items.Find(text(), index, msg == Codes.FindStringExact);
  } else {
    return false;
  }
  return true;
}

// ---- The Items view ----------------------------------------------------------------------------

REGISTER_CLASS(TItemListStrings)

void TItemListStrings::Check(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
}

String TItemListStrings::Get(Integer Index) const {
  Check(Index);
  return FOwner->ItemList()[Index].Text;
}

void TItemListStrings::Put(Integer Index, const String& S) {
  Check(Index);
  FOwner->SetItemText(Index, S);
}

TObject* TItemListStrings::GetObject(Integer Index) const {
  Check(Index);
  // An item's object and its data are the same value: setting one replaces the other.
  return reinterpret_cast<TObject*>(FOwner->ItemList()[Index].Data);
}

void TItemListStrings::PutObject(Integer Index, TObject* AObject) {
  Check(Index);
  FOwner->ItemList()[Index].Data = reinterpret_cast<LPARAM>(AObject);
}

// The owner decides where the item goes, so the returned index need not be the last.
Integer TItemListStrings::AddObject(const String& S, TObject* AObject) {
  return FOwner->AddItem(S, AObject);
}

void TItemListStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
  // Check would refuse an index equal to the count, which is allowed here and appends.
  if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
  FOwner->InsertItem(Index, S, AObject);
}

void TItemListStrings::Delete(Integer Index) {
  Check(Index);
  FOwner->DeleteItem(Index);
}
