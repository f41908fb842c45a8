// Compiling a whole text and running its main program.
#include "runtime/script_runner.h"

#include <vector>

#include "compiler/compiler.h"
#include "runtime/vm.h"

namespace orv::rt {

void CompileAndRun(Interpreter& interpreter, const std::u16string& text) {
  std::vector<uint8_t> code;
  interpreter.compiler->compile(text, code, comp::Mode::Statements);
  if (interpreter.errorRecord.ok()) run(interpreter, code.data());
}

void CompileOnly(Interpreter& interpreter, const std::u16string& text, const std::u16string& tokenFileName) {
  std::vector<uint8_t> code;
  interpreter.compiler->compile(text, code, comp::Mode::Statements,
                                tokenFileName.empty() ? nullptr : &tokenFileName);
}

}  // namespace orv::rt
