// The mark-and-sweep collector over the list of all registered objects.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/allocation_hook.h"
#include "runtime/collectable.h"
#include "runtime/gc_stress.h"
#include "runtime/value.h"

namespace orv::rt {

class Interpreter;

// Every kThreshold registrations make a collection point, where the count
// scripts see restarts. Reclaiming strings, tables and functions only frees
// memory, so a point runs a full collection only when the heap has doubled
// since the last one, or while an object whose destruction has an effect is
// alive (those are then released exactly when a collection at every point
// would release them). The cost per point is thus proportional to what was
// made since, not to the live heap. Between points a full collection also runs
// once the memory that strings and tables own has doubled since the last one;
// it leaves the count alone.
class GarbageCollector {
 public:
  static constexpr int32_t kThreshold = 1000;

  explicit GarbageCollector(Interpreter& interpreter) : interpreter_(interpreter) {}

  // Registers a native object: its destruction is taken to have an effect.
  void Register(Collectable* object) {
    CheckAllocation();  // a native object (a view, a window, a file) counts as an allocation
    adopt(object);
  }
  // Makes a native object of a class whose constructors may fail after its base is built, and
  // registers it once it is whole: registered by its base, it would stay on the list after a
  // failing member had given its memory back.
  template <typename Object, typename... Arguments>
  Object* MakeNative(Arguments&&... arguments) {
    CheckAllocation();
    Object* object = new Object(std::forward<Arguments>(arguments)...);
    adopt(object);
    return object;
  }
  // Registers a string, table or function, whose destruction only frees memory.
  void RegisterPlain(Collectable* object) {
    object->next = head_;
    head_ = object;
    CountNew();
  }
  // Counts a new object that is not on the list: the string table keeps its
  // strings and sweeps them after the list.
  void CountNew() {
    ++objectCount;
    ++newObjects;
  }
  // Strings and tables report the memory they own as it changes.
  void NoteBytes(int64_t delta) { bytes_ += delta; }
  // True when the next safe point is a collection point: at least kThreshold
  // objects were registered since the last one (under stress, any object).
  bool atPoint() const { return newObjects >= (stress ? 1 : kThreshold); }
  // True when MaybeCollect has something to do: a point, or memory doubled.
  bool due() const { return atPoint() || bytes_ >= nextBytes_; }
  // The collection point (under stress every point collects in full);
  // between points, a full collection when memory has doubled.
  void MaybeCollect() {
    if (collecting_) return;
    if (atPoint()) {
      stress ? Collect() : collectionPoint();
    } else if (bytes_ >= nextBytes_) {
      reclaim();
    }
  }
  // A full collection now, which also ends the count since the last point.
  void Collect() {
    reclaim();
    newObjects = 0;
  }
  // Marks the object a value references; its children are marked from an
  // explicit stack, so deep structures need no deep recursion. Inline, since
  // every table entry's key and value come through here.
  void MarkValue(const Value& value) {
    switch (value.type) {
      case ValueType::Str: value.ptr->mark = 1; return;  // a string references nothing
      case ValueType::Func:
      case ValueType::Table:
      case ValueType::Ptr: MarkObject(value.ptr); return;
      default: return;
    }
  }
  void MarkObject(Collectable* object) {
    if (object->mark == 1) return;
    object->mark = 1;
    grey_.push_back(object);
  }
  void DestroyAll();

  int32_t objectCount = 0;
  int32_t newObjects = 0;
  const bool stress = GcStressRequested();

 private:
  static constexpr int64_t kMinBytes = 1 << 21;

  void collectionPoint();
  void reclaim();
  void markAll();
  void drain();
  void destroy(Collectable* object);
  void adopt(Collectable* object) {
    object->hasEffect = 1;
    ++effectful_;
    RegisterPlain(object);
  }

  Interpreter& interpreter_;
  Collectable* head_ = nullptr;
  bool collecting_ = false;
  int32_t effectful_ = 0;            // registered objects with hasEffect set
  int32_t nextFull_ = 2 * kThreshold;  // the object count at which a point collects in full
  int64_t bytes_ = 0;
  int64_t nextBytes_ = kMinBytes;  // the memory at which a full collection runs
  std::vector<Collectable*> grey_;
};

}  // namespace orv::rt
