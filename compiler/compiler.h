// The single-pass compiler: parses script text and emits code as it goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/emitter.h"
#include "compiler/lexer.h"
#include "runtime/value.h"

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
  // ends with End, and its instructions' places into `lines`. Errors go to the interpreter's error record; the caller runs
  // the code only when none is pending. Functions defined by the text live on,
  // kept by __CodeConstants; top-level names stay declared even on failure.
  void compile(std::u16string_view text, std::vector<uint8_t>& code, LineTable& lines, Mode mode,
               const std::u16string* tokenFileName = nullptr);

  // --- the parser's own state and routines follow (private to the compiler) ---
 private:
  // A resolved variable: a local slot of the current function, or a global.
  struct Variable {
    rt::Value name;  // a str
    std::optional<uint16_t> slot;
  };
  enum class Declaration { Var, ForVariable };
  enum class Chain { Expression, Statement };
  // How a function definition was reached: `function name` as a statement, an
  // anonymous literal in an expression, or a named entry of a table constructor.
  enum class Definition { Statement, Literal, TableEntry };

  // Keeps the parser's recursion bounded on absurdly nested text: every level of
  // nesting passes through unary() or statement().
  static constexpr int kMaxNesting = 250;
  struct NestingGuard {
    explicit NestingGuard(Compiler& owner) : compiler(owner) { ++owner.nesting_; }
    ~NestingGuard() { --compiler.nesting_; }
    Compiler& compiler;
  };
  // Reports errStackOverflow when the nesting is beyond the limit.
  bool tooDeep();

  bool ok() const;
  int32_t token() const { return lexer_.code(); }
  // The current token's place, which the instructions emitted next take.
  SourcePlace here() const { return lexer_.current().place; }
  void placeAt(const SourcePlace& place) { emitter_.setPlace(place); }
  // PushConst of a value that __CodeConstants must keep alive.
  void emitKept(const rt::Value& value);

  // compiler.cpp: names and declarations
  std::optional<Variable> resolve(const rt::Value& name);
  std::optional<Variable> declare(Declaration kind);
  std::optional<uint16_t> localSlot(const rt::Value& name) const;
  // Gives the name the function's next free slot (a repeated name moves to it).
  static uint16_t newLocal(rt::ScriptFunction& function, const rt::Value& name);
  void emitLoad(const Variable& variable);
  void emitStore(const Variable& variable);

  // expressions.cpp
  void expression();
  void binary(int level);
  void unary();
  void primary();
  bool postfix(Chain chain, SourcePlace start);
  uint16_t callArguments();
  void tableConstructor();
  void tableEntry(double& positional);

  // statements.cpp
  void statements();
  void statement();
  void varStatement();
  void nameStatement();
  void returnStatement();
  void ifStatement();
  void whileStatement();
  void forStatement();
  void loopBody(size_t loopStart);
  void functionLiteral(Definition definition);
  void parameters(rt::ScriptFunction& function);

  rt::Interpreter& interpreter_;
  Lexer lexer_;
  Emitter emitter_;
  rt::ScriptFunction* function_ = nullptr;  // none at the top level
  int nesting_ = 0;
  SourcePlace lastAccess_;  // of the last `.` or `[` a postfix chain read, for its store
};

}  // namespace orv::comp
