// The single-pass compiler: parses script text and emits code as it goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/lexer.h"

namespace orv::rt {
class Interpreter;
class ScriptFunction;
}  // namespace orv::rt

namespace orv::comp {

enum class Mode { Statements, ExpressionOnly };

class Compiler {
 public:
  explicit Compiler(rt::Interpreter& interpreter);
  ~Compiler();

  // Compiles `text` (followed by a NUL, no byte-order mark) into `code`, which
  // ends with End. Errors go to the interpreter's error record; the caller runs
  // the code only when none is pending. Functions defined by the text live on,
  // kept by __CodeConstants; top-level names stay declared even on failure.
  void compile(std::u16string_view text, std::vector<uint8_t>& code, Mode mode,
               const std::u16string* tokenFileName = nullptr);

  // --- the parser's own state and routines follow (private to the compiler) ---
 private:
  rt::Interpreter& interpreter_;
  Lexer lexer_;
  std::vector<uint8_t>* code_ = nullptr;
  rt::ScriptFunction* function_ = nullptr;  // none at the top level
};

}  // namespace orv::comp
