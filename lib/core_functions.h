// The core functions every interpreter has from birth, and the string methods.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib {

// Registers AsStr … ValType as globals and Len … Split into __String.
void registerCoreFunctions(rt::Interpreter& interpreter);

}  // namespace orv::lib
