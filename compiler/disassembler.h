// A readable listing of a code buffer, for tests and debugging.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orv::comp {

// One line per instruction: its name, then its operand when it has one
// (`GetGlobal t`, `PushConst "m"`, `Call 3`, `Jump +7`). A str constant is
// quoted, a global's name is not. Bytes outside the set show as `NoOp <byte>`.
std::string disassemble(std::span<const uint8_t> code);

}  // namespace orv::comp
