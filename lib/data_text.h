// Reading a stored table as data: literals and nested tables only, nothing compiled or run.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/value.h"

namespace orv::rt {
class Interpreter;
}

namespace orv::lib {

// The table that `text` denotes when it starts with `{` and consists only of
// literals (numbers with an optional sign, strings, true, false, null), nested
// tables and keys (`name =`, `literal =`, `(literal) =`), read with an
// explicit stack at any depth and size. Any other table text (calls, names,
// operators, an unclosed table, text after the end) gives null; none when the
// text does not start with `{`.
std::optional<rt::Value> ReadDataTable(rt::Interpreter& interpreter, std::u16string_view text);

}  // namespace orv::lib
