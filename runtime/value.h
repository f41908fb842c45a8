// The tagged 16-byte value that every script computation works on.
#pragma once

#include <cstdint>
#include <cstring>

namespace orv::rt {

class Collectable;
class StringObject;
class ScriptFunction;
class ScriptTable;
class Interpreter;

// A host function: reads its arguments from the interpreter's stack and returns
// non-zero when it pushed exactly one result (0: the caller pushes null).
using NativeFunction = int (*)(Interpreter&);

enum class ValueType : uint8_t { Null = 0, Bool, Num, Str, FuncBin, Func, Table, Binary, Ptr };

// Kind byte at offset 0, payload at offset 8; the same image is embedded in code.
struct Value {
  ValueType type = ValueType::Null;
  uint8_t spare[7] = {};  // copied along; a running for-in loop keeps its cursor here
  union {
    double num;
    int32_t boolean;
    StringObject* str;
    NativeFunction native;
    ScriptFunction* func;
    ScriptTable* table;
    void* binary;
    Collectable* ptr;
    uint64_t bits = 0;
  };

  bool isNull() const { return type == ValueType::Null; }
  bool isNum() const { return type == ValueType::Num; }
  bool isStr() const { return type == ValueType::Str; }
  bool isTable() const { return type == ValueType::Table; }
  bool isCallable() const { return type == ValueType::FuncBin || type == ValueType::Func; }
  // Only a bool with a non-zero payload counts as true.
  bool isTrue() const { return type == ValueType::Bool && boolean != 0; }
};
static_assert(sizeof(Value) == 16, "the value image is part of the code format");

inline Value makeNull() { return Value{}; }
inline Value makeBool(bool b) {
  Value v;
  v.type = ValueType::Bool;
  v.boolean = b ? 1 : 0;
  return v;
}
inline Value makeNum(double d) {
  Value v;
  v.type = ValueType::Num;
  v.num = d;
  return v;
}
inline Value makeStr(StringObject* s) {
  Value v;
  v.type = ValueType::Str;
  v.str = s;
  return v;
}
inline Value makeTable(ScriptTable* t) {
  Value v;
  v.type = ValueType::Table;
  v.table = t;
  return v;
}
inline Value makeFunc(ScriptFunction* f) {
  Value v;
  v.type = ValueType::Func;
  v.func = f;
  return v;
}
inline Value makeNative(NativeFunction f) {
  Value v;
  v.type = ValueType::FuncBin;
  v.native = f;
  return v;
}
inline Value makeBinary(void* p) {
  Value v;
  v.type = ValueType::Binary;
  v.binary = p;
  return v;
}
inline Value makePtr(Collectable* c) {
  Value v;
  v.type = ValueType::Ptr;
  v.ptr = c;
  return v;
}

// The names that ValType gives each kind.
const char* kindName(ValueType type);

}  // namespace orv::rt
