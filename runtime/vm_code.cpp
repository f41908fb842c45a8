// Translating a code buffer into the machine's private form: decode every
// instruction, fuse the short sequences of the pattern table, resolve jumps.
#include "runtime/vm_code.h"

#include <string_view>

namespace orv::rt {

using comp::Op;

namespace {

// An instruction of the buffer with its operands decoded.
struct Decoded {
  uint32_t offset;
  Instr instr;
  bool jumps = false;
  int64_t jumpTo = 0;  // a jump's destination offset in the buffer
};

// The shape of a fused sequence, one letter per instruction: L GetLocal, K
// PushConst, N PushConst null, G GetGlobal, A Add…Div, C Eq…Ge, I GetIndex,
// S SetLocal, J JumpIfFalse.
// Longer shapes come first, so each place takes the longest that fits.
struct Pattern {
  std::string_view shape;
  XOp first;  // the form's instruction for the first operator (Add, Eq or GetIndex)
};
constexpr Pattern kPatterns[] = {
    {"LKAS", XOp::LKS_Add}, {"LLAS", XOp::LLS_Add}, {"LKCJ", XOp::LKJ_Eq}, {"LLCJ", XOp::LLJ_Eq},
    {"LKA", XOp::LK_Add},   {"LLA", XOp::LL_Add},   {"LKI", XOp::LM_GetIndex}, {"LLI", XOp::LLM_GetIndex},
    {"KAS", XOp::TKS_Add},  {"LAS", XOp::TLS_Add},  {"KCJ", XOp::TKJ_Eq},  {"KA", XOp::TK_Add},
    {"LA", XOp::TL_Add},    {"KI", XOp::TM_GetIndex}, {"LI", XOp::TLM_GetIndex}, {"AS", XOp::TTS_Add},
    {"CJ", XOp::TTJ_Eq},    {"LKN", XOp::LKN_Push}, {"LK", XOp::LK_Push}, {"GN", XOp::GN_Push},
};

bool isArithmetic(XOp op) { return op >= XOp::Add && op <= XOp::Div; }
bool isComparison(XOp op) { return op >= XOp::Eq && op <= XOp::Ge; }

bool fits(char letter, XOp op) {
  switch (letter) {
    case 'L': return op == XOp::GetLocal;
    case 'K': return op == XOp::PushConst;
    case 'N': return op == XOp::PushConst;
    case 'G': return op == XOp::GetGlobal;
    case 'A': return isArithmetic(op);
    case 'C': return isComparison(op);
    case 'I': return op == XOp::GetIndex;
    case 'S': return op == XOp::SetLocal;
    case 'J': return op == XOp::JumpIfFalse;
  }
  return false;
}

// The fused instruction for the sequence at `at`, when a pattern fits it. A
// constant that arithmetic or an ordering uses must be a number, since only
// numbers take the fused way.
bool fuse(const std::vector<Decoded>& plain, size_t at, Decoded& fused, size_t& length) {
  for (const Pattern& pattern : kPatterns) {
    const std::string_view shape = pattern.shape;
    if (at + shape.size() > plain.size()) continue;
    bool matches = true;
    for (size_t i = 0; i < shape.size() && matches; ++i) {
      const Instr& part = plain[at + i].instr;
      matches = fits(shape[i], part.op) && (shape[i] != 'N' || part.k.isNull());
    }
    if (!matches) continue;
    fused = Decoded{plain[at].offset, Instr{}};
    int operatorIndex = 0;
    bool numericConstant = false;
    int locals = 0;
    const bool twoLocals = shape.starts_with("LL") || shape.starts_with("LK");
    for (size_t i = 0; i < shape.size(); ++i) {
      const Decoded& part = plain[at + i];
      switch (shape[i]) {
        case 'L':
          (twoLocals && locals++ == 0 ? fused.instr.a : fused.instr.b) = part.instr.a;
          break;
        case 'K':
        case 'G': fused.instr.k = part.instr.k; break;
        case 'A':
          operatorIndex = static_cast<int>(part.instr.op) - static_cast<int>(XOp::Add);
          numericConstant = true;
          break;
        case 'C':
          operatorIndex = static_cast<int>(part.instr.op) - static_cast<int>(XOp::Eq);
          numericConstant = part.instr.op != XOp::Eq && part.instr.op != XOp::Ne;
          break;
        case 'S': fused.instr.d = part.instr.a; break;
        case 'J':
          fused.jumps = true;
          fused.jumpTo = part.jumpTo;
          break;
      }
    }
    if (numericConstant && shape.find('K') != std::string_view::npos && !fused.instr.k.isNum()) continue;
    fused.instr.op = static_cast<XOp>(static_cast<int>(pattern.first) + operatorIndex);
    length = shape.size();
    return true;
  }
  return false;
}

// Decodes the buffer; `ordinal[offset]` receives, for each instruction start,
// the number of kept instructions before it. Instructions without effect
// (MethodKey and bytes outside the set) are left out; a jump to one goes on
// to the next kept instruction.
std::vector<Decoded> decode(std::span<const uint8_t> code, std::vector<int32_t>& ordinal) {
  std::vector<Decoded> plain;
  ordinal.assign(code.size() + 1, -1);
  size_t offset = 0;
  while (offset < code.size()) {
    const uint8_t opcode = code[offset];
    const comp::OpInfo& info = comp::opInfo(opcode);
    const size_t size = 1 + comp::operandSize(info.operand);
    if (offset + size > code.size()) break;  // a cut instruction ends the code
    ordinal[offset] = static_cast<int32_t>(plain.size());
    const uint8_t* operand = code.data() + offset + 1;
    Decoded d{static_cast<uint32_t>(offset), Instr{static_cast<XOp>(opcode)}};
    switch (info.operand) {
      case comp::Operand::Value: d.instr.k = comp::readValue(operand); break;
      case comp::Operand::Slot:
      case comp::Operand::Count: d.instr.a = comp::readU16(operand); break;
      case comp::Operand::Offset:
        d.jumps = true;
        d.jumpTo = static_cast<int64_t>(offset + size) + comp::readI32(operand);
        break;
      case comp::Operand::Position: d.instr.target = comp::readI32(operand); break;
      case comp::Operand::None: break;
    }
    if (opcode < comp::kOpCount && static_cast<Op>(opcode) != Op::MethodKey) plain.push_back(d);
    offset += size;
  }
  return plain;
}

}  // namespace

Program Translate(std::span<const uint8_t> code) {
  std::vector<int32_t> ordinal;
  const std::vector<Decoded> plain = decode(code, ordinal);

  Program program;
  std::vector<size_t> jumps;                       // the translated instructions that jump
  std::vector<int64_t> jumpTo;                     // and their destinations in the buffer
  std::vector<int32_t> placeOf(plain.size() + 1);  // kept instruction → its translated index
  const auto emit = [&](const Decoded& d) {
    if (d.jumps) {
      jumps.push_back(program.code.size());
      jumpTo.push_back(d.jumpTo);
    }
    program.code.push_back(d.instr);
    program.offsets.push_back(d.offset);
  };
  for (size_t at = 0; at < plain.size();) {
    Decoded fused;
    size_t length = 1;
    const bool isFused = fuse(plain, at, fused, length);
    if (isFused) emit(fused);
    for (size_t i = 0; i < length; ++i) {
      placeOf[at + i] = static_cast<int32_t>(program.code.size()) - (isFused && i == 0 ? 1 : 0);
      emit(plain[at + i]);
    }
    at += length;
  }
  const auto end = static_cast<int32_t>(program.code.size());
  placeOf[plain.size()] = end;
  emit(Decoded{static_cast<uint32_t>(code.size()), Instr{XOp::End}});

  // Instructions not kept take the place of the next kept one.
  for (size_t offset = code.size() + 1; offset-- > 0;) {
    if (ordinal[offset] >= 0) ordinal[offset] = placeOf[ordinal[offset]];
  }
  for (size_t i = 0; i < jumps.size(); ++i) {
    const int64_t to = jumpTo[i];
    const bool valid = to >= 0 && to <= static_cast<int64_t>(code.size()) && ordinal[to] >= 0;
    const int32_t destination = valid ? ordinal[to] : end;  // a jump between instructions ends the run
    program.code[jumps[i]].target = destination - static_cast<int32_t>(jumps[i]);
  }
  for (Instr& instr : program.code) {
    if (instr.op == XOp::GetGlobal || instr.op == XOp::GN_Push) {
      instr.target = static_cast<int32_t>(program.globals.size());
      program.globals.emplace_back();
    }
  }
  return program;
}

}  // namespace orv::rt
