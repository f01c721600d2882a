#pragma once
// The user-defined strings of a language table, copied into one block apart
// from the table: a record holds a string's language, name and text side by
// side. A look-up reads one slot and one record, where going through the
// table would read a slot, the list, the entry and the text, each somewhere
// else in memory.
//
// The copies are only as fresh as the table was when they were made: the
// owner builds the index again whenever the table or an entry changed (see
// LangItemKeyEdits).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/rtl/types.h"
#include "runtime/position_index.h"

class TUserStringIndex {
 public:
  // Empties the index and makes room for Count strings of Bytes name and
  // text bytes in all, so that adding them moves nothing.
  void Reset(size_t Count, size_t Bytes) {
    size_t capacity = 16;
    while (capacity < Count * 2) capacity *= 2;
    FSlots.assign(capacity, TSlot{0, kEmpty});
    FMask = capacity - 1;
    FCount = 0;
    FUsed = 0;
    Reserve(Count * (sizeof(THead) + kAlign) + Bytes);
  }

  // Asks the processor to fetch the slot where a string of that hash goes,
  // ahead of adding it: filling a large index is otherwise one cache miss
  // after another.
  void Prefetch(uint64_t Hash) const {
    if (!FSlots.empty()) __builtin_prefetch(&FSlots[Fold(Hash) & FMask], 1);
  }

  static uint64_t Hash(Integer ID, std::string_view Name) {
    return TextHash(Name, static_cast<uint32_t>(ID));
  }

  // Adds a string (Hash as Hash gives it) unless the language already has
  // one of that name: the first one added stays.
  void Add(uint64_t FullHash, Integer ID, std::string_view Name, std::string_view Text) {
    if (FSlots.empty() || (FCount + 1) * 2 > FSlots.size()) Grow();
    uint32_t hash = Fold(FullHash);
    size_t i = hash & FMask;
    for (; FSlots[i].Record != kEmpty; i = (i + 1) & FMask)
      if (FSlots[i].Hash == hash && Matches(FSlots[i].Record, ID, Name)) return;
    size_t at = FUsed;
    if (at / kAlign >= kEmpty) throw std::length_error("user strings");
    size_t size = sizeof(THead) + Name.size() + Text.size();
    size_t end = at + (size + kAlign - 1) / kAlign * kAlign;
    if (end > FCapacity) Reserve(std::max(end, FCapacity * 2));
    FUsed = end;
    char* record = FRecords.get() + at;
    // Field by field: a head put together first and then copied whole is
    // read back before its parts have reached memory, which stalls.
    auto nameSize = static_cast<uint32_t>(Name.size());
    auto textSize = static_cast<uint32_t>(Text.size());
    std::memcpy(record + offsetof(THead, ID), &ID, sizeof ID);
    std::memcpy(record + offsetof(THead, NameSize), &nameSize, sizeof nameSize);
    std::memcpy(record + offsetof(THead, TextSize), &textSize, sizeof textSize);
    std::memcpy(record + sizeof(THead), Name.data(), Name.size());
    std::memcpy(record + sizeof(THead) + Name.size(), Text.data(), Text.size());
    FSlots[i] = TSlot{hash, static_cast<uint32_t>(at / kAlign)};
    ++FCount;
  }

  // The text of the language's string of that name, valid until the index
  // changes; false when there is none.
  bool Find(Integer ID, std::string_view Name, std::string_view& Text) const {
    if (FSlots.empty()) return false;
    uint32_t hash = Fold(Hash(ID, Name));
    for (size_t i = hash & FMask;; i = (i + 1) & FMask) {
      const TSlot& slot = FSlots[i];
      if (slot.Record == kEmpty) return false;
      if (slot.Hash != hash || !Matches(slot.Record, ID, Name)) continue;
      const char* record = FRecords.get() + size_t(slot.Record) * kAlign;
      THead head;
      std::memcpy(&head, record, sizeof head);
      Text = std::string_view(record + sizeof head + head.NameSize, head.TextSize);
      return true;
    }
  }

 private:
  struct TSlot {
    uint32_t Hash;
    uint32_t Record;  // the record's offset in units of kAlign
  };
  struct THead {
    Integer ID;
    uint32_t NameSize;
    uint32_t TextSize;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static constexpr size_t kAlign = alignof(THead);

  static uint32_t Fold(uint64_t Hash) { return static_cast<uint32_t>(Hash ^ (Hash >> 32)); }

  bool Matches(uint32_t Record, Integer ID, std::string_view Name) const {
    const char* record = FRecords.get() + size_t(Record) * kAlign;
    THead head;
    std::memcpy(&head, record, sizeof head);
    return head.ID == ID && head.NameSize == Name.size() &&
           SameBytes(record + sizeof head, Name.data(), Name.size());
  }

  // Names are short: eight bytes a step in line costs less than a call of
  // memcmp. The last step overlaps the one before it.
  static bool SameBytes(const char* A, const char* B, size_t Size) {
    auto same = [](const char* X, const char* Y, auto Word) {
      decltype(Word) x, y;
      std::memcpy(&x, X, sizeof x);
      std::memcpy(&y, Y, sizeof y);
      return x == y;
    };
    if (Size < 4) {
      for (; Size > 0; ++A, ++B, --Size)
        if (*A != *B) return false;
      return true;
    }
    if (Size < 8) return same(A, B, uint32_t()) && same(A + Size - 4, B + Size - 4, uint32_t());
    for (; Size > 8; A += 8, B += 8, Size -= 8)
      if (!same(A, B, uint64_t())) return false;
    return same(A + Size - 8, B + Size - 8, uint64_t());
  }

  // Room for Bytes of records in all, keeping those there. Not zeroed: a
  // record is written whole before anything reads it.
  void Reserve(size_t Bytes) {
    if (Bytes <= FCapacity) return;
    std::unique_ptr<char[]> records(new char[Bytes]);
    if (FUsed) std::memcpy(records.get(), FRecords.get(), FUsed);
    FRecords = std::move(records);
    FCapacity = Bytes;
  }

  // Doubles the slots; the records stay where they are.
  void Grow() {
    std::vector<TSlot> old;
    old.swap(FSlots);
    FSlots.assign(old.empty() ? 16 : old.size() * 2, TSlot{0, kEmpty});
    FMask = FSlots.size() - 1;
    for (const TSlot& slot : old) {
      if (slot.Record == kEmpty) continue;
      size_t i = slot.Hash & FMask;
      while (FSlots[i].Record != kEmpty) i = (i + 1) & FMask;
      FSlots[i] = slot;
    }
  }

  std::vector<TSlot> FSlots;
  size_t FMask = 0;
  size_t FCount = 0;
  std::unique_ptr<char[]> FRecords;
  size_t FUsed = 0;
  size_t FCapacity = 0;
};
