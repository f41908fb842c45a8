// The compiler without running: any script and include files compile to code ending in End, or to an error.
#include <cstdlib>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/opcodes.h"
#include "fuzz/scratch.h"
#include "lib/core_functions.h"
#include "runtime/interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orv::fuzz::ScriptInput input = orv::fuzz::scriptInput(orv::fuzz::bytesOf(data, size));
  orv::rt::Interpreter interpreter(&orv::lib::registerCoreFunctions);
  interpreter.localeStore.scriptPath = input.devicePath;
  std::vector<uint8_t> code;
  orv::comp::LineTable lines;
  interpreter.compiler->compile(input.text, code, lines, orv::comp::Mode::Statements);
  if (interpreter.errorRecord.ok() && (code.empty() || code.back() != static_cast<uint8_t>(orv::comp::Op::End)))
    std::abort();
  return 0;
}
