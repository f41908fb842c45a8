// The code listing, built from the same instruction table as the code.
#include "compiler/disassembler.h"

#include <cstdio>

#include "compiler/opcodes.h"
#include "platform/text/utf.h"
#include "runtime/function.h"
#include "runtime/string_table.h"

namespace orv::comp {

namespace {

// Turns a code buffer into text through one shared walk: forEachInstruction reads an opcode, takes
// the size of its operand from the instruction table and hands the instruction's offset and text
// to a visitor. disassemble joins these texts, while listCode also looks up each offset in the
// line table to head runs of instructions with their source line. The walk has no markers to
// resynchronise on, so a wrong operand size would garble what follows.
enum class Quoted { No, Yes };

std::string valueText(const rt::Value& value, Quoted quoted) {
  switch (value.type) {
    case rt::ValueType::Null: return "null";
    case rt::ValueType::Bool: return value.boolean ? "true" : "false";
    case rt::ValueType::Num: {
      char text[32];
      // Fifteen significant digits show 0.1 as 0.1, where seventeen would give
      // 0.10000000000000001; numbers that differ only beyond that look alike.
      std::snprintf(text, sizeof text, "%.15g", value.num);
      return text;
    }
    case rt::ValueType::Str: {
      std::string text = value.str->utf8();
      return quoted == Quoted::Yes ? '"' + text + '"' : text;
    }
    case rt::ValueType::Func:
      return value.func->name.empty() ? "<function>" : "<function " + plat::utf16ToUtf8(value.func->name) + ">";
    default: return rt::kindName(value.type);
  }
}

std::string operandText(Op op, Operand kind, const uint8_t* bytes) {
  switch (kind) {
    case Operand::None: return {};
    case Operand::Value: {
      // Names and constants are both stored as values, so only the opcode tells whether a str is
      // to be quoted.
      const bool isName = op == Op::GetGlobal || op == Op::SetGlobal;
      return valueText(readValue(bytes), isName ? Quoted::No : Quoted::Yes);
    }
    case Operand::Slot:
    case Operand::Count: return std::to_string(readU16(bytes));
    case Operand::Offset: {
      const int32_t offset = readI32(bytes);
      // A negative number brings its own sign, so only the plus is added here.
      return (offset >= 0 ? "+" : "") + std::to_string(offset);
    }
    case Operand::Position: return std::to_string(readI32(bytes));
  }
  return {};
}

enum class Targets { Hidden, Shown };  // whether a jump's operand is followed by the offset it leads to

// Calls `visit(offset, text)` for each instruction, where `text` is its name
// and operand; stops at a cut-off operand.
template <typename Visit>
void forEachInstruction(std::span<const uint8_t> code, Targets targets, Visit visit) {
  for (size_t at = 0; at < code.size();) {
    const size_t start = at;
    const uint8_t opcode = code[at++];
    const OpInfo& info = opInfo(opcode);
    std::string text = info.name;
    if (opcode >= kOpCount) text += ' ' + std::to_string(opcode);
    const auto size = static_cast<size_t>(operandSize(info.operand));
    // `at` is already past the opcode, so this measures the operand alone and keeps the reads
    // below inside the buffer.
    if (at + size > code.size()) {
      visit(start, text + " <cut off>");
      return;
    }
    // The size test also guards `code[at]`, which would lie past the end for a last instruction
    // without an operand.
    if (size > 0) text += ' ' + operandText(static_cast<Op>(opcode), info.operand, &code[at]);
    if (info.operand == Operand::Offset && targets == Targets::Shown) {
      // Distances count from the byte after the operand: a jump at 17 has its operand at 18 to 21,
      // so +7 leads to 22 + 7 = 29.
      text += " -> " + std::to_string(static_cast<int64_t>(at + size) + readI32(&code[at]));
    }
    at += size;
    visit(start, text);
  }
}

}  // namespace

std::string disassemble(std::span<const uint8_t> code) {
  std::string listing;
  forEachInstruction(code, Targets::Hidden, [&](size_t, const std::string& text) { listing += text + '\n'; });
  return listing;
}

std::string listCode(std::span<const uint8_t> code, const LineTable& lines, const SourceLineText& lineComment) {
  std::string listing;
  SourcePlace shown;
  forEachInstruction(code, Targets::Shown, [&](size_t at, const std::string& text) {
    const SourcePlace place = lines.find(static_cast<uint32_t>(at));
    // An unknown place leaves `shown` as it is, so a line's run that it interrupts gets no second
    // heading.
    if (place.known() && (place.line != shown.line || place.file != shown.file)) {
      listing += "  ; " + lineComment(place) + '\n';
      shown = place;
    }
    char offset[16];
    std::snprintf(offset, sizeof offset, "%8zu  ", at);
    listing += offset + text + '\n';
  });
  return listing;
}

}  // namespace orv::comp
