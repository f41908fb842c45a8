// Size-class free lists, process-wide: script objects are made and freed on the script thread.
#include "runtime/small_heap.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_SYSTEM_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_SYSTEM_HEAP_ONLY 1
#endif
#endif

namespace orv::rt {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kLargest = 256;
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* fresh = nullptr;  // the unused rest of the newest chunk
  char* end = nullptr;
};

// Chunks are never returned: their blocks serve the next objects of their size.
SizeClass classes[kLargest / kGrain];

}  // namespace

void* AllocateSmall(size_t bytes) {
#ifndef ORV_SYSTEM_HEAP_ONLY
  if (bytes - 1 < kLargest) {
    SizeClass& sizeClass = classes[(bytes - 1) / kGrain];
    if (FreeBlock* block = sizeClass.free) {
      sizeClass.free = block->next;
      return block;
    }
    const size_t size = ((bytes - 1) / kGrain + 1) * kGrain;
    if (static_cast<size_t>(sizeClass.end - sizeClass.fresh) < size) {
      sizeClass.fresh = static_cast<char*>(::operator new(kChunkBytes));
      sizeClass.end = sizeClass.fresh + kChunkBytes;
    }
    void* block = sizeClass.fresh;
    sizeClass.fresh += size;
    return block;
  }
#endif
  return ::operator new(bytes);
}

void FreeSmall(void* block, size_t bytes) {
#ifndef ORV_SYSTEM_HEAP_ONLY
  if (bytes - 1 < kLargest) {
    SizeClass& sizeClass = classes[(bytes - 1) / kGrain];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
    return;
  }
#endif
  ::operator delete(block, bytes);
}

}  // namespace orv::rt
