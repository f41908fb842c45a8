// The native-function interface: publishing, argument access, results and
// calls from native code back into script functions.
#pragma once

#include <span>
#include <string_view>

#include "runtime/interpreter.h"
#include "runtime/root.h"

namespace orv::rt {

void RegisterFunction(Interpreter& interpreter, const char* name, NativeFunction native);

// A library's natives as a table, registered in its order.
struct NativeEntry {
  const char* name;
  NativeFunction native;
};
void RegisterFunctions(Interpreter& interpreter, std::span<const NativeEntry> functions);
void RegisterMethods(Interpreter& interpreter, ScriptTable* table, std::span<const NativeEntry> methods);
void RegisterMethod(Interpreter& interpreter, ScriptTable* table, const char* name, NativeFunction native);
void RegisterGlobal(Interpreter& interpreter, const char* name, ScriptTable* table);
void SetGlobal(Interpreter& interpreter, const char* name, const Value& value);

// Reports errFewArguments (given < min) or errManyArguments; false.
bool WrongArgCount(Interpreter& interpreter, int given, int min);

// Pops the callee, `this` and the arguments (always), then checks that
// min ≤ arguments ≤ max (max −1: max = min), reporting errFewArguments or
// errManyArguments otherwise. Every native starts with it, so it is inline.
inline bool CheckArgs(Interpreter& interpreter, int min, int max) {
  const int given = interpreter.argCount - 1;
  interpreter.top -= interpreter.argCount + 1;
  if (max == -1) max = min;
  return (given >= min && given <= max) || WrongArgCount(interpreter, given, min);
}

// After CheckArgs: argument 0 is `this`, 1… the caller's arguments.
inline const Value& Arg(const Interpreter& interpreter, int index) { return interpreter.top[2 + index]; }
inline int ArgsGiven(const Interpreter& interpreter) { return interpreter.argCount - 1; }
double NumberExpected(Interpreter& interpreter);  // reports errNumberExpected; 0
inline double ArgNumber(Interpreter& interpreter, int index) {  // errNumberExpected, 0 otherwise
  const Value& v = Arg(interpreter, index);
  return v.isNum() ? v.num : NumberExpected(interpreter);
}
bool ArgBool(Interpreter& interpreter, int index);      // errBoolExpected, false otherwise
void ArgTable(Interpreter& interpreter, Value& out, int index);  // errTableExpected (copies anyway)
StringObject* ArgText(Interpreter& interpreter, int index);    // the argument's text form

// A result: push one value and return 1.
inline int PushValue(Interpreter& interpreter, const Value& value) {
  interpreter.push(value);
  return 1;
}
int PushString(Interpreter& interpreter, std::u16string_view text);
// The same for a name in UTF-8; an ASCII one is widened without a heap allocation.
int PushName(Interpreter& interpreter, std::string_view name);

// Native objects of instances live under "pObject" of `this`.
void SetNativeObject(Interpreter& interpreter, Collectable* object);
Collectable* GetNativeObject(Interpreter& interpreter);

// Calls a function value with `this` and up to five arguments; the result goes
// to `out`. Returns the callee's status (−1 when Die ended a script function).
int CallValue(Interpreter& interpreter, const Value& self, const Value& function, Value& out,
              std::initializer_list<Value> args = {});
// Calls table.name with `this` = the table; errFunctionCallToNonFunction when
// the member is not a function (out untouched).
void InvokeMethod(ScriptTable* table, Interpreter& interpreter, const char* name, Value& out,
                  std::initializer_list<Value> args = {});
// A plain member, or the result of calling it when it is a function.
void GetProperty(ScriptTable* table, Value& out, Interpreter& interpreter, const char* name);

}  // namespace orv::rt
