// The natives behind the core functions, shared by their registration.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib::core {

// Conversion and control (core_functions.cpp).
int AsStr(rt::Interpreter& interpreter);
int Char(rt::Interpreter& interpreter);
int MsgBox(rt::Interpreter& interpreter);
int Not(rt::Interpreter& interpreter);
int Die(rt::Interpreter& interpreter);
int MkDir(rt::Interpreter& interpreter);
int ValType(rt::Interpreter& interpreter);

// Arithmetic (math_functions.cpp).
int Sin(rt::Interpreter& interpreter);
int Max(rt::Interpreter& interpreter);
int Min(rt::Interpreter& interpreter);
int Abs(rt::Interpreter& interpreter);
int Int(rt::Interpreter& interpreter);
int Mod(rt::Interpreter& interpreter);

// Table aggregates (aggregates.cpp).
int Sum(rt::Interpreter& interpreter);
int Count(rt::Interpreter& interpreter);
int Lookup(rt::Interpreter& interpreter);

// eval.cpp
int Eval(rt::Interpreter& interpreter);

// Len … Split into __String (string_methods.cpp).
void registerStringMethods(rt::Interpreter& interpreter);

}  // namespace orv::lib::core
