// The text form of any value (string concatenation, AsStr, messages).
#pragma once

#include <string>

#include "runtime/value.h"

namespace orv::rt {

enum class Quoted { No, Yes };

// Strings quoted in double quotes when asked (no escaping); tables in the
// multi-line table form, with a table that contains itself cut short as "{...}".
StringObject* ToText(Interpreter& interpreter, const Value& value, Quoted quoted = Quoted::No);
// The same text appended to a buffer, without interning anything for tables.
void AppendText(std::u16string& out, const Value& value, Quoted quoted);

}  // namespace orv::rt
