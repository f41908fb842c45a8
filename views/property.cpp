// View properties read afresh at every use.
#include "views/property.h"

#include <cmath>

#include "runtime/native.h"
#include "runtime/text_form.h"

namespace orv::views {

// Reads script members for the views and converts them strictly. The typed readers go through
// Property, which may run a script getter on each call, so two reads can differ and callers should
// keep a value they need twice. A value of the wrong kind gives an empty optional, which lets the
// caller choose the default.
rt::Value Property(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name) {
  rt::Value value;
  if (table) rt::GetProperty(table, value, interpreter, name);
  return value;
}

int NumberToInt(double number) {
  const double whole = std::trunc(number);
  // Truncating first lets 2147483647.9 through as 2147483647, while 2147483648 gives 0. NaN fails
  // both comparisons and also gives 0; -2.7 gives -2.
  return whole >= -2147483648.0 && whole <= 2147483647.0 ? static_cast<int>(whole) : 0;
}

std::optional<int> NumberProperty(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name) {
  const rt::Value value = Property(interpreter, table, name);
  if (!value.isNum()) return std::nullopt;
  return NumberToInt(value.num);
}

std::optional<bool> BoolProperty(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name) {
  const rt::Value value = Property(interpreter, table, name);
  // A number such as 1 is not taken as true; it counts as missing.
  if (value.type != rt::ValueType::Bool) return std::nullopt;
  return value.boolean != 0;
}

std::u16string TextProperty(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name) {
  std::u16string text;
  rt::AppendText(text, Property(interpreter, table, name), rt::Quoted::No);
  return text;
}

rt::ScriptTable* TableMember(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name) {
  if (!table) return nullptr;
  // FindMember does not call the member, so a function here yields null instead of its result.
  const rt::Value value = rt::FindMember(interpreter, table, name);
  return value.isTable() ? value.table : nullptr;
}

void SetNumber(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name, double value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(interpreter, name)), rt::makeNum(value));
}

}  // namespace orv::views
