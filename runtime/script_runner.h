// Compiling and running whole texts on an interpreter.
#pragma once

#include <string>
#include <string_view>

#include "runtime/interpreter.h"

namespace orv::rt {

// Compiles the text (no byte-order mark) and runs it as the main program when
// the compilation left no error. Errors stay in the error record.
void CompileAndRun(Interpreter& interpreter, const std::u16string& text);
// Compiles without running; writes the token file when a name is given.
void CompileOnly(Interpreter& interpreter, const std::u16string& text, const std::u16string& tokenFileName);

}  // namespace orv::rt
