// Statements: declarations, assignments, calls, control flow, function definitions, return.
#include "compiler/compiler.h"

#include "runtime/function.h"
#include "runtime/interpreter.h"
#include "runtime/table.h"

namespace orv::comp {

using rt::ErrorCode;

// Statements follow each other without separators until a block ends.
void Compiler::statements() {
  while (ok()) {
    const int32_t code = token();
    if (code == kTokEnd || code == kTokEndKeyword || code == kTokElse || code == kTokElseif) break;
    statement();
  }
}

void Compiler::statement() {
  if (!ok()) return;
  const NestingGuard guard(*this);
  if (tooDeep()) return;
  placeAt(here());
  switch (token()) {
    case kTokVar: varStatement(); break;
    case kTokFunction: functionLiteral(Definition::Statement); break;
    case kTokReturn: returnStatement(); break;
    case kTokIf: ifStatement(); break;
    case kTokWhile: whileStatement(); break;
    case kTokFor: forStatement(); break;
    case kTokIdentifier: nameStatement(); break;
    default: lexer_.report(ErrorCode::errUnexpectedItem);
  }
}

void Compiler::varStatement() {
  lexer_.next();
  const std::optional<Variable> variable = declare(Declaration::Var);
  if (!variable || token() != '=') return;
  lexer_.next();
  expression();
  emitStore(*variable);
}

// `name = value`, `name chain = value` or `name chain(call)`.
void Compiler::nameStatement() {
  const SourcePlace start = here();
  const std::optional<Variable> variable = resolve(lexer_.current().value);
  if (!variable) return;
  if (lexer_.next() == '=') {
    lexer_.next();
    expression();
    emitStore(*variable);
    return;
  }
  emitLoad(*variable);
  if (!postfix(Chain::Statement, start)) return;  // a call, already popped
  const SourcePlace access = lastAccess_;
  lexer_.expect('=', ErrorCode::errAssignmentExpected);
  expression();
  placeAt(access);
  emitter_.emit(Op::SetIndex);
}

void Compiler::returnStatement() {
  if (function_ == nullptr) {
    lexer_.report(ErrorCode::errReturnOudsideFunction);
    return;
  }
  const int32_t following = lexer_.next();
  if (following == kTokEndKeyword || following == kTokElse) {
    emitter_.emitValue(Op::PushConst, rt::makeNull());
  } else {
    expression();
  }
  emitter_.emit(Op::Return);
}

// Each branch but the last ends with an exit jump to the next branch's exit
// jump; the last exit jump leads to the end.
void Compiler::ifStatement() {
  SourcePlace keyword = here();
  lexer_.next();
  std::optional<size_t> exitJump;
  while (ok()) {
    expression();
    placeAt(keyword);
    const size_t skip = emitter_.emitForwardJump(Op::JumpIfFalse);
    statements();
    if (token() == kTokElse || token() == kTokElseif) {
      if (exitJump) emitter_.patchToHere(*exitJump);
      exitJump = emitter_.emitForwardJump(Op::Jump);
    }
    emitter_.patchToHere(skip);
    if (token() != kTokElseif) break;
    keyword = here();
    lexer_.next();
  }
  if (token() == kTokElse) {
    lexer_.next();
    statements();
  }
  if (exitJump) emitter_.patchToHere(*exitJump);
  lexer_.expect(kTokEndKeyword, ErrorCode::errUnexpectedItem);
}

void Compiler::whileStatement() {
  const SourcePlace keyword = here();
  lexer_.next();
  const size_t loopStart = emitter_.size();
  expression();
  placeAt(keyword);
  loopBody(loopStart);
}

// The loop state (iterator slot, key and value descriptors, table) stays on
// the stack while the body runs; ForNext replaces it by false at the end.
void Compiler::forStatement() {
  const SourcePlace keyword = here();
  lexer_.next();
  emitter_.emitValue(Op::PushConst, rt::makeNull());
  const auto descriptor = [](const Variable& variable) {
    return variable.slot ? rt::makeNum(*variable.slot) : variable.name;
  };
  std::optional<Variable> valueVariable = declare(Declaration::ForVariable);
  if (!valueVariable) return;
  rt::Value keyDescriptor = rt::makeNull();
  if (token() == ':') {
    lexer_.next();
    keyDescriptor = descriptor(*valueVariable);
    valueVariable = declare(Declaration::ForVariable);
    if (!valueVariable) return;
  }
  emitKept(keyDescriptor);
  emitKept(descriptor(*valueVariable));
  lexer_.expect(kTokIn, ErrorCode::errUnexpectedItem);
  expression();
  const size_t loopStart = emitter_.size();
  placeAt(keyword);
  emitter_.emit(Op::ForNext);
  loopBody(loopStart);
}

// After a loop's test: leave when false, else run the body and go back.
void Compiler::loopBody(size_t loopStart) {
  const size_t exit = emitter_.emitForwardJump(Op::JumpIfFalse);
  statements();
  emitter_.emitBackwardJump(Op::Jump, loopStart);
  emitter_.patchToHere(exit);
  lexer_.expect(kTokEndKeyword, ErrorCode::errUnexpectedItem);
}

// Compiles the body into a new function and pushes the function value. A
// statement then stores it: at the top level into a global declared only now
// (so the body cannot name it unless declared before), in a function into the
// local of that name, which is declared here when the body has none yet.
void Compiler::functionLiteral(Definition definition) {
  if (!ok()) return;
  const SourcePlace start = here();
  rt::Value name = definition == Definition::TableEntry ? lexer_.current().value : rt::Value{};
  lexer_.next();  // past `function`, or past the name of a table entry
  if (definition == Definition::Statement) {
    if (token() != kTokIdentifier) {
      lexer_.report(ErrorCode::errIdentifierExpected);
      return;
    }
    name = lexer_.current().value;
    lexer_.next();
  }
  rt::ScriptFunction* function = rt::CreateFunction(interpreter_);
  if (name.isStr()) function->name = name.str->view();
  const rt::Value value = rt::makeFunc(function);
  rt::TableAppend(interpreter_.codeConstants, value);
  lexer_.expect('(', ErrorCode::errUnexpectedItem);
  parameters(*function);

  rt::ScriptFunction* enclosing = function_;
  std::vector<uint8_t>* enclosingCode = emitter_.buffer();
  comp::LineTable* enclosingLines = emitter_.lines();
  function_ = function;
  emitter_.setBuffer(&function->code, &function->lines);
  statements();
  placeAt(here());  // the `end`
  emitter_.emitValue(Op::PushConst, rt::makeNull());  // running off the end returns null
  emitter_.emit(Op::Return);
  function_ = enclosing;
  emitter_.setBuffer(enclosingCode, enclosingLines);
  placeAt(start);

  emitKept(value);
  lexer_.expect(kTokEndKeyword, ErrorCode::errUnexpectedItem);
  if (definition != Definition::Statement) return;
  if (function_ == nullptr) {
    emitter_.emitValue(Op::SetGlobal, name);
    rt::TableSet(interpreter_.globals, name, rt::makeNull());
  } else {
    std::optional<uint16_t> slot = localSlot(name);
    if (!slot) slot = newLocal(*function_, name);
    emitter_.emitU16(Op::SetLocal, *slot);
  }
}

// The parameter list after `(`; each name takes the next slot, a repeated
// name the later one.
void Compiler::parameters(rt::ScriptFunction& function) {
  if (token() != ')') {
    while (true) {
      if (token() != kTokIdentifier) {
        lexer_.report(ErrorCode::errIdentifierExpected);
        return;
      }
      newLocal(function, lexer_.current().value);
      if (lexer_.next() != ',' || !ok()) break;
      lexer_.next();
    }
  }
  lexer_.expect(')', ErrorCode::errClosingRoundExpected);
}

}  // namespace orv::comp
