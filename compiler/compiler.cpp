// The compile entry point, name resolution and declarations.
#include "compiler/compiler.h"

#include "runtime/function.h"
#include "runtime/interpreter.h"
#include "runtime/table.h"

namespace orv::comp {

using rt::ErrorCode;

Compiler::Compiler(rt::Interpreter& interpreter) : interpreter_(interpreter), lexer_(interpreter) {}

Compiler::~Compiler() = default;

void Compiler::compile(std::u16string_view text, std::vector<uint8_t>& code, LineTable& lines, Mode mode,
                       const std::u16string* tokenFileName) {
  function_ = nullptr;
  code.clear();
  lines = LineTable{};
  emitter_.setBuffer(&code, &lines);
  emitter_.setPlace({});
  lexer_.start(text, tokenFileName);
  lexer_.next();
  if (mode == Mode::ExpressionOnly) {
    expression();
  } else {
    statements();
  }
  // A stray `end`, `else` or `elseif`, or text after an expression, stops here.
  if (token() != kTokEnd) lexer_.report(ErrorCode::errEndExpected);
  emitter_.emit(Op::End);
  lexer_.finish();
}

bool Compiler::ok() const { return interpreter_.errorRecord.ok(); }

bool Compiler::tooDeep() {
  if (nesting_ <= kMaxNesting) return false;
  lexer_.report(ErrorCode::errStackOverflow);
  return true;
}

void Compiler::emitKept(const rt::Value& value) {
  emitter_.emitValue(Op::PushConst, value);
  rt::TableAppend(interpreter_.codeConstants, value);
}

std::optional<uint16_t> Compiler::localSlot(const rt::Value& name) const {
  if (function_ == nullptr) return std::nullopt;
  const rt::Value* slot = function_->localNames->find(name);
  if (slot == nullptr) return std::nullopt;
  return static_cast<uint16_t>(slot->num);
}

uint16_t Compiler::newLocal(rt::ScriptFunction& function, const rt::Value& name) {
  const auto slot = static_cast<uint16_t>(function.slotCount.num);
  rt::TableSet(function.localNames, name, rt::makeNum(slot));
  function.slotCount.num += 1;
  return slot;
}

// Locals of the innermost function only, then globals that exist right now.
std::optional<Compiler::Variable> Compiler::resolve(const rt::Value& name) {
  if (auto slot = localSlot(name)) return Variable{name, slot};
  if (interpreter_.globals->find(name) != nullptr) return Variable{name, std::nullopt};
  lexer_.report(ErrorCode::errUndeclaredVariable, name.str->view());
  return std::nullopt;
}

// Declares the identifier at the current token and moves past it. At the top
// level the global exists (as null) from now on; in a function the name gets a
// slot, which a `for` variable may share with an earlier local of that name.
std::optional<Compiler::Variable> Compiler::declare(Declaration kind) {
  if (token() != kTokIdentifier) {
    lexer_.report(ErrorCode::errIdentifierExpected);
    return std::nullopt;
  }
  const rt::Value name = lexer_.current().value;
  std::optional<uint16_t> slot;
  if (function_ == nullptr) {
    if (kind == Declaration::Var && interpreter_.globals->find(name) != nullptr) {
      lexer_.report(ErrorCode::errVariableAlreadyDeclared, name.str->view());
      return std::nullopt;
    }
    rt::TableSet(interpreter_.globals, name, rt::makeNull());
  } else {
    slot = localSlot(name);
    if (slot && kind == Declaration::Var) {
      lexer_.report(ErrorCode::errVariableAlreadyDeclared, name.str->view());
      return std::nullopt;
    }
    if (!slot) slot = newLocal(*function_, name);
  }
  lexer_.next();
  return Variable{name, slot};
}

void Compiler::emitLoad(const Variable& variable) {
  if (variable.slot) {
    emitter_.emitU16(Op::GetLocal, *variable.slot);
  } else {
    emitter_.emitValue(Op::GetGlobal, variable.name);
  }
}

void Compiler::emitStore(const Variable& variable) {
  if (variable.slot) {
    emitter_.emitU16(Op::SetLocal, *variable.slot);
  } else {
    emitter_.emitValue(Op::SetGlobal, variable.name);
  }
}

}  // namespace orv::comp
