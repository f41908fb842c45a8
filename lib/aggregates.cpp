// The table aggregates: Sum, Count and Lookup.
#include "lib/core_natives.h"
#include "lib/text_case.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "runtime/text_form.h"

namespace orv::lib::core {
namespace {

// The table argument, or null with errTableExpected reported.
rt::ScriptTable* tableArg(rt::Interpreter& interpreter, int index) {
  rt::Value table;
  rt::ArgTable(interpreter, table, index);
  return table.isTable() ? table.table : nullptr;
}

}  // namespace

// Only numbers add up; values of other kinds count as 0.
int Sum(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const rt::ScriptTable* table = tableArg(interpreter, 1);
  if (!table) return 0;
  double sum = 0;
  rt::BucketIterator entries(table);
  while (const rt::TableEntry* entry = entries.Next()) {
    if (entry->value.isNum()) sum += entry->value.num;
  }
  return rt::PushValue(interpreter, rt::makeNum(sum));
}

int Count(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  const rt::ScriptTable* table = tableArg(interpreter, 1);
  if (!table) return 0;
  return rt::PushValue(interpreter, rt::makeNum(static_cast<double>(rt::CountEntries(table))));
}

// The position in bucket order of the first value whose text matches, ignoring
// case. The two buffers are reused from entry to entry.
int Lookup(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  const rt::ScriptTable* table = tableArg(interpreter, 1);
  if (!table) return 0;
  const std::u16string wanted = toLowerText(rt::ArgText(interpreter, 2)->view());
  double position = 0;
  std::u16string text;
  std::u16string lowered;
  rt::BucketIterator entries(table);
  while (const rt::TableEntry* entry = entries.Next()) {
    std::u16string_view value;
    if (entry->value.isStr()) {
      value = entry->value.str->view();
    } else {
      text.clear();
      rt::AppendText(text, entry->value, rt::Quoted::No);
      value = text;
    }
    lowered.clear();
    appendLowerText(lowered, value);
    if (lowered == wanted) return rt::PushValue(interpreter, rt::makeNum(position));
    ++position;
  }
  return 0;
}

}  // namespace orv::lib::core
