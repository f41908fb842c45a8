// Gathering the call trace of a run-time error while the runs unwind.
#pragma once

#include <string_view>

#include "compiler/line_table.h"
#include "runtime/interpreter.h"

namespace orv::rt {

// After a run of script code ended with an error pending: adds the frame of
// that code, named `name`, at the place of the instruction the run stopped on.
void TraceScriptFrame(Interpreter& interpreter, std::u16string_view name, const comp::LineTable& lines);
// After a native function returned with an error pending: adds its frame.
void TraceNativeFrame(Interpreter& interpreter, NativeFunction native);

}  // namespace orv::rt
