// The call trace: frames are added only on the way out of an error, so a run
// that fails nothing pays nothing for it.
#include "runtime/call_trace.h"

#include <vector>

#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv::rt {
namespace {

bool tracing(const ErrorRecord& record) { return !record.ok() && record.code != ErrorCode::errDie; }

void addFrame(CallTrace& trace, TraceFrame frame) {
  if (trace.frames.size() < CallTrace::kMaxFrames) {
    trace.frames.push_back(std::move(frame));
  } else {
    ++trace.omitted;
  }
}

// The name under which the globals hold a native function, or a global table
// (a class or a prototype) holds it as a method; looked for only when an
// error is traced, so registering costs nothing.
std::u16string nativeName(const Interpreter& interpreter, NativeFunction native) {
  const auto holds = [native](const TableEntry* entry) {
    return entry->value.type == ValueType::FuncBin && entry->value.native == native && entry->key.isStr();
  };
  std::vector<const ScriptTable*> classes;
  BucketIterator globals(interpreter.globals);
  while (const TableEntry* entry = globals.Next()) {
    if (holds(entry)) return std::u16string(entry->key.str->view());
    if (entry->value.isTable()) classes.push_back(entry->value.table);
  }
  for (const ScriptTable* table : classes) {
    BucketIterator members(table);
    while (const TableEntry* entry = members.Next()) {
      if (holds(entry)) return std::u16string(entry->key.str->view());
    }
  }
  return u"native";
}

}  // namespace

void TraceScriptFrame(Interpreter& interpreter, std::u16string_view name, const comp::LineTable& lines) {
  ErrorRecord& record = interpreter.errorRecord;
  CallTrace& trace = record.trace;
  const int32_t offset = trace.pendingOffset;
  trace.pendingOffset = -1;
  // A run entered with the error already pending stopped before its first instruction.
  if (!tracing(record) || offset < 0) return;
  addFrame(trace, TraceFrame{std::u16string(name), lines.find(static_cast<uint32_t>(offset))});
}

void TraceNativeFrame(Interpreter& interpreter, NativeFunction native) {
  ErrorRecord& record = interpreter.errorRecord;
  record.trace.pendingOffset = -1;  // a run the native started itself has nobody to name it
  if (!tracing(record)) return;
  addFrame(record.trace, TraceFrame{nativeName(interpreter, native), {}, true});
}

}  // namespace orv::rt
