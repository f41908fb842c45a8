// Expressions: operator precedence, primaries, postfix chains and table constructors.
#include "compiler/compiler.h"

#include "runtime/interpreter.h"
#include "runtime/table.h"

namespace orv::comp {

using rt::ErrorCode;

namespace {

struct BinaryOperator {
  int level;  // 1 binds loosest
  int32_t token;
  Op op;
};

constexpr BinaryOperator kBinaryOperators[] = {
    {1, kTokOr, Op::Or}, {2, kTokAnd, Op::And}, {3, kTokEq, Op::Eq}, {3, kTokNe, Op::Ne},
    {3, '<', Op::Lt},    {3, '>', Op::Gt},      {3, kTokLe, Op::Le}, {3, kTokGe, Op::Ge},
    {4, '&', Op::Concat}, {5, '+', Op::Add},    {5, '-', Op::Sub},   {6, '*', Op::Mul},
    {6, '/', Op::Div},
};
constexpr int kUnaryLevel = 7;

const BinaryOperator* findOperator(int level, int32_t token) {
  for (const BinaryOperator& candidate : kBinaryOperators) {
    if (candidate.level == level && candidate.token == token) return &candidate;
  }
  return nullptr;
}

}  // namespace

void Compiler::expression() { binary(1); }

// Left-associative: both operands' code, then the operator.
void Compiler::binary(int level) {
  if (!ok()) return;
  if (level == kUnaryLevel) return unary();
  binary(level + 1);
  while (ok()) {
    const BinaryOperator* binaryOperator = findOperator(level, token());
    if (binaryOperator == nullptr) break;
    const SourcePlace at = here();
    lexer_.next();
    binary(level + 1);
    placeAt(at);
    emitter_.emit(binaryOperator->op);
  }
}

void Compiler::unary() {
  if (!ok()) return;
  const NestingGuard guard(*this);
  if (tooDeep()) return;
  if (token() == '-') {
    const SourcePlace at = here();
    lexer_.next();
    unary();
    placeAt(at);
    emitter_.emit(Op::Neg);
  } else if (token() == '+') {
    lexer_.next();  // `+x` is x itself, of whatever type
    unary();
  } else {
    const SourcePlace start = here();
    primary();
    postfix(Chain::Expression, start);
  }
}

void Compiler::primary() {
  if (!ok()) return;
  switch (token()) {
    case '(':
      lexer_.next();
      expression();
      lexer_.expect(')', ErrorCode::errClosingRoundExpected);
      break;
    case '{': tableConstructor(); break;
    case kTokString:
      emitKept(lexer_.current().value);
      lexer_.next();
      break;
    case kTokNull:
    case kTokNumber:
    case kTokBool:
      emitter_.emitValue(Op::PushConst, lexer_.current().value);
      lexer_.next();
      break;
    case kTokFunction: functionLiteral(Definition::Literal); break;
    case kTokIdentifier:
      if (auto variable = resolve(lexer_.current().value)) {
        emitLoad(*variable);
        lexer_.next();
      }
      break;
    default: lexer_.report(ErrorCode::errUnexpectedItem);
  }
}

// Calls, member and index accesses after a primary. In statement mode an
// access right before `=` leaves table and key on the stack for SetIndex, and
// a chain that ends with a call drops its result. Returns whether the chain
// ends with an access (or is empty), i.e. can be assigned to. A call takes the
// place of what it calls (`start` for the primary, else the last member or
// index), an access the place of its `.` or `[`.
bool Compiler::postfix(Chain chain, SourcePlace start) {
  bool assignable = true;
  bool methodPending = false;
  SourcePlace callee = start;
  while (ok()) {
    const int32_t kind = token();
    const SourcePlace access = here();
    if (kind == '.' || kind == '[') placeAt(access);
    if (kind == '.') {
      lexer_.next();
      callee = here();
      if (token() != kTokIdentifier) {
        lexer_.report(ErrorCode::errIdentifierExpected);
        break;
      }
      emitKept(lexer_.current().value);
      lexer_.next();
    } else if (kind == '[') {
      callee = access;
      if (lexer_.next() == ']') {
        emitter_.emit(Op::NextIndex);
      } else {
        expression();
        placeAt(access);
      }
      lexer_.expect(']', ErrorCode::errClosingSquareExpected);
    } else if (kind == '(' || kind == '{') {
      const SourcePlace opening = here();
      emitter_.emitValue(Op::PushConst, rt::makeNull());  // the `this` slot
      const uint16_t count = callArguments();
      placeAt(callee);
      emitter_.emitU16(methodPending ? Op::CallMethod : Op::Call, count);
      callee = opening;  // a call of a call's result
      assignable = false;
      methodPending = false;
      continue;
    } else {
      break;
    }
    // After a member or index access: table and key stay for a store or a method call.
    lastAccess_ = access;
    const bool beforeStore = chain == Chain::Statement && token() == '=';
    if (!beforeStore) emitter_.emit(token() == '(' ? Op::MethodKey : Op::GetIndex);
    assignable = true;
    methodPending = token() == '(';
  }
  if (chain == Chain::Statement && !assignable) emitter_.emit(Op::Pop);
  return assignable;
}

// Parses `(args)` or a `{...}` argument; returns 1 (for `this`) + arguments.
uint16_t Compiler::callArguments() {
  if (token() == '{') {
    tableConstructor();
    return 2;
  }
  uint16_t count = 1;
  if (lexer_.next() != ')') {
    expression();
    ++count;
    while (token() == ',' && ok()) {
      lexer_.next();
      expression();
      ++count;
    }
  }
  lexer_.expect(')', ErrorCode::errClosingRoundExpected);
  return count;
}

// `{` entries `}`; each entry leaves a key and a value on the stack.
void Compiler::tableConstructor() {
  if (!ok()) return;
  uint16_t count = 0;
  double positional = 0;
  if (lexer_.next() != '}') {
    while (ok()) {
      tableEntry(positional);
      ++count;
      if (token() == ',') lexer_.next();  // optional, also after the last entry
      if (token() == '}') break;
    }
  }
  if (!ok()) return;
  lexer_.next();
  emitter_.emitU16(Op::NewTable, count);
}

void Compiler::tableEntry(double& positional) {
  if (token() == kTokFunction) {
    if (lexer_.next() != kTokIdentifier) {
      lexer_.report(ErrorCode::errIdentifierExpected);
      return;
    }
    emitKept(lexer_.current().value);
    functionLiteral(Definition::TableEntry);
    return;
  }
  lexer_.peek();
  if (token() == '=') {
    // A single-token key: `name = v`, `"text" = v`, `1 = v`, `true = v`.
    const Token& key = lexer_.pushedBack();
    const int32_t kind = key.code;
    if (kind != kTokNumber && kind != kTokString && kind != kTokBool && kind != kTokIdentifier) {
      lexer_.report(ErrorCode::errUnexpectedItem);
      return;
    }
    emitKept(key.value);
    lexer_.discardPushedBack();
    lexer_.next();
    expression();
    return;
  }
  lexer_.swapPushedBack();
  expression();
  if (token() == '=') {  // a computed key such as `(x) = v`
    lexer_.next();
    expression();
    return;
  }
  // Positional: the key goes below the value.
  emitter_.emitValue(Op::PushConst, rt::makeNum(positional));
  emitter_.emit(Op::Swap);
  positional += 1;
}

}  // namespace orv::comp
