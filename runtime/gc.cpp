// Mark and sweep over the list of registered objects, marking from an explicit stack.
#include "runtime/gc.h"

#include <algorithm>
#include <new>

#include "runtime/interpreter.h"
#include "runtime/root.h"
#include "runtime/string_table.h"

namespace orv::rt {

void GarbageCollector::collectionPoint() {
  if (effectful_ > 0 || objectCount >= nextFull_ || bytes_ >= nextBytes_) {
    Collect();
  } else {
    newObjects = 0;
  }
}

void GarbageCollector::destroy(Collectable* object) {
  if (object->hasEffect) --effectful_;
  object->destroy();
  --objectCount;
}

void GarbageCollector::drain() {
  while (!grey_.empty()) {
    Collectable* object = grey_.back();
    grey_.pop_back();
    object->markChildren(*this);
  }
}

void GarbageCollector::markAll() {
  Interpreter& in = interpreter_;
  MarkObject(in.globals);
  for (ScriptTable* prototype : in.prototypes) MarkObject(prototype);
  MarkObject(in.codeConstants);
  MarkObject(in.localeStore.texts);
  MarkValue(in.parentKey);
  MarkValue(in.defaultKey);
  for (Value* slot = in.stack + 1; slot <= in.top; ++slot) MarkValue(*slot);
  Root::MarkAll(in, *this);
  drain();
}

void GarbageCollector::reclaim() {
  collecting_ = true;
  Interpreter& in = interpreter_;
  // The mark stack grows while it marks. Without memory for it this collection frees nothing and
  // takes its marks back: an object left marked would keep its children from being traced next time.
  try {
    markAll();
  } catch (const std::bad_alloc&) {
    grey_.clear();
    for (Collectable* object = head_; object; object = object->next) object->mark = 0;
    in.strings.clearMarks();
    collecting_ = false;
    return;
  }

  for (Collectable** link = &head_; *link;) {
    Collectable* object = *link;
    if (object->mark) {
      object->mark = 0;
      link = &object->next;
    } else {
      *link = object->next;
      destroy(object);
    }
  }
  objectCount -= static_cast<int32_t>(in.strings.sweep());
  nextFull_ = objectCount + std::max(objectCount, kThreshold);
  nextBytes_ = bytes_ + std::max(bytes_, kMinBytes);
  collecting_ = false;
}

void GarbageCollector::DestroyAll() {
  while (head_) {
    Collectable* object = head_;
    head_ = object->next;
    destroy(object);
  }
  objectCount -= static_cast<int32_t>(interpreter_.strings.freeAll());
}

}  // namespace orv::rt
