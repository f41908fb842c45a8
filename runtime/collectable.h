// The base of every heap object that the garbage collector owns.
#pragma once

#include <cstdint>

namespace orv::rt {

class GarbageCollector;

class Collectable {
 public:
  Collectable() = default;
  Collectable(const Collectable&) = delete;
  Collectable& operator=(const Collectable&) = delete;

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
