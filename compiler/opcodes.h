// The instruction set shared by the code generator and the virtual machine.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/value.h"

namespace orv::comp {

enum class Operand : uint8_t { None, Value, Slot, Count, Offset, Position };

// X(name, operand, stackEffect): stackEffect is the change of the stack depth,
// where it is fixed (calls and loop steps depend on their operands).
#define ORV_OPCODES(X)          \
  X(End, None, 0)               \
  X(PushConst, Value, 1)        \
  X(Eq, None, -1)               \
  X(Ne, None, -1)               \
  X(Lt, None, -1)               \
  X(Gt, None, -1)               \
  X(Le, None, -1)               \
  X(Ge, None, -1)               \
  X(And, None, -1)              \
  X(Or, None, -1)               \
  X(Neg, None, 0)               \
  X(Add, None, -1)              \
  X(Sub, None, -1)              \
  X(Mul, None, -1)              \
  X(Div, None, -1)              \
  X(Concat, None, -1)           \
  X(Jump, Offset, 0)            \
  X(JumpIfFalse, Offset, -1)    \
  X(ForNext, None, 1)           \
  X(SetGlobal, Value, -1)       \
  X(GetGlobal, Value, 1)        \
  X(SetLocal, Slot, -1)         \
  X(GetLocal, Slot, 1)          \
  X(Call, Count, 0)             \
  X(CallMethod, Count, 0)       \
  X(Return, None, -1)           \
  X(Pop, None, -1)              \
  X(NewTable, Count, 0)         \
  X(GetIndex, None, -1)         \
  X(MethodKey, None, 0)         \
  X(SetIndex, None, -3)         \
  X(NextIndex, None, 1)         \
  X(Swap, None, 0)              \
  X(SetPos, Position, 0)

enum class Op : uint8_t {
#define ORV_OPCODE_ENUM(name, operand, effect) name,
  ORV_OPCODES(ORV_OPCODE_ENUM)
#undef ORV_OPCODE_ENUM
};

inline constexpr int kOpCount = static_cast<int>(Op::SetPos) + 1;

struct OpInfo {
  const char* name;
  Operand operand;
  int stackEffect;
};
// Opcodes beyond the set have no operand and no effect, like MethodKey.
const OpInfo& opInfo(uint8_t opcode);
int operandSize(Operand operand);

// Operands are little-endian and unaligned.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "operands are read in place");
inline uint16_t readU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline int32_t readI32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline rt::Value readValue(const uint8_t* p) {
  rt::Value v;
  std::memcpy(static_cast<void*>(&v), p, sizeof v);
  return v;
}

}  // namespace orv::comp
