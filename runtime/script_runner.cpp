// Compiling a whole text and running its main program.
#include "runtime/script_runner.h"

#include <new>
#include <vector>

#include "compiler/compiler.h"
#include "runtime/call_trace.h"
#include "runtime/vm.h"

namespace orv::rt {

void CompileAndRun(Interpreter& interpreter, const std::u16string& text) {
  std::vector<uint8_t> code;
  comp::LineTable lines;
  // Running out of memory while compiling becomes an ordinary entry in the error record, which the
  // check below then sees, so nothing runs. Other exceptions pass on to the caller.
  try {
    interpreter.compiler->compile(text, code, lines, comp::Mode::Statements);
  } catch (const std::bad_alloc&) {
    ReportError(interpreter, ErrorCode::errOutOfMemory);
  }
  if (!interpreter.errorRecord.ok()) return;
  run(interpreter, code);
  // The main program's frame joins the trace only after a failed run; a compile error has already
  // returned above.
  if (!interpreter.errorRecord.ok()) TraceScriptFrame(interpreter, u"main", lines);
}

void CompileOnly(Interpreter& interpreter, const std::u16string& text, const std::u16string& tokenFileName) {
  std::vector<uint8_t> code;
  comp::LineTable lines;
  interpreter.compiler->compile(text, code, lines, comp::Mode::Statements,
                                tokenFileName.empty() ? nullptr : &tokenFileName);
}

}  // namespace orv::rt
