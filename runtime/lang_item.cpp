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

class TEntryPool {
 public:
  void* Take() {
    std::lock_guard<std::mutex> lock(FMutex);
    if (!FFree) Refill();
    TFreeSlot* slot = FFree;
    FFree = slot->Next;
    return slot;
  }
  void Give(void* Block) {
    std::lock_guard<std::mutex> lock(FMutex);
    auto* slot = static_cast<TFreeSlot*>(Block);
    slot->Next = FFree;
    FFree = slot;
  }

 private:
  struct TFreeSlot {
    TFreeSlot* Next;
  };
  static constexpr size_t kSlotsPerChunk = 512;

  void Refill() {
    auto* chunk = static_cast<char*>(::operator new(sizeof(TLangItem) * kSlotsPerChunk));
    FChunks.push_back(chunk);
    for (size_t i = kSlotsPerChunk; i-- > 0;) {
      auto* slot = reinterpret_cast<TFreeSlot*>(chunk + i * sizeof(TLangItem));
      slot->Next = FFree;
      FFree = slot;
    }
  }

  std::mutex FMutex;
  TFreeSlot* FFree = nullptr;
  // Kept for the life of the program; reachable, so leak checkers stay quiet.
  std::vector<char*> FChunks;
};

TEntryPool& Pool() {
  static TEntryPool* pool = new TEntryPool;  // Outlives entries freed at exit.
  return *pool;
}

}  // namespace

void* TLangItem::operator new(size_t Size) {
  if (!kPooled || Size != sizeof(TLangItem)) return ::operator new(Size);
  return Pool().Take();
}

void TLangItem::operator delete(void* Block, size_t Size) noexcept {
  if (!Block) return;
  if (!kPooled || Size != sizeof(TLangItem)) return ::operator delete(Block);
  Pool().Give(Block);
}
