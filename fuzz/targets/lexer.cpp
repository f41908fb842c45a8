// The lexer with includes: any script and include files give tokens up to the end or an error.
#include "compiler/lexer.h"
#include "fuzz/scratch.h"
#include "runtime/interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orv::fuzz::ScriptInput input = orv::fuzz::scriptInput(orv::fuzz::bytesOf(data, size));
  orv::rt::Interpreter interpreter;
  interpreter.localeStore.scriptPath = input.devicePath;
  orv::comp::Lexer lexer(interpreter);
  lexer.start(input.text);
  // The same file may be included any number of times, five deep, so a short input can stand for
  // more tokens than a run can scan; the first 5,000 (more than a 4 KB input holds without includes)
  // show what the lexer does with it.
  for (int tokens = 0; tokens < 5000 && lexer.next() != orv::comp::kTokEnd && interpreter.errorRecord.ok();
       ++tokens) {
  }
  lexer.finish();
  return 0;
}
