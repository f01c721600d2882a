/*
 * Keeps payloads as integers cast into the lines' object slots and finds keys by halving the
 * range, relying on the order that AddSorted maintains.
 */
#include "runtime/sort_list.h"

#include <cstdint>

namespace {

TObject* AsObject(Integer Payload) {
  return reinterpret_cast<TObject*>(static_cast<intptr_t>(Payload));
}

}  // namespace

Integer TSortList::PayloadAt(Integer Index) const {
  return static_cast<Integer>(reinterpret_cast<intptr_t>(GetObject(Index)));
}

bool TSortList::FindSorted(const String& Key, Integer& Payload) const {
  bool positionMode = Payload == -1;
  Integer low = 0, high = Count() - 1, middle = 0;
  bool found = false, raisedLow = false;
  while (low <= high) {
    middle = (low + high) / 2;
    int c = Key.compare(Get(middle));
    if (c < 0) {
      high = middle - 1;
      raisedLow = false;
    } else if (c == 0) {
      found = true;
      break;
    } else {
      low = middle + 1;
      raisedLow = true;
    }
  }
  // The last comparison tells on which side of middle the key belongs: "b" in "a", "c" ends below
  // "c" and gets position 1; an empty list gives 0.
  if (positionMode)
    Payload = (found || !raisedLow) ? middle : middle + 1;
  else if (Count() > 0)
    Payload = PayloadAt(middle);
  return found;
}

void TSortList::AddSorted(const String& Key, Integer Payload) {
  Integer position = -1;
  FindSorted(Key, position);
  InsertObject(position, Key, AsObject(Payload));
}
