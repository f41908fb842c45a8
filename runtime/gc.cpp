// Mark and sweep over the list of registered objects, marking from an explicit stack.
#include "runtime/gc.h"

#include "runtime/collectable.h"
#include "runtime/interpreter.h"

namespace orv::rt {

void GarbageCollector::Register(Collectable* object) {
  object->next = head_;
  head_ = object;
  ++objectCount;
  ++newObjects;
}

void GarbageCollector::MarkObject(Collectable* object) {
  if (object->mark == 1) return;
  object->mark = 1;
  grey_.push_back(object);
}

void GarbageCollector::MarkValue(const Value& value) {
  switch (value.type) {
    case ValueType::Str:
    case ValueType::Func:
    case ValueType::Table:
    case ValueType::Ptr: MarkObject(value.ptr); return;
    default: return;
  }
}

void GarbageCollector::drain() {
  while (!grey_.empty()) {
    Collectable* object = grey_.back();
    grey_.pop_back();
    object->markChildren(*this);
  }
}

void GarbageCollector::Collect() {
  collecting_ = true;
  Interpreter& in = interpreter_;
  MarkObject(in.globals);
  for (ScriptTable* prototype : in.prototypes) MarkObject(prototype);
  MarkObject(in.codeConstants);
  MarkObject(in.localeStore.texts);
  MarkValue(in.parentKey);
  MarkValue(in.defaultKey);
  for (Value* slot = in.stack + 1; slot <= in.top; ++slot) MarkValue(*slot);
  drain();

  for (Collectable** link = &head_; *link;) {
    Collectable* object = *link;
    if (object->mark) {
      object->mark = 0;
      link = &object->next;
    } else {
      *link = object->next;
      object->destroy();
      --objectCount;
    }
  }
  newObjects = 0;
  collecting_ = false;
}

void GarbageCollector::DestroyAll() {
  while (head_) {
    Collectable* object = head_;
    head_ = object->next;
    object->destroy();
    --objectCount;
  }
}

}  // namespace orv::rt
