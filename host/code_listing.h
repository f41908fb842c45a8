// `orvane --list`: the compiled code of a script, with its source lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/line_table.h"
#include "runtime/interpreter.h"

namespace orv::host {

// The listing of a compiled main program and of every function its
// compilation made, in the order they were defined. `text` is the compiled
// text, `scriptName` how messages name it.
std::string listProgram(rt::Interpreter& interpreter, const std::vector<uint8_t>& code,
                        const comp::LineTable& lines, std::u16string_view text, std::string_view scriptName);

}  // namespace orv::host
