// The native-function interface: publishing, arguments, results and calls back
// into script functions.
#include "runtime/native.h"

#include <algorithm>
#include <iterator>

#include "runtime/text_form.h"
#include "runtime/vm.h"

namespace orv::rt {
namespace {

// The interned str of a name. The runtime's names are ASCII, which is widened on
// the stack; anything else goes through the UTF-8 conversion.
Value nameKey(Interpreter& interpreter, std::string_view name) {
  char16_t units[64];
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  // Widening unit by unit is right only for ASCII: the UTF-8 form of é is the two bytes C3 A9,
  // which would become two units instead of one. Names over 64 characters do not fit the buffer.
  if (name.size() > std::size(units) || !std::all_of(name.begin(), name.end(), ascii)) {
    return makeStr(InternUtf8(interpreter, name));
  }
  std::copy(name.begin(), name.end(), units);
  return makeStr(Intern(interpreter, std::u16string_view(units, name.size())));
}

}  // namespace

void RegisterFunction(Interpreter& interpreter, const char* name, NativeFunction native) {
  TableSet(interpreter.globals, nameKey(interpreter, name), makeNative(native));
}

void RegisterMethod(Interpreter& interpreter, ScriptTable* table, const char* name, NativeFunction native) {
  TableSet(table, nameKey(interpreter, name), makeNative(native));
}

void RegisterFunctions(Interpreter& interpreter, std::span<const NativeEntry> functions) {
  for (const NativeEntry& entry : functions) RegisterFunction(interpreter, entry.name, entry.native);
}

void RegisterMethods(Interpreter& interpreter, ScriptTable* table, std::span<const NativeEntry> methods) {
  for (const NativeEntry& entry : methods) RegisterMethod(interpreter, table, entry.name, entry.native);
}

void RegisterGlobal(Interpreter& interpreter, const char* name, ScriptTable* table) {
  TableSet(interpreter.globals, nameKey(interpreter, name), makeTable(table));
}

void SetGlobal(Interpreter& interpreter, const char* name, const Value& value) {
  TableSet(interpreter.globals, nameKey(interpreter, name), value);
}

// To be called only once the count is known to be wrong, since whatever is not below min is
// reported as too many: with min 2, one argument gives errFewArguments and four give
// errManyArguments. The false result can be returned straight on by the caller.
bool WrongArgCount(Interpreter& interpreter, int given, int min) {
  ReportError(interpreter, given < min ? ErrorCode::errFewArguments : ErrorCode::errManyArguments);
  return false;
}

// The 0 is a placeholder; only the pending error tells it from a real number.
double NumberExpected(Interpreter& interpreter) {
  ReportError(interpreter, ErrorCode::errNumberExpected);
  return 0;
}

// Nothing is converted, so a num or null is an error. The false returned then looks like a real
// false except in the error record.
bool ArgBool(Interpreter& interpreter, int index) {
  const Value& v = Arg(interpreter, index);
  if (v.type == ValueType::Bool) return v.boolean != 0;
  ReportError(interpreter, ErrorCode::errBoolExpected);
  return false;
}

// The argument is copied to out even when it has the wrong type, so the error record must be
// checked before out.table is used.
void ArgTable(Interpreter& interpreter, Value& out, int index) {
  out = Arg(interpreter, index);
  if (!out.isTable()) ReportError(interpreter, ErrorCode::errTableExpected);
}

StringObject* ArgText(Interpreter& interpreter, int index) { return ToText(interpreter, Arg(interpreter, index)); }

int PushString(Interpreter& interpreter, std::u16string_view text) {
  return PushValue(interpreter, makeStr(Intern(interpreter, text)));
}

int PushName(Interpreter& interpreter, std::string_view name) { return PushValue(interpreter, nameKey(interpreter, name)); }

void SetNativeObject(Interpreter& interpreter, Collectable* object) {
  const Value& self = Arg(interpreter, 0);
  // When self is not a table the object stays unattached and no error is reported.
  if (self.isTable()) TableSet(self.table, nameKey(interpreter, "pObject"), makePtr(object));
}

Collectable* GetNativeObject(Interpreter& interpreter) {
  const Value& self = Arg(interpreter, 0);
  if (!self.isTable()) return nullptr;
  Value object = FindMember(interpreter, self.table, nameKey(interpreter, "pObject"));
  // Null covers a self that is no table as well as a pObject that is absent or not a pointer. The
  // object's class is not checked here.
  return object.type == ValueType::Ptr ? object.ptr : nullptr;
}

int CallValue(Interpreter& interpreter, const Value& selfArg, const Value& functionArg, Value& out,
              std::initializer_list<Value> args) {
  const Value self = selfArg;  // the arguments may lie in the slots about to be pushed over
  const Value function = functionArg;
  // Reset only after both copies, because out may be the very Value that selfArg or functionArg
  // refers to. The early returns below thus leave null in it.
  out = Value{};
  if (!function.isCallable()) {
    ReportError(interpreter, ErrorCode::errFunctionCallToNonFunction);
    return 0;
  }
  // Self counts as an argument and the function takes a slot beneath it: two args give a count of
  // 3 and need room for 4 values.
  const int count = 1 + static_cast<int>(args.size());
  if (!interpreter.hasRoom(count + 1)) return 0;
  *++interpreter.top = function;
  *++interpreter.top = self;
  for (const Value& arg : args) *++interpreter.top = arg;
  // Collects only now that the function, self and the arguments are on the stack, where the
  // collector marks them; before the pushes they could be freed.
  StressCollect(interpreter);
  const int status = CallFunction(interpreter, count);
  // Popped whatever the status is, so CallFunction has to leave one value on top after a failure
  // too.
  out = *interpreter.top--;
  return status;
}

void InvokeMethod(ScriptTable* table, Interpreter& interpreter, const char* name, Value& out,
                  std::initializer_list<Value> args) {
  Value member = FindMember(interpreter, table, nameKey(interpreter, name));
  // On this path out keeps its old value, whereas CallValue resets it before its own checks.
  if (!member.isCallable()) {
    ReportError(interpreter, ErrorCode::errFunctionCallToNonFunction);
    return;
  }
  CallValue(interpreter, makeTable(table), member, out, args);
}

// A getter is called as InvokeMethod would call it, without looking it up twice.
void GetProperty(ScriptTable* table, Value& out, Interpreter& interpreter, const char* name) {
  Value member = FindMember(interpreter, table, nameKey(interpreter, name));
  // A callable member is always run, with the table as self and no further arguments, so a
  // property cannot yield a function stored directly in it.
  if (member.isCallable()) {
    CallValue(interpreter, makeTable(table), member, out);
  } else {
    out = member;
  }
}

}  // namespace orv::rt
