// Writes instructions with their little-endian operands into a code buffer,
// patches the distances of forward jumps, and notes in the buffer's line table
// the source place each instruction comes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compiler/line_table.h"
#include "compiler/opcodes.h"
#include "runtime/value.h"

namespace orv::comp {

class Emitter {
 public:
  void setBuffer(std::vector<uint8_t>* code, LineTable* lines) {
    code_ = code;
    lines_ = lines;
  }
  std::vector<uint8_t>* buffer() const { return code_; }
  LineTable* lines() const { return lines_; }
  // The place of the instructions emitted from now on.
  void setPlace(const SourcePlace& place) { place_ = place; }
  // The current end of code, where the next instruction goes.
  size_t size() const { return code_->size(); }

  void emit(Op op);
  void emitValue(Op op, const rt::Value& operand);
  void emitU16(Op op, uint16_t operand);  // a slot or a count

  // Writes a jump with distance 0 and returns where its operand lies, for patchToHere.
  size_t emitForwardJump(Op op);
  // Points the jump whose operand lies at `operandAt` to the current end of code.
  void patchToHere(size_t operandAt);
  // Writes a jump to `target`, an earlier position.
  void emitBackwardJump(Op op, size_t target);

 private:
  void append(const void* bytes, size_t count);
  void emitOffset(Op op, int32_t offset);

  std::vector<uint8_t>* code_ = nullptr;
  LineTable* lines_ = nullptr;
  SourcePlace place_;
};

}  // namespace orv::comp
