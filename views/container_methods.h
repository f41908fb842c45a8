// The script methods of the containers that arrange all their children: AddView and RemoveView.
#pragma once

#include "runtime/native.h"

namespace orv::views {

// Publishes a view class whose prototype is the base set, `create`, AddView and RemoveView.
rt::ScriptTable* RegisterArrangedClass(rt::Interpreter& interpreter, const char* name,
                                       rt::NativeFunction create);

template <rt::NativeFunction create>
rt::ScriptTable* withChildMethods(rt::Interpreter& interpreter, const char* name) {
  return RegisterArrangedClass(interpreter, name, create);
}

}  // namespace orv::views
