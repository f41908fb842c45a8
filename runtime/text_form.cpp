// The text form of values: numbers, quoted strings and the multi-line table form.
#include "runtime/text_form.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "runtime/interpreter.h"
#include "runtime/number_text.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::rt {
namespace {

// Builds the UTF-16 text of a value by appending to one buffer that a recursive writer passes
// down. Tables recurse into their keys and values in bucket order, sharing a stack of the tables
// still open. AppendText leaves the result in the caller's buffer, while ToText interns it and
// takes shortcuts for plain strings and numbers.
void appendAscii(std::u16string& out, const char* text) {
  while (*text) out.push_back(static_cast<unsigned char>(*text++));
}

// Tables nested deeper than this print as "{...}", so the native stack holds out.
constexpr size_t kMaxTableDepth = 1000;

// `open` holds the tables being printed, so a table that contains itself ends.
void appendValue(std::u16string& out, const Value& value, Quoted quoted, std::vector<const ScriptTable*>& open) {
  switch (value.type) {
    case ValueType::Null: appendAscii(out, "null"); return;
    case ValueType::Bool: appendAscii(out, value.boolean ? "true" : "false"); return;
    case ValueType::Num: out.append(NumberText(value.num).view()); return;
    case ValueType::Str:
      if (quoted == Quoted::Yes) out.push_back(u'"');
      out.append(value.str->view());
      if (quoted == Quoted::Yes) out.push_back(u'"');
      return;
    case ValueType::FuncBin: appendAscii(out, "[funcBin]"); return;
    case ValueType::Func: appendAscii(out, "[func]"); return;
    case ValueType::Binary: appendAscii(out, "[binary]"); return;
    case ValueType::Ptr: {
      char buffer[32];
      // Sixteen hex digits and the terminator are the most a 64-bit address needs, so 32 bytes
      // suffice.
      std::snprintf(buffer, sizeof buffer, "%" PRIXPTR, reinterpret_cast<uintptr_t>(value.ptr));
      appendAscii(out, buffer);
      return;
    }
    case ValueType::Table: break;
  }
  const ScriptTable* table = value.table;
  // Testing the depth first also keeps the linear search to fewer than 1000 tables.
  if (open.size() >= kMaxTableDepth || std::find(open.begin(), open.end(), table) != open.end()) {
    appendAscii(out, "{...}");
    return;
  }
  open.push_back(table);
  out.push_back(u'{');
  BucketIterator it(table);
  bool first = true;
  // The entry lives in this call's own iterator, so it outlasts the nested calls below.
  while (const TableEntry* e = it.Next()) {
    // The separator goes before each entry but the first: keys 0 and 1 holding 5 and "a" give {, 0
    // = 5, a comma, a blank line, 1 = "a", then the closing brace.
    appendAscii(out, first ? "\n" : ", \n\n");
    first = false;
    appendValue(out, e->key, Quoted::Yes, open);
    appendAscii(out, " = ");
    appendValue(out, e->value, Quoted::Yes, open);
  }
  appendAscii(out, "\n} \n");
  // Once closed, a table met again beside this one prints in full.
  open.pop_back();
}

}  // namespace

void AppendText(std::u16string& out, const Value& value, Quoted quoted) {
  std::vector<const ScriptTable*> open;
  appendValue(out, value, quoted, open);
}

StringObject* ToText(Interpreter& interpreter, const Value& value, Quoted quoted) {
  // An unquoted string is its own text, so the same object comes back.
  if (value.type == ValueType::Str && quoted == Quoted::No) return value.str;
  if (value.type == ValueType::Num) return Intern(interpreter, NumberText(value.num).view());
  std::u16string text;
  AppendText(text, value, quoted);
  return Intern(interpreter, text);
}

}  // namespace orv::rt
