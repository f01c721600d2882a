#include "runtime/lang_item.h"

#include <mutex>
#include <new>
#include <vector>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POLYVERB_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(POLYVERB_ADDRESS_SANITIZER)
constexpr bool kPooled = false;  // Let the sanitizer see every entry's life.
#else
constexpr bool kPooled = true;
#endif

struct TFreeSlot {
  TFreeSlot* Next;
};

constexpr size_t kSlotsPerChunk = 512;

// Each thread keeps its own list of free slots, so taking and giving back
// need no lock; a slot freed on another thread simply joins that thread's
// list. Chunks are never given back, so a slot stays valid memory wherever
// it travels.
thread_local TFreeSlot* FreeSlots = nullptr;

void Refill() {
  // Kept for the life of the program; reachable, so leak checkers stay quiet.
  static std::mutex mutex;
  static auto* chunks = new std::vector<char*>;
  auto* chunk = static_cast<char*>(::operator new(sizeof(TLangItem) * kSlotsPerChunk));
  {
    std::lock_guard<std::mutex> lock(mutex);
    chunks->push_back(chunk);
  }
  for (size_t i = kSlotsPerChunk; i-- > 0;) {
    auto* slot = reinterpret_cast<TFreeSlot*>(chunk + i * sizeof(TLangItem));
    slot->Next = FreeSlots;
    FreeSlots = slot;
  }
}

}  // namespace

void* TLangItem::operator new(size_t Size) {
  if (!kPooled || Size != sizeof(TLangItem)) return ::operator new(Size);
  if (!FreeSlots) Refill();
  TFreeSlot* slot = FreeSlots;
  FreeSlots = slot->Next;
  // Tables freed in another order than they were filled leave the free
  // slots scattered: each would be a cache miss when it is taken. Fetching
  // the next one now lets the miss overlap the filling of this entry.
  if (FreeSlots) __builtin_prefetch(FreeSlots, 1);
  return slot;
}

void TLangItem::operator delete(void* Block, size_t Size) noexcept {
  if (!Block) return;
  if (!kPooled || Size != sizeof(TLangItem)) return ::operator delete(Block);
  auto* slot = static_cast<TFreeSlot*>(Block);
  slot->Next = FreeSlots;
  FreeSlots = slot;
}
