// Readable listings of code buffers, for tests, debugging and `--list`.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "compiler/line_table.h"

namespace orv::comp {

// One line per instruction: its name, then its operand when it has one
// (`GetGlobal t`, `PushConst "m"`, `Call 3`, `Jump +7`). A str constant is
// quoted, a global's name is not. Bytes outside the set show as `NoOp <byte>`.
std::string disassemble(std::span<const uint8_t> code);

// The comment that heads the instructions of a source line: its number and text.
using SourceLineText = std::function<std::string(const SourcePlace&)>;

// The same instructions with their offsets and a jump's target, each run of
// instructions from one source line headed by that line's comment:
//   ; 3    return a + b
//       0  GetLocal 1
//      17  Jump +7 -> 45
std::string listCode(std::span<const uint8_t> code, const LineTable& lines, const SourceLineText& lineComment);

}  // namespace orv::comp
