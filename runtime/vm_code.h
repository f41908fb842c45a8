// The virtual machine's private form of compiled code: one fixed-size record
// per instruction with its operands decoded and its jump resolved, plus fused
// instructions for the commonest short sequences. The code buffers themselves
// keep the shared format; this form is made from them when they first run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "compiler/opcodes.h"
#include "runtime/value.h"

namespace orv::rt {

// A fused instruction is named form_operator. The form says where the operands
// come from and where the result goes: L a local, K the constant, T the stack
// top (TT: the two top values); a trailing S stores the result into a local
// (SetLocal), J branches on it (JumpIfFalse); M reads a member (GetIndex).
// The Push forms only push: a local and a constant, then null (N) for a
// method call's `this`, or a global (G) and null for a call's.
#define ORV_ARITH_FORM(X, form) X(form, Add) X(form, Sub) X(form, Mul) X(form, Div)
#define ORV_COMPARE_FORM(X, form) X(form, Eq) X(form, Ne) X(form, Lt) X(form, Gt) X(form, Le) X(form, Ge)
#define ORV_FUSED(X)                                                                                       \
  ORV_ARITH_FORM(X, LK) ORV_ARITH_FORM(X, LL) ORV_ARITH_FORM(X, TK) ORV_ARITH_FORM(X, TL)                   \
  ORV_ARITH_FORM(X, LKS) ORV_ARITH_FORM(X, LLS) ORV_ARITH_FORM(X, TKS) ORV_ARITH_FORM(X, TLS)               \
  ORV_ARITH_FORM(X, TTS) ORV_COMPARE_FORM(X, LKJ) ORV_COMPARE_FORM(X, LLJ) ORV_COMPARE_FORM(X, TKJ)          \
  ORV_COMPARE_FORM(X, TTJ) X(LM, GetIndex) X(LLM, GetIndex) X(TM, GetIndex) X(TLM, GetIndex)           \
  X(LK, Push) X(LKN, Push) X(GN, Push)

// The plain instructions keep their opcodes; the fused ones follow.
enum class XOp : uint8_t {
#define ORV_XOP_PLAIN(name, operand, effect) name,
#define ORV_XOP_FUSED(form, op) form##_##op,
  ORV_OPCODES(ORV_XOP_PLAIN) ORV_FUSED(ORV_XOP_FUSED) Count
#undef ORV_XOP_PLAIN
#undef ORV_XOP_FUSED
};
static_assert(static_cast<int>(XOp::SetPos) + 1 == comp::kOpCount);

// A fused instruction is followed by the plain instructions it stands for. It
// either does all their work at once, when the operands are numbers (or a
// table) and the stack has the room they would use, or nothing: then the
// plain copies run, with exactly their results and errors.
struct Instr {
  XOp op;
  uint16_t a = 0;       // the slot of GetLocal, SetLocal or a fused left local; the count of calls and NewTable
  uint16_t b = 0;       // a fused instruction's right local
  uint16_t d = 0;       // the local that a fused …S form stores into
  int32_t target = 0;   // a jump's distance in instructions; GetGlobal: its cache; SetPos: the position
  Value k{};            // the constant of PushConst, the name of SetGlobal and GetGlobal, a fused constant
};

// Where a GetGlobal found its global, valid while the globals' version stays.
struct GlobalCache {
  Value* value = nullptr;  // null: no such global
  size_t version = SIZE_MAX;
};

struct Program {
  std::vector<Instr> code;        // ends with an End that nothing but a malformed jump reaches
  std::vector<uint32_t> offsets;  // the offset in the code buffer of each instruction's original
  std::vector<GlobalCache> globals;
};

// Translates a code buffer of the shared format.
Program Translate(std::span<const uint8_t> code);

}  // namespace orv::rt
