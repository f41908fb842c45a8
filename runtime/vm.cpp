// The execution loop: one handler per opcode, operands read in place.
#include "runtime/vm.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "compiler/opcodes.h"
#include "runtime/call_trace.h"
#include "runtime/function.h"
#include "runtime/text_form.h"
#include "runtime/vm_code.h"

namespace orv::rt {


namespace {

struct RunDepth {
  explicit RunDepth(Interpreter& in) : in(in) { ++in.runDepth; }
  ~RunDepth() { --in.runDepth; }
  Interpreter& in;
};

// Spends one step of a budget; with none left the script ends as Die ends it.
bool spendStep(Interpreter& in) {
  if (in.stepBudget == 0) {
    ReportError(in, ErrorCode::errDie);
    return false;
  }
  --in.stepBudget;
  return true;
}

inline bool takeStep(Interpreter& in) { return in.stepBudget < 0 || spendStep(in); }

// A number result takes the place of its left operand, whose image it keeps
// but for the payload, as arithmetic on the stack leaves it.
inline void setNumber(Value& result, const Value& left, double number) {
  std::memcpy(static_cast<void*>(&result), &left, offsetof(Value, num));
  result.num = number;
}

// The global that a GetGlobal reads, through the place it found it last.
inline Value global(Interpreter& in, Program& program, const Instr& instr) {
  GlobalCache& cache = program.globals[instr.target];
  if (cache.version != in.globals->version()) {
    cache.value = in.globals->find(instr.k);
    cache.version = in.globals->version();
  }
  return cache.value ? *cache.value : Value{};
}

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
  TableEntry entry;
  if (!ForCursor::next(*state, table.table, entry)) {
    in.top = state;
    *state = makeBool(false);
    return;
  }
  assignLoopVariable(in, state[1], entry.key);
  assignLoopVariable(in, state[2], entry.value);
  in.push(makeBool(true));
}

// The function that a call with count n calls: a table's Default member when
// the callee is a table, which then takes the place of `this`. Null, with the
// error, when that is not a function.
Value* callTarget(Interpreter& in, Value* top, int n) {
  Value* callee = top - n;
  if (callee->isTable()) {
    callee[1] = *callee;
    *callee = FindMember(in, callee->table, in.defaultKey);
  }
  if (callee->isCallable()) return callee;
  ReportError(in, ErrorCode::errFunctionCallToNonFunction);
  return nullptr;
}

// The method that a method call with count n calls, found from the object
// (or its kind's prototype), which takes the place of `this`; it replaces the
// key. Null, with the error, when that is not a function.
Value* methodTarget(Interpreter& in, Value* top, int n) {
  Value* object = top - n - 1;
  Value* key = object + 1;
  key[1] = *object;
  if (object->isTable()) {
    *key = FindMember(in, object->table, *key);
  } else if (ScriptTable* prototype = in.prototypeOf(*object)) {
    *key = FindMember(in, prototype, *key);
  } else {
    *key = Value{};
  }
  if (key->isCallable()) return key;
  ReportError(in, ErrorCode::errFunctionCallToNonFunction);
  return nullptr;
}

// A script function called from script runs in the caller's loop; this is
// where the caller goes on when it returns.
struct Caller {
  const Instr* ip;  // its Call or CallMethod
  Program* program;
  Value* frame;
  uint16_t argCount;
};

}  // namespace

// The stack top lives in a local while the loop runs; it is written back
// before anything that looks at the interpreter's stack (calls, loop steps,
// the collector) and read again afterwards. Calls of script functions push
// their frame and go on in this loop, as a nested run would.
static int execute(Interpreter& in, Program& program) {
  RunDepth depth(in);
  ErrorRecord& error = in.errorRecord;
// GCC left to itself keeps the instruction pointer and the frame in memory
// across this long loop; a register of their own saves a load in every step.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  register Value* frame asm("r14") = in.frameBase;
#else
  Value* frame = in.frameBase;
#endif
  Value* top = in.top;
  Program* running = &program;
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
  register const Instr* ip asm("r15") = program.code.data();
#else
  const Instr* ip = program.code.data();
#endif
  std::vector<Caller> callers;
  Value* callee = nullptr;  // the function that `enter` calls with `count` values
  int count = 0;
#define ORV_LIMIT (in.stack + Interpreter::kStackSlots - 1)  // the last slot that may be written
#define ORV_PUSH(value)           \
  do {                            \
    const Value pushed = (value); \
    if (top == ORV_LIMIT) {       \
      in.overflow();              \
      goto next;                  \
    }                             \
    *++top = pushed;              \
  } while (false)
#define ORV_SYNC(statement) \
  do {                      \
    in.top = top;           \
    statement;              \
    top = in.top;           \
  } while (false)
// Instructions that raised nothing and registered nothing go straight on to
// the next one (ORV_NEXT), or past the plain copies that follow a fused one
// (ORV_SKIP); the others end with `break`, which passes the collector and the
// error check. With GCC and Clang each handler jumps to the next through a
// table of label addresses; elsewhere the loop's switch does.
#if defined(__GNUC__) && !defined(ORV_VM_SWITCH)
#define ORV_PLAIN_LABEL(name, operand, effect) &&op_##name,
#define ORV_FUSED_LABEL(form, op) &&op_##form##_##op,
  static const void* const kHandlers[static_cast<int>(XOp::Count)] = {ORV_OPCODES(ORV_PLAIN_LABEL)
                                                                          ORV_FUSED(ORV_FUSED_LABEL)};
#undef ORV_PLAIN_LABEL
#undef ORV_FUSED_LABEL
#define ORV_CASE(name) \
  case XOp::name:      \
  op_##name
#define ORV_DISPATCH goto* kHandlers[static_cast<int>(ip->op)]
#else
#define ORV_CASE(name) case XOp::name
#define ORV_DISPATCH continue
#endif
#define ORV_SKIP(count) \
  {                     \
    ip += (count);      \
    ORV_DISPATCH;       \
  }
#define ORV_NEXT ORV_SKIP(1)
#define ORV_JUMP ORV_SKIP(ip->target)
// After a call the result stands in the callee slot, the top; a method call
// moves it onto the object.
#define ORV_CALL_RESULT                \
  do {                                 \
    if (ip->op == XOp::CallMethod) {   \
      top[-1] = top[0];                \
      --top;                           \
    }                                  \
  } while (false)
#define ORV_RETURN_TO_CALLER               \
  do {                                     \
    const Caller& caller = callers.back(); \
    top = frame - 1;                       \
    frame = in.frameBase = caller.frame;   \
    in.argCount = caller.argCount;         \
    running = caller.program;              \
    ip = caller.ip;                        \
    callers.pop_back();                    \
    ORV_CALL_RESULT;                       \
  } while (false)
// Numbers take the short way; any other pair reports or compares as the language says.
#define ORV_COMPARE(name, text, numbers, others)      \
  ORV_CASE(name) : {                                  \
    const Value& a = top[-1];                         \
    const Value& b = top[0];                          \
    if (a.isNum() && b.isNum()) {                     \
      const bool result = numbers;                    \
      *--top = makeBool(result);                      \
      ORV_NEXT;                                       \
    }                                                 \
    compareTypes(in, a, b, text);                     \
    const bool result = others;                       \
    *--top = makeBool(result);                        \
    break;                                            \
  }
#define ORV_ARITHMETIC(name, assign)                  \
  ORV_CASE(name) : {                                  \
    Value& a = top[-1];                               \
    const Value& b = top[0];                          \
    if (!a.isNum() || !b.isNum()) {                   \
      ReportError(in, ErrorCode::errNumberExpected);  \
      break;                                          \
    }                                                 \
    a.num assign b.num;                               \
    --top;                                            \
    ORV_NEXT;                                         \
  }
// The fused instructions (runtime/vm_code.h). Each form names its operands,
// the stack room its plain sequence would use, the sequence's length, and
// where the result goes (arithmetic, members) or how much it pops (branches).
#define ORV_FORM_LK frame[ip->a], ip->k, 2, 3, *++top
#define ORV_FORM_LL frame[ip->a], frame[ip->b], 2, 3, *++top
#define ORV_FORM_TK top[0], ip->k, 1, 2, top[0]
#define ORV_FORM_TL top[0], frame[ip->b], 1, 2, top[0]
#define ORV_FORM_LKS frame[ip->a], ip->k, 2, 4, frame[ip->d]
#define ORV_FORM_LLS frame[ip->a], frame[ip->b], 2, 4, frame[ip->d]
#define ORV_FORM_TKS top[0], ip->k, 1, 3, (--top, frame[ip->d])
#define ORV_FORM_TLS top[0], frame[ip->b], 1, 3, (--top, frame[ip->d])
#define ORV_FORM_TTS top[-1], top[0], 0, 2, (top -= 2, frame[ip->d])
#define ORV_FORM_LKJ frame[ip->a], ip->k, 2, 4, 0
#define ORV_FORM_LLJ frame[ip->a], frame[ip->b], 2, 4, 0
#define ORV_FORM_TKJ top[0], ip->k, 1, 3, 1
#define ORV_FORM_TTJ top[-1], top[0], 0, 2, 2
#define ORV_FORM_LM ORV_FORM_LK
#define ORV_FORM_LLM ORV_FORM_LL
#define ORV_FORM_TM ORV_FORM_TK
#define ORV_FORM_TLM ORV_FORM_TL
#define ORV_APPLY(macro, ...) macro(__VA_ARGS__)
#define ORV_FUSED_ARITHMETIC(name, sign, left, right, room, length, store) \
  ORV_CASE(name) : {                                                       \
    const Value& l = left;                                                 \
    const Value& r = right;                                                \
    if (l.isNum() && r.isNum() && ORV_LIMIT - top >= room) {               \
      const double number = l.num sign r.num;                              \
      Value& result = store;                                               \
      setNumber(result, l, number);                                        \
      ORV_SKIP(length + 1);                                                \
    }                                                                      \
    ORV_NEXT;                                                              \
  }
#define ORV_FUSED_BRANCH(name, applies, holds, left, right, room, length, pop) \
  ORV_CASE(name) : {                                                          \
    const Value& l = left;                                                    \
    const Value& r = right;                                                   \
    if (applies && ORV_LIMIT - top >= room) {                                 \
      const bool taken = !(holds);                                            \
      top -= pop;                                                             \
      if (taken) ORV_JUMP;                                                    \
      ORV_SKIP(length + 1);                                                   \
    }                                                                         \
    ORV_NEXT;                                                                 \
  }
#define ORV_FUSED_MEMBER(name, from, key, room, length, store) \
  ORV_CASE(name) : {                                           \
    const Value& object = from;                                \
    if (object.isTable() && ORV_LIMIT - top >= room) {          \
      const Value member = FindMember(in, object.table, key);   \
      store = member;                                           \
      ORV_SKIP(length + 1);                                     \
    }                                                           \
    ORV_NEXT;                                                   \
  }
#define ORV_NUMBERS (l.isNum() && r.isNum())
#define ORV_EQUAL (l.isNum() && r.isNum() ? l.num == r.num : ValuesEqual(l, r))
#define ORV_FUSED_Add(form) ORV_APPLY(ORV_FUSED_ARITHMETIC, form##_Add, +, ORV_FORM_##form)
#define ORV_FUSED_Sub(form) ORV_APPLY(ORV_FUSED_ARITHMETIC, form##_Sub, -, ORV_FORM_##form)
#define ORV_FUSED_Mul(form) ORV_APPLY(ORV_FUSED_ARITHMETIC, form##_Mul, *, ORV_FORM_##form)
#define ORV_FUSED_Div(form) ORV_APPLY(ORV_FUSED_ARITHMETIC, form##_Div, /, ORV_FORM_##form)
#define ORV_FUSED_Eq(form) ORV_APPLY(ORV_FUSED_BRANCH, form##_Eq, true, ORV_EQUAL, ORV_FORM_##form)
#define ORV_FUSED_Ne(form) ORV_APPLY(ORV_FUSED_BRANCH, form##_Ne, true, !ORV_EQUAL, ORV_FORM_##form)
#define ORV_FUSED_Lt(form) ORV_APPLY(ORV_FUSED_BRANCH, form##_Lt, ORV_NUMBERS, l.num < r.num, ORV_FORM_##form)
#define ORV_FUSED_Gt(form) ORV_APPLY(ORV_FUSED_BRANCH, form##_Gt, ORV_NUMBERS, l.num > r.num, ORV_FORM_##form)
#define ORV_FUSED_Le(form) ORV_APPLY(ORV_FUSED_BRANCH, form##_Le, ORV_NUMBERS, !(l.num > r.num), ORV_FORM_##form)
#define ORV_FUSED_Ge(form) ORV_APPLY(ORV_FUSED_BRANCH, form##_Ge, ORV_NUMBERS, !(l.num < r.num), ORV_FORM_##form)
#define ORV_FUSED_GetIndex(form) ORV_APPLY(ORV_FUSED_MEMBER, form##_GetIndex, ORV_FORM_##form)
#define ORV_FUSED_Push(form) ORV_PUSH_##form
#define ORV_PUSH_LK                     \
  ORV_CASE(LK_Push) : {                 \
    if (ORV_LIMIT - top >= 2) {         \
      top[1] = frame[ip->a];            \
      top[2] = ip->k;                   \
      top += 2;                         \
      ORV_SKIP(3);                      \
    }                                   \
    ORV_NEXT;                           \
  }
#define ORV_PUSH_LKN                    \
  ORV_CASE(LKN_Push) : {                \
    if (ORV_LIMIT - top >= 3) {         \
      top[1] = frame[ip->a];            \
      top[2] = ip->k;                   \
      top[3] = Value{};                 \
      top += 3;                         \
      ORV_SKIP(4);                      \
    }                                   \
    ORV_NEXT;                           \
  }
#define ORV_PUSH_GN                     \
  ORV_CASE(GN_Push) : {                 \
    if (ORV_LIMIT - top >= 2) {         \
      top[1] = global(in, *running, *ip); \
      top[2] = Value{};                 \
      top += 2;                         \
      ORV_SKIP(3);                      \
    }                                   \
    ORV_NEXT;                           \
  }
#define ORV_FUSED_HANDLER(form, op) ORV_FUSED_##op(form)

  if (!error.ok()) {
    error.trace.pendingOffset = -1;  // stopped before its first instruction
    goto done;
  }
  try {
  for (;;) {
    switch (ip->op) {
      ORV_CASE(End): goto done;
      ORV_CASE(PushConst):
        ORV_PUSH(ip->k);
        ORV_NEXT;
      ORV_CASE(Eq):
      ORV_CASE(Ne): {
        const Value& a = top[-1];
        const Value& b = top[0];
        const bool equal = a.isNum() && b.isNum() ? a.num == b.num : ValuesEqual(a, b);
        --top;
        *top = makeBool(ip->op == XOp::Eq ? equal : !equal);
        ORV_NEXT;
      }
      ORV_COMPARE(Lt, u"<", a.num < b.num, ValueLess(a, b))
      ORV_COMPARE(Gt, u">", a.num > b.num, ValueGreater(a, b))
      ORV_COMPARE(Le, u"<=", !(a.num > b.num), !ValueGreater(a, b))
      ORV_COMPARE(Ge, u">=", !(a.num < b.num), !ValueLess(a, b))
      ORV_CASE(And):
      ORV_CASE(Or): {
        const bool a = top[-1].isTrue();
        const bool b = top[0].isTrue();
        --top;
        *top = makeBool(ip->op == XOp::And ? (a && b) : (a || b));
        ORV_NEXT;
      }
      ORV_CASE(Neg):
        if (top->isNum()) {
          top->num = -top->num;
          ORV_NEXT;
        }
        ReportError(in, ErrorCode::errNumberExpected);
        break;
      ORV_ARITHMETIC(Add, +=)
      ORV_ARITHMETIC(Sub, -=)
      ORV_ARITHMETIC(Mul, *=)
      ORV_ARITHMETIC(Div, /=)
      ORV_CASE(Concat): {
        StringObject* a = ToText(in, top[-1]);
        StringObject* b = ToText(in, top[0]);
        --top;
        *top = makeStr(ConcatStrings(in, a, b));
        break;
      }
      ORV_CASE(Jump):
        if (ip->target <= 0 && !takeStep(in)) break;
        ORV_JUMP;
      ORV_CASE(JumpIfFalse):
        if (top->type != ValueType::Bool) {
          ReportError(in, ErrorCode::errBoolExpected);
          break;
        }
        if ((top--)->boolean) ORV_NEXT;
        ORV_JUMP;
      ORV_CASE(ForNext): ORV_SYNC(forNext(in)); break;
      ORV_CASE(SetGlobal):
        TableSet(in.globals, ip->k, *top--);
        break;
      ORV_CASE(GetGlobal):
        ORV_PUSH(global(in, *running, *ip));
        ORV_NEXT;
      ORV_CASE(SetLocal):
        frame[ip->a] = *top--;
        ORV_NEXT;
      ORV_CASE(GetLocal):
        ORV_PUSH(frame[ip->a]);
        ORV_NEXT;
      ORV_CASE(Call):
        count = ip->a;
        callee = callTarget(in, top, count);
        if (!callee) break;
        if (callee->type == ValueType::Func) goto enter;
        ORV_SYNC(CallFunction(in, count));
        break;
      ORV_CASE(CallMethod):
        count = ip->a;
        callee = methodTarget(in, top, count);
        if (!callee) break;
        if (callee->type == ValueType::Func) goto enter;
        ORV_SYNC(CallFunction(in, count));
        ORV_CALL_RESULT;
        break;
      ORV_CASE(Return):
        if (frame != in.stack) frame[-1] = *top;  // the callee slot takes the result
        if (callers.empty()) goto done;
        ORV_RETURN_TO_CALLER;
        goto next;
      ORV_CASE(Pop): --top; ORV_NEXT;
      ORV_CASE(NewTable): {
        const int pairs = ip->a;
        ScriptTable* table = CreateTable(in, top - 2 * pairs + 1, pairs);
        top -= 2 * pairs;
        ORV_PUSH(makeTable(table));
        break;
      }
      ORV_CASE(GetIndex): {
        const Value key = *top--;
        if (top->isTable()) {
          *top = FindMember(in, top->table, key);
          ORV_NEXT;
        }
        indexingError(in, *top, Quoted::Yes, key);
        break;
      }
      ORV_CASE(SetIndex):
        if (top[-2].isTable()) {
          TableSet(top[-2].table, top[-1], top[0]);
          top -= 3;
        } else {
          indexingError(in, top[-2], Quoted::No, top[-1]);
          --top;
        }
        break;
      ORV_CASE(NextIndex):
        if (top->isTable()) {
          ORV_PUSH(makeNum(top->table->indexMark() + 1));
        } else {
          ReportError(in, ErrorCode::errIndexingNonTable, ToText(in, *top)->view());
          --top;
        }
        break;
      ORV_CASE(Swap): std::swap(top[-1], top[0]); ORV_NEXT;
      ORV_CASE(SetPos):
        if (error.ok()) error.position = ip->target;
        break;
      ORV_CASE(MethodKey): ORV_NEXT;  // the translation leaves it out
      ORV_FUSED(ORV_FUSED_HANDLER)
      case XOp::Count: break;
    }
    goto next;
  enter: {  // the frame of a script function: its locals, the caller's frame base and count
    ScriptFunction* function = callee->func;
    const int slots = static_cast<int>(function->slotCount.num);
    in.top = top;
    if (!in.hasRoom(slots - count + 2)) goto next;
    if (!takeStep(in)) {
      *callee = Value{};
      top = callee;
      ORV_CALL_RESULT;
      goto next;
    }
    if (!function->program) function->program = std::make_unique<Program>(Translate(function->code));
    callers.push_back(Caller{ip, running, frame, in.argCount});
    for (int i = count; i < slots; ++i) *++top = Value{};
    if (count > slots) top -= count - slots;
    Value saved;
    saved.bits = static_cast<uint64_t>(frame - in.stack);
    *++top = saved;
    *++top = makeNum(in.argCount);
    in.argCount = static_cast<uint16_t>(count);
    frame = in.frameBase = callee + 1;
    running = function->program.get();
    ip = running->code.data();
    ORV_DISPATCH;
  }
  next:  // after the instructions that can raise, register objects or grow a table
    if (in.gcEnabled && in.collector.due() && in.collectionPauses == 0) {
      ORV_SYNC(in.collector.MaybeCollect());
    }
    if (!error.ok()) break;
    ++ip;
  }
  } catch (const std::bad_alloc&) {
    if (callers.empty()) throw;
    goto outOfMemory;
  } catch (const std::length_error&) {
    if (callers.empty()) throw;
    goto outOfMemory;
  }
  goto unwind;
outOfMemory:  // as in a nested run: the called function ends untraced, its caller with the error
  ReportError(in, ErrorCode::errOutOfMemory);
  frame[-1] = Value{};
  ORV_RETURN_TO_CALLER;
unwind:
  // Each frame ends as a nested run would: traced at the instruction it
  // stopped on, its callee slot emptied.
  for (;;) {
    error.trace.pendingOffset = static_cast<int32_t>(running->offsets[ip - running->code.data()]);
    if (callers.empty()) break;
    const ScriptFunction* function = frame[-1].func;
    TraceScriptFrame(in, function->name, function->lines);
    frame[-1] = Value{};
    ORV_RETURN_TO_CALLER;
  }
#undef ORV_PUSH
#undef ORV_SYNC
#undef ORV_CASE
#undef ORV_DISPATCH
#undef ORV_SKIP
#undef ORV_NEXT
#undef ORV_JUMP
#undef ORV_LIMIT
#undef ORV_RETURN_TO_CALLER
#undef ORV_CALL_RESULT
#undef ORV_COMPARE
#undef ORV_ARITHMETIC
done:
  in.top = top;
  if (error.code == ErrorCode::errDie) {
    if (in.runDepth == 1) error.clear();  // Die ends every run, the outermost silently
    return -1;
  }
  return 0;
}

// Memory running out below (a string or table too large for what is left)
// ends the script with errOutOfMemory instead of the process; the stack, the
// frame and the argument count are as this run found them, as its caller
// expects after an error.
template <typename Body>
static int guarded(Interpreter& in, Body body) {
  Value* const base = in.top;
  Value* const frame = in.frameBase;
  const uint16_t argCount = in.argCount;
  try {
    return body();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  in.top = base;
  in.frameBase = frame;
  in.argCount = argCount;
  ReportError(in, ErrorCode::errOutOfMemory);
  return 0;
}

int run(Interpreter& in, std::span<const uint8_t> code) {
  return guarded(in, [&] {
    Program program = Translate(code);
    return execute(in, program);
  });
}

// A function's code is translated when it first runs.
static int runFunction(Interpreter& in, ScriptFunction& function) {
  return guarded(in, [&] {
    if (!function.program) function.program = std::make_unique<Program>(Translate(function.code));
    return execute(in, *function.program);
  });
}

int CallFunction(Interpreter& in, int n) {
  Value* callee = in.top - n;
  const uint16_t savedCount = in.argCount;
  if (callee->type == ValueType::FuncBin) {
    in.argCount = static_cast<uint16_t>(n);
    const NativeFunction native = callee->native;
    const int status = native(in);
    if (!in.errorRecord.ok()) TraceNativeFrame(in, native);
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
  if (!takeStep(in)) {
    *callee = Value{};
    in.top = callee;
    return -1;
  }
  for (int i = n; i < slots; ++i) *++in.top = Value{};
  if (n > slots) in.top -= n - slots;
  Value frame;  // the caller's frame base and argument count, as the frame layout keeps them
  frame.bits = static_cast<uint64_t>(savedFrame - in.stack);
  *++in.top = frame;
  *++in.top = makeNum(savedCount);
  in.argCount = static_cast<uint16_t>(n);
  in.frameBase = callee + 1;

  const int status = runFunction(in, *function);
  if (!in.errorRecord.ok() || status == -1) {
    if (!in.errorRecord.ok()) TraceScriptFrame(in, function->name, function->lines);
    *callee = Value{};
  }
  in.frameBase = savedFrame;
  in.argCount = savedCount;
  in.top = callee;
  return status;
}

}  // namespace orv::rt
