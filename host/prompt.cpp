// The prompt: an entry runs once its blocks and brackets are closed; an entry
// that is one expression prints its value; errors are reported and forgotten.
#include "host/prompt.h"

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/lexer.h"
#include "host/error_report.h"
#include "host/libraries.h"
#include "host/prompt_input.h"
#include "platform/text/utf.h"
#include "runtime/call_trace.h"
#include "runtime/text_form.h"
#include "runtime/vm.h"

namespace orv::host {
namespace {

constexpr const char* kPrompt = "> ";
constexpr const char* kMorePrompt = ".. ";
constexpr std::string_view kSourceName = "stdin";  // how error messages name an entry

// Whether every `if`, `while`, `for` and `function` of the text has its `end`
// and every bracket is closed. Scanning leaves the error record as it was.
bool complete(rt::Interpreter& interpreter, const std::u16string& text) {
  const rt::ErrorRecord saved = interpreter.errorRecord;
  comp::Lexer lexer(interpreter);
  lexer.start(text);
  int blocks = 0;
  int brackets = 0;
  for (int32_t code = lexer.next(); code != comp::kTokEnd && code != comp::kTokStray; code = lexer.next()) {
    switch (code) {
      case comp::kTokIf:
      case comp::kTokWhile:
      case comp::kTokFor:
      case comp::kTokFunction: ++blocks; break;
      case comp::kTokEndKeyword: --blocks; break;
      case '(':
      case '{':
      case '[': ++brackets; break;
      case ')':
      case '}':
      case ']': --brackets; break;
      default: break;
    }
  }
  lexer.finish();
  interpreter.errorRecord = saved;
  return blocks <= 0 && brackets <= 0;
}

// Compiles the entry as one expression when it is one, else as statements.
// Returns whether it is an expression, whose value the code leaves on the stack.
bool compileEntry(rt::Interpreter& interpreter, const std::u16string& text, std::vector<uint8_t>& code,
                  comp::LineTable& lines) {
  interpreter.compiler->compile(text, code, lines, comp::Mode::ExpressionOnly);
  if (interpreter.errorRecord.ok()) return true;
  interpreter.errorRecord.clear();
  interpreter.compiler->compile(text, code, lines, comp::Mode::Statements);
  return false;
}

void runEntry(rt::Interpreter& interpreter, const std::u16string& text) {
  rt::Value* const base = interpreter.top;
  std::vector<uint8_t> code;
  comp::LineTable lines;
  const bool expression = compileEntry(interpreter, text, code, lines);
  if (interpreter.errorRecord.ok()) {
    rt::run(interpreter, code);
    if (!interpreter.errorRecord.ok()) rt::TraceScriptFrame(interpreter, u"main", lines);
  }
  if (!interpreter.errorRecord.ok()) {
    const std::string message = describeError(interpreter, kSourceName, text);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
    interpreter.errorRecord.clear();
  } else if (expression && interpreter.top > base && !interpreter.top->isNull()) {
    std::u16string value;
    rt::AppendText(value, *interpreter.top, rt::Quoted::Yes);
    std::printf("%s\n", plat::utf16ToUtf8(value).c_str());
  }
  std::fflush(stdout);
  // A run that failed leaves the failing frame's stack behind.
  interpreter.top = base;
  interpreter.frameBase = interpreter.stack;
  interpreter.argCount = 0;
}

}  // namespace

int runPrompt() {
  std::unique_ptr<rt::Interpreter> interpreter = newInterpreter();
  PromptInput input(defaultHistoryFile());
  std::string entry;
  while (std::optional<std::string> line = input.readLine(entry.empty() ? kPrompt : kMorePrompt)) {
    entry += *line;
    entry += '\n';
    const std::u16string text = plat::utf8ToUtf16(entry);
    if (!complete(*interpreter, text)) continue;
    input.remember(entry.substr(0, entry.size() - 1));
    runEntry(*interpreter, text);
    entry.clear();
  }
  // The end of input also ends an unfinished entry, which then reports what it lacks.
  if (!entry.empty()) runEntry(*interpreter, plat::utf8ToUtf16(entry));
  return 0;
}

}  // namespace orv::host
