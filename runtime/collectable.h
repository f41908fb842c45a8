// The base of every heap object that the garbage collector owns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/small_heap.h"

namespace orv::rt {

class GarbageCollector;

class Collectable {
 public:
  Collectable() = default;
  Collectable(const Collectable&) = delete;
  Collectable& operator=(const Collectable&) = delete;

  // Objects come from the small-object heap; one made in memory of its own
  // (placement new) is released the way that memory was obtained.
  static void* operator new(size_t bytes) { return AllocateSmall(bytes); }
  static void* operator new(size_t, void* place) { return place; }
  static void operator delete(void* block, size_t bytes) { FreeSmall(block, bytes); }

  // Releases everything the object owns, then the object itself.
  virtual void destroy() { delete this; }
  // Hands every collected object this one references to the collector.
  virtual void markChildren(GarbageCollector&) {}

  uint8_t mark = 0;
  // Set by the collector for objects whose destruction does more than free
  // memory (files, windows, sound): while one lives, every collection point collects.
  uint8_t hasEffect = 0;
  Collectable* next = nullptr;

 protected:
  virtual ~Collectable() = default;
};

}  // namespace orv::rt
