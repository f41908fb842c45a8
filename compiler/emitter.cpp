// Code buffer writing: opcodes, operands and jump patching.
#include "compiler/emitter.h"

#include <cstring>

namespace orv::comp {

namespace {
// Appends instructions to the caller's buffer, each an opcode byte followed by its operand's raw
// bytes. Both buffer pointers start null, so setBuffer must come before any emitting.
constexpr size_t kOffsetSize = 4;
}

void Emitter::append(const void* bytes, size_t count) {
  const auto* first = static_cast<const uint8_t*>(bytes);
  code_->insert(code_->end(), first, first + count);
}

void Emitter::emit(Op op) {
  // Noted before the opcode is appended, while size() is still the instruction's own offset; an
  // unchanged place adds no entry.
  if (place_.known() && !(place_ == lines_->lastPlace())) lines_->add(static_cast<uint32_t>(size()), place_);
  code_->push_back(static_cast<uint8_t>(op));
}

void Emitter::emitValue(Op op, const rt::Value& operand) {
  emit(op);
  append(&operand, sizeof operand);
}

void Emitter::emitU16(Op op, uint16_t operand) {
  emit(op);
  append(&operand, sizeof operand);
}

void Emitter::emitOffset(Op op, int32_t offset) {
  emit(op);
  append(&offset, sizeof offset);
}

size_t Emitter::emitForwardJump(Op op) {
  emitOffset(op, 0);
  return size() - kOffsetSize;
}

void Emitter::patchToHere(size_t operandAt) {
  // With the operand at 10 and the code ending at 30, the distance is 30 - 14 = 16.
  const auto offset = static_cast<int32_t>(size() - (operandAt + kOffsetSize));
  std::memcpy(code_->data() + operandAt, &offset, sizeof offset);
}

void Emitter::emitBackwardJump(Op op, size_t target) {
  // The distance counts from the byte after the operand.
  const auto after = static_cast<int64_t>(size() + 1 + kOffsetSize);
  // At size 40, a target of 10 gives 10 - 45 = -35.
  emitOffset(op, static_cast<int32_t>(static_cast<int64_t>(target) - after));
}

}  // namespace orv::comp
