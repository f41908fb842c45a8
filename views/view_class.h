// Registering view classes: a prototype table with the base methods and Create.
#pragma once

#include "runtime/native.h"
#include "views/view.h"

namespace orv::views {

// Publishes a fresh prototype table under `name` holding the base methods; returns it.
rt::ScriptTable* RegisterBaseSet(rt::Interpreter& interpreter, const char* name);
// Publishes a fresh prototype table under `name` holding the base methods and
// `create`; returns it so the class can add its own methods.
rt::ScriptTable* RegisterViewClass(rt::Interpreter& interpreter, const char* name, rt::NativeFunction create);

// The Create method of a class: exactly 0 arguments, a new native object under pObject.
template <typename ViewClass>
int CreateNative(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  rt::SetNativeObject(interpreter, interpreter.collector.MakeNative<ViewClass>(interpreter));
  return 0;
}

// `Default(table)`: makes `this` the table's parent and returns the table.
int DefaultMethod(rt::Interpreter& interpreter);

// The view that `this` of a running view method refers to; null when it has none.
View* ThisView(rt::Interpreter& interpreter);

}  // namespace orv::views
