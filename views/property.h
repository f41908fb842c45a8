// Reading view properties: members through the parent chain, computed when
// they are functions, converted by the value-form rules of views.
#pragma once

#include <optional>
#include <string>

#include "runtime/interpreter.h"

namespace orv::views {

// The member through the parent chain, or the result of calling it (this = the table) when it is a function.
rt::Value Property(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name);
// A num, truncated toward zero; none for any other value.
std::optional<int> NumberProperty(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name);
// Only the bool kind counts.
std::optional<bool> BoolProperty(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name);
// The text form; an absent member reads as "null".
std::u16string TextProperty(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name);
// A table member (through the parent chain, never called), or null.
rt::ScriptTable* TableMember(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name);
// NumberToInt: truncation toward zero, 0 for values outside the 32-bit range.
int NumberToInt(double number);
// Stores a num in the table itself (never in a parent).
void SetNumber(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name, double value);

}  // namespace orv::views
