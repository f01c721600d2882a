#pragma once
// An open-addressing index of language-table positions. The slots keep only
// a hash and a position; a key is compared against the entry it names, so a
// lookup costs one probe and one visit to the entry, and filling the index
// allocates nothing per entry.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "runtime/lang_item.h"

class TPositionIndex {
 public:
  // Empties the index and sizes it for Expected entries.
  void Reset(size_t Expected) {
    size_t capacity = 16;
    while (capacity < Expected * 2) capacity *= 2;
    FSlots.assign(capacity, TSlot{0, -1});
    FMask = capacity - 1;
    FCount = 0;
  }
  size_t Count() const { return FCount; }

  // Asks the processor to fetch the slot where a key of that hash goes,
  // ahead of its look-up.
  void Prefetch(uint64_t Hash) const {
    if (!FSlots.empty()) __builtin_prefetch(&FSlots[Fold(Hash) & FMask]);
  }

  // The position whose entry Same accepts, or -1. Mismatched is set when a
  // slot had the hash but not the key: the entry changed since it was indexed.
  template <class TSame>
  int Find(uint64_t Hash, TSame&& Same, bool* Mismatched = nullptr) const {
    if (FSlots.empty()) return -1;
    for (size_t i = Fold(Hash) & FMask;; i = (i + 1) & FMask) {
      const TSlot& slot = FSlots[i];
      if (slot.Position < 0) return -1;
      if (slot.Hash != Fold(Hash)) continue;
      if (Same(slot.Position)) return slot.Position;
      if (Mismatched) *Mismatched = true;
    }
  }

  // Stores Position unless an entry with the same key is stored; returns the
  // position that the key now names (the first one stored).
  template <class TSame>
  int Insert(uint64_t Hash, int Position, TSame&& Same) {
    if (FSlots.empty() || (FCount + 1) * 2 > FSlots.size()) Grow();
    for (size_t i = Fold(Hash) & FMask;; i = (i + 1) & FMask) {
      TSlot& slot = FSlots[i];
      if (slot.Position < 0) {
        slot = TSlot{Fold(Hash), Position};
        ++FCount;
        return Position;
      }
      if (slot.Hash == Fold(Hash) && Same(slot.Position)) return slot.Position;
    }
  }

 private:
  // Half the hash decides the slot and skips most strangers; the key check does the rest.
  struct TSlot {
    uint32_t Hash;
    int Position;
  };

  static uint32_t Fold(uint64_t Hash) { return static_cast<uint32_t>(Hash ^ (Hash >> 32)); }

  void Grow() {
    std::vector<TSlot> old;
    old.swap(FSlots);
    Reset(old.empty() ? 8 : old.size());
    for (const TSlot& slot : old) {
      if (slot.Position < 0) continue;
      size_t i = slot.Hash & FMask;
      while (FSlots[i].Position >= 0) i = (i + 1) & FMask;
      FSlots[i] = slot;
      ++FCount;
    }
  }

  std::vector<TSlot> FSlots;
  size_t FMask = 0;
  size_t FCount = 0;
};

// Hashes that spread well over the slots' low bits.
inline uint64_t MixHash(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

// ASCII capitals of a word's eight bytes made small, all at once; other bytes stay.
inline uint64_t LowerAsciiWord(uint64_t Word) {
  constexpr uint64_t ones = 0x0101010101010101ull;
  uint64_t low = Word & (0x7F * ones);
  // Each byte's high bit: at least 'A', and above 'Z'. No sum carries into the next byte.
  uint64_t fromA = low + (0x80 - 'A') * ones;
  uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
  uint64_t capitals = fromA & ~pastZ & ~Word & (0x80 * ones);
  return Word | (capitals >> 2);
}

// Eight bytes a step: a byte-at-a-time hash of a name costs more than the
// look-up it serves. The low bits are spread by MixHash where they are used.
// Fold(word) lets a caller hash a text as another would read it.
template <class TFold>
inline uint64_t WordHash(std::string_view Text, uint64_t Seed, TFold Fold) {
  auto load = [&Fold](const char* p, size_t n) {
    uint64_t word = 0;
    std::memcpy(&word, p, n);
    return Fold(word);
  };
  const char* p = Text.data();
  size_t n = Text.size();
  uint64_t h = (0xCBF29CE484222325ull ^ Seed) + n * 0x9E3779B97F4A7C15ull;
  for (; n >= 8; p += 8, n -= 8) {
    h = (h ^ load(p, 8)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  if (n >= 4)
    h = (h ^ (load(p, 4) | load(p + n - 4, 4) << 32)) * 0xC4CEB9FE1A85EC53ull;
  else if (n > 0)
    h = (h ^ (load(p, 1) | load(p + n / 2, 1) << 8 | load(p + n - 1, 1) << 16)) *
        0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 29);
}

inline uint64_t TextHash(std::string_view Text, uint64_t Seed = 0) {
  return WordHash(Text, Seed, [](uint64_t Word) { return Word; });
}

// The same hash for every spelling of a text in ASCII capitals or small letters.
inline uint64_t FoldedTextHash(std::string_view Text) {
  return WordHash(Text, 0, LowerAsciiWord);
}

// A value's identity within one language: component, property and index.
inline uint64_t ValueHash(std::string_view CompName, std::string_view PropName, Integer Index) {
  uint64_t h = TextHash(PropName, TextHash(CompName));
  return MixHash(h ^ static_cast<uint32_t>(Index));
}

inline uint64_t ValueHash(const TLangItem* Item) {
  return ValueHash(Item->CompName, Item->PropName, Item->Index);
}

inline bool SameValue(const TLangItem* A, const TLangItem* B) {
  return A->Index == B->Index && A->CompName == B->CompName && A->PropName == B->PropName;
}
