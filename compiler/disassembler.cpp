// The code listing, built from the same instruction table as the code.
#include "compiler/disassembler.h"

#include <cstdio>

#include "compiler/opcodes.h"
#include "runtime/string_table.h"

namespace orv::comp {

namespace {

enum class Quoted { No, Yes };

std::string valueText(const rt::Value& value, Quoted quoted) {
  switch (value.type) {
    case rt::ValueType::Null: return "null";
    case rt::ValueType::Bool: return value.boolean ? "true" : "false";
    case rt::ValueType::Num: {
      char text[32];
      std::snprintf(text, sizeof text, "%.15g", value.num);
      return text;
    }
    case rt::ValueType::Str: {
      std::string text = value.str->utf8();
      return quoted == Quoted::Yes ? '"' + text + '"' : text;
    }
    default: return rt::kindName(value.type);
  }
}

std::string operandText(Op op, Operand kind, const uint8_t* bytes) {
  switch (kind) {
    case Operand::None: return {};
    case Operand::Value: {
      const bool isName = op == Op::GetGlobal || op == Op::SetGlobal;
      return valueText(readValue(bytes), isName ? Quoted::No : Quoted::Yes);
    }
    case Operand::Slot:
    case Operand::Count: return std::to_string(readU16(bytes));
    case Operand::Offset: {
      const int32_t offset = readI32(bytes);
      return (offset >= 0 ? "+" : "") + std::to_string(offset);
    }
    case Operand::Position: return std::to_string(readI32(bytes));
  }
  return {};
}

}  // namespace

std::string disassemble(std::span<const uint8_t> code) {
  std::string listing;
  for (size_t at = 0; at < code.size();) {
    const uint8_t opcode = code[at++];
    const OpInfo& info = opInfo(opcode);
    listing += info.name;
    if (opcode >= kOpCount) listing += ' ' + std::to_string(opcode);
    const auto size = static_cast<size_t>(operandSize(info.operand));
    if (at + size > code.size()) {
      listing += " <cut off>\n";
      break;
    }
    if (size > 0) listing += ' ' + operandText(static_cast<Op>(opcode), info.operand, &code[at]);
    listing += '\n';
    at += size;
  }
  return listing;
}

}  // namespace orv::comp
