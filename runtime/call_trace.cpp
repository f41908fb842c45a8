// The call trace: frames are added only on the way out of an error, so a run
// that fails nothing pays nothing for it.
#include "runtime/call_trace.h"

#include "platform/text/utf.h"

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
  const auto known = interpreter.nativeNames.find(native);
  addFrame(record.trace,
           TraceFrame{known != interpreter.nativeNames.end() ? plat::utf8ToUtf16(known->second) : u"native", {}});
}

}  // namespace orv::rt
