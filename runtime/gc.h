// The mark-and-sweep collector over the list of all registered objects.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/value.h"

namespace orv::rt {

class Collectable;
class Interpreter;

class GarbageCollector {
 public:
  static constexpr int32_t kThreshold = 1000;

  explicit GarbageCollector(Interpreter& interpreter) : interpreter_(interpreter) {}

  void Register(Collectable* object);
  // Collects when at least kThreshold objects were registered since the last collection.
  void MaybeCollect() {
    if (newObjects >= kThreshold && !collecting_) Collect();
  }
  void Collect();
  // Marks the object a value references; its children are marked from an
  // explicit stack, so deep structures need no deep recursion.
  void MarkValue(const Value& value);
  void MarkObject(Collectable* object);
  void DestroyAll();

  int32_t objectCount = 0;
  int32_t newObjects = 0;

 private:
  void drain();

  Interpreter& interpreter_;
  Collectable* head_ = nullptr;
  bool collecting_ = false;
  std::vector<Collectable*> grey_;
};

}  // namespace orv::rt
