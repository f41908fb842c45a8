// The one list of libraries every script interpreter gets, in their fixed order.
#pragma once

#include <memory>

#include "runtime/interpreter.h"

namespace orv::host {

void RegisterLibraries(rt::Interpreter& interpreter);
// A fresh interpreter with the core functions and every library registered.
std::unique_ptr<rt::Interpreter> newInterpreter();

}  // namespace orv::host
