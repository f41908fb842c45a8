// The virtual machine that executes compiled code on the interpreter's stack.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/interpreter.h"

namespace orv::rt {

// Runs code until End, Return or an error. Returns −1 when Die ended the run;
// other results carry no meaning.
int run(Interpreter& interpreter, std::span<const uint8_t> code);

// Calls the function value at depth n with its n values (`this` and the
// arguments) above it; afterwards the result stands in the callee slot, which
// is the top. A callee of any other kind is left alone. Whatever happened in
// the callee, the caller's frame is intact afterwards.
int CallFunction(Interpreter& interpreter, int n);

}  // namespace orv::rt
