// Roots for native code: a value that native code holds across a call into
// script stays reachable for the collector for the lifetime of its Root.
#pragma once

#include "runtime/interpreter.h"

namespace orv::rt {

// Roots form a stack through the interpreter (one script thread, scoped
// lifetimes), so a Root lives on the C++ stack only: never in a container or
// a heap object. The value may be replaced while the root lives.
class Root {
 public:
  explicit Root(Interpreter& interpreter, const Value& value = {})
      : interpreter_(interpreter), value_(value), below_(interpreter.roots) {
    interpreter.roots = this;
  }
  ~Root() { interpreter_.roots = below_; }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  Root& operator=(const Value& value) {
    value_ = value;
    return *this;
  }
  const Value& operator*() const { return value_; }
  const Value* operator->() const { return &value_; }

  // Marks every live root of the interpreter.
  static void MarkAll(const Interpreter& interpreter, GarbageCollector& collector) {
    for (const Root* root = interpreter.roots; root; root = root->below_) collector.MarkValue(root->value_);
  }

 private:
  Interpreter& interpreter_;
  Value value_;
  const Root* below_;
};

// The name Root had while it kept its value on the value stack.
using StackRoot = Root;

}  // namespace orv::rt
