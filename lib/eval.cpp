// Eval: the value a text denotes — a number, a bool, a table constructor or the text itself.
#include "lib/eval.h"

#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/lexer.h"
#include "lib/core_natives.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/vm.h"

namespace orv::lib::core {
namespace {

// The first token of the text; a text the lexer rejects (an open quote, a
// number out of range) leaves no error and counts as plain text.
comp::Token firstToken(rt::Interpreter& interpreter, std::u16string_view text) {
  const rt::ErrorRecord saved = interpreter.errorRecord;
  comp::Lexer lexer(interpreter);
  lexer.start(text);
  lexer.next();
  comp::Token token = lexer.current();
  lexer.finish();
  if (!interpreter.errorRecord.ok()) {
    interpreter.errorRecord = saved;
    token = comp::Token{comp::kTokStray, {}};
  }
  return token;
}

// Compiles the text as one expression and runs it. A text that does not
// compile gives null and leaves the error record as it was; errors raised by
// running it stay.
int evalConstructor(rt::Interpreter& interpreter, std::u16string_view text) {
  const rt::ErrorRecord saved = interpreter.errorRecord;
  std::vector<uint8_t> code;
  {
    comp::Compiler compiler(interpreter);
    comp::LineTable lines;  // its places count in the evaluated text, which no file holds
    compiler.compile(text, code, lines, comp::Mode::ExpressionOnly);
  }
  if (!interpreter.errorRecord.ok()) {
    interpreter.errorRecord = saved;
    return 0;
  }
  rt::Value* const base = interpreter.top;
  rt::StressCollect(interpreter);
  const int status = rt::run(interpreter, code);
  rt::Value result;
  if (interpreter.top > base) result = *interpreter.top;
  interpreter.top = base;
  if (status == -1 || !interpreter.errorRecord.ok()) return 0;
  return rt::PushValue(interpreter, result);
}

}  // namespace

// The string's own units serve as the scanned text: they end in a NUL, and
// nothing can collect the string before scanning and compiling are done.
int evalText(rt::Interpreter& interpreter, rt::StringObject* source) {
  const std::u16string_view text = source->view();
  const comp::Token token = firstToken(interpreter, text);
  switch (token.code) {
    case comp::kTokNumber:
    case comp::kTokBool:
      return rt::PushValue(interpreter, token.value);
    case u'{':
      return evalConstructor(interpreter, text);
    default:
      return rt::PushValue(interpreter, rt::makeStr(source));
  }
}

int Eval(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  return evalText(interpreter, rt::ArgText(interpreter, 1));
}

}  // namespace orv::lib::core
