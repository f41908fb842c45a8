// The opcode table built from the instruction list.
#include "compiler/opcodes.h"

#include <iterator>

namespace orv::comp {

namespace {

constexpr OpInfo kOpInfo[] = {
#define ORV_OPCODE_INFO(name, operand, effect) {#name, Operand::operand, effect},
    ORV_OPCODES(ORV_OPCODE_INFO)
#undef ORV_OPCODE_INFO
};
static_assert(std::size(kOpInfo) == kOpCount);

// Bytes outside the set execute like MethodKey: no operand, no effect.
constexpr OpInfo kUnknownOp = {"NoOp", Operand::None, 0};

}  // namespace

const OpInfo& opInfo(uint8_t opcode) { return opcode < kOpCount ? kOpInfo[opcode] : kUnknownOp; }

int operandSize(Operand operand) {
  switch (operand) {
    case Operand::None: return 0;
    case Operand::Value: return sizeof(rt::Value);
    case Operand::Slot:
    case Operand::Count: return 2;
    case Operand::Offset:
    case Operand::Position: return 4;
  }
  return 0;
}

}  // namespace orv::comp
