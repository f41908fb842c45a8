// The execution loop: one switch over the opcode byte, operands read in place.
#include "runtime/vm.h"

#include "compiler/opcodes.h"
#include "runtime/function.h"
#include "runtime/text_form.h"

namespace orv::rt {

using comp::Op;
using comp::readI32;
using comp::readU16;
using comp::readValue;

namespace {

struct RunDepth {
  explicit RunDepth(Interpreter& in) : in(in) { ++in.runDepth; }
  ~RunDepth() { --in.runDepth; }
  Interpreter& in;
};

void compareTypes(Interpreter& in, const Value& a, const Value& b, const char16_t* op) {
  if (a.type != b.type) ReportError(in, ErrorCode::errComparisonDifferentTypes, op);
}

void indexingError(Interpreter& in, const Value& target, Quoted targetQuoted, const Value& key) {
  if (!in.errorRecord.ok()) return;
  ReportError(in, ErrorCode::errIndexingNonTable2, ToText(in, target, targetQuoted)->view(),
              ToText(in, key, Quoted::Yes)->view());
}

// Stores a for-in loop's key or value into the variable its descriptor names.
void assignLoopVariable(Interpreter& in, const Value& descriptor, const Value& value) {
  if (descriptor.isStr()) {
    TableSet(in.globals, descriptor, value);
  } else if (descriptor.isNum()) {
    in.frameBase[static_cast<int>(descriptor.num)] = value;
  }
}

// One loop step over the state {cursor, key descriptor, value descriptor, table}.
void forNext(Interpreter& in) {
  Value* state = in.top - 3;
  const Value& table = in.top[0];
  if (state->isNull()) {
    if (!table.isTable()) {
      ReportError(in, ErrorCode::errForNoniterableValue, ToText(in, table)->view());
      return;
    }
    ForCursor::start(*state, table.table);
  }
  TableEntry* entry = ForCursor::next(*state, table.table);
  if (!entry) {
    in.top = state;
    *state = makeBool(false);
    return;
  }
  assignLoopVariable(in, state[1], entry->key);
  assignLoopVariable(in, state[2], entry->value);
  in.push(makeBool(true));
}

void call(Interpreter& in, int n) {
  Value* callee = in.top - n;
  if (callee->isTable()) {
    callee[1] = *callee;
    *callee = FindMember(in, callee->table, in.defaultKey);
  }
  if (callee->isCallable()) {
    CallFunction(in, n);
  } else {
    ReportError(in, ErrorCode::errFunctionCallToNonFunction);
  }
}

void callMethod(Interpreter& in, int n) {
  Value* object = in.top - n - 1;
  Value* key = object + 1;
  key[1] = *object;
  if (object->isTable()) {
    *key = FindMember(in, object->table, *key);
  } else if (ScriptTable* prototype = in.prototypeOf(*object)) {
    *key = FindMember(in, prototype, *key);
  } else {
    *key = Value{};
  }
  if (!key->isCallable()) {
    ReportError(in, ErrorCode::errFunctionCallToNonFunction);
    return;
  }
  CallFunction(in, n);
  *object = *in.top--;
}

void arithmetic(Interpreter& in, Op op) {
  Value& a = in.top[-1];
  const Value& b = in.top[0];
  if (!a.isNum() || !b.isNum()) {
    ReportError(in, ErrorCode::errNumberExpected);
    return;
  }
  switch (op) {
    case Op::Add: a.num += b.num; break;
    case Op::Sub: a.num -= b.num; break;
    case Op::Mul: a.num *= b.num; break;
    default: a.num /= b.num; break;
  }
  --in.top;
}

}  // namespace

int run(Interpreter& in, const uint8_t* code) {
  RunDepth depth(in);
  ErrorRecord& error = in.errorRecord;
  const uint8_t* ip = code;
  for (;;) {
    if (!error.ok()) break;
    const uint8_t opcode = *ip++;
    switch (static_cast<Op>(opcode)) {
      case Op::End: goto done;
      case Op::PushConst:
        in.push(readValue(ip));
        ip += sizeof(Value);
        break;
      case Op::Eq:
      case Op::Ne: {
        const bool equal = ValuesEqual(in.top[-1], in.top[0]);
        --in.top;
        *in.top = makeBool(static_cast<Op>(opcode) == Op::Eq ? equal : !equal);
        break;
      }
      case Op::Lt:
      case Op::Gt:
      case Op::Le:
      case Op::Ge: {
        static const char16_t* const kText[] = {u"<", u">", u"<=", u">="};
        const Value a = in.top[-1];
        const Value b = in.top[0];
        const int which = opcode - static_cast<int>(Op::Lt);
        compareTypes(in, a, b, kText[which]);
        bool result = false;
        switch (static_cast<Op>(opcode)) {
          case Op::Lt: result = ValueLess(a, b); break;
          case Op::Gt: result = ValueGreater(a, b); break;
          case Op::Le: result = !ValueGreater(a, b); break;
          default: result = !ValueLess(a, b); break;
        }
        --in.top;
        *in.top = makeBool(result);
        break;
      }
      case Op::And:
      case Op::Or: {
        const bool a = in.top[-1].isTrue();
        const bool b = in.top[0].isTrue();
        --in.top;
        *in.top = makeBool(static_cast<Op>(opcode) == Op::And ? (a && b) : (a || b));
        break;
      }
      case Op::Neg:
        if (in.top->isNum()) {
          in.top->num = -in.top->num;
        } else {
          ReportError(in, ErrorCode::errNumberExpected);
        }
        break;
      case Op::Add:
      case Op::Sub:
      case Op::Mul:
      case Op::Div: arithmetic(in, static_cast<Op>(opcode)); break;
      case Op::Concat: {
        StringObject* a = ToText(in, in.top[-1]);
        StringObject* b = ToText(in, in.top[0]);
        --in.top;
        *in.top = makeStr(ConcatStrings(in, a, b));
        break;
      }
      case Op::Jump: ip += 4 + readI32(ip); break;
      case Op::JumpIfFalse:
        if (in.top->type != ValueType::Bool) {
          ReportError(in, ErrorCode::errBoolExpected);
          break;
        }
        ip += in.top--->boolean ? 4 : 4 + readI32(ip);
        break;
      case Op::ForNext: forNext(in); break;
      case Op::SetGlobal:
        TableSet(in.globals, readValue(ip), *in.top--);
        ip += sizeof(Value);
        break;
      case Op::GetGlobal:
        in.push(TableGet(in.globals, readValue(ip)));
        ip += sizeof(Value);
        break;
      case Op::SetLocal:
        in.frameBase[readU16(ip)] = *in.top--;
        ip += 2;
        break;
      case Op::GetLocal:
        in.push(in.frameBase[readU16(ip)]);
        ip += 2;
        break;
      case Op::Call:
        ip += 2;
        call(in, readU16(ip - 2));
        break;
      case Op::CallMethod:
        ip += 2;
        callMethod(in, readU16(ip - 2));
        break;
      case Op::Return:
        if (in.frameBase != in.stack) in.frameBase[-1] = *in.top;  // the callee slot takes the result
        goto done;
      case Op::Pop: --in.top; break;
      case Op::NewTable: {
        ScriptTable* table = CreateTable(in);
        for (int n = readU16(ip); n > 0; --n) {
          TableSet(table, in.top[-1], in.top[0]);
          in.top -= 2;
        }
        ip += 2;
        in.push(makeTable(table));
        break;
      }
      case Op::GetIndex: {
        const Value key = *in.top--;
        if (in.top->isTable()) {
          *in.top = FindMember(in, in.top->table, key);
        } else {
          indexingError(in, *in.top, Quoted::Yes, key);
        }
        break;
      }
      case Op::SetIndex:
        if (in.top[-2].isTable()) {
          TableSet(in.top[-2].table, in.top[-1], in.top[0]);
          in.top -= 3;
        } else {
          indexingError(in, in.top[-2], Quoted::No, in.top[-1]);
          --in.top;
        }
        break;
      case Op::NextIndex:
        if (in.top->isTable()) {
          in.push(makeNum(in.top->table->indexMark() + 1));
        } else {
          ReportError(in, ErrorCode::errIndexingNonTable, ToText(in, *in.top)->view());
          --in.top;
        }
        break;
      case Op::Swap: std::swap(in.top[-1], in.top[0]); break;
      case Op::SetPos:
        if (error.ok()) error.position = readI32(ip);
        ip += 4;
        break;
      case Op::MethodKey:
      default: break;  // opcodes beyond the set do nothing
    }
    if (in.gcEnabled) in.collector.MaybeCollect();
  }
done:
  if (error.code == ErrorCode::errDie) {
    if (in.runDepth == 1) error.clear();  // Die ends every run, the outermost silently
    return -1;
  }
  return 0;
}

int CallFunction(Interpreter& in, int n) {
  Value* callee = in.top - n;
  const uint16_t savedCount = in.argCount;
  if (callee->type == ValueType::FuncBin) {
    in.argCount = static_cast<uint16_t>(n);
    const int status = callee->native(in);
    // The result ends in the callee slot whatever the native did to the stack.
    *callee = status != 0 && in.top >= callee ? *in.top : Value{};
    in.top = callee;
    in.argCount = savedCount;
    return status;
  }
  if (callee->type != ValueType::Func) return 0;

  ScriptFunction* function = callee->func;
  const int slots = static_cast<int>(function->slotCount.num);
  Value* const savedFrame = in.frameBase;
  if (!in.hasRoom(slots - n + 2)) return 0;
  for (int i = n; i < slots; ++i) *++in.top = Value{};
  if (n > slots) in.top -= n - slots;
  Value frame;  // the caller's frame base and argument count, as the frame layout keeps them
  frame.bits = static_cast<uint64_t>(savedFrame - in.stack);
  *++in.top = frame;
  *++in.top = makeNum(savedCount);
  in.argCount = static_cast<uint16_t>(n);
  in.frameBase = callee + 1;

  const int status = run(in, function->code.data());
  if (!in.errorRecord.ok() || status == -1) *callee = Value{};
  in.frameBase = savedFrame;
  in.argCount = savedCount;
  in.top = callee;
  return status;
}

}  // namespace orv::rt
