// Encrypt and Decrypt of the system library: RC4 over the UTF-16LE bytes of a
// text, keyed from the password as the handheld does.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/system/system_library.h"
#include "platform/crypto/cipher.h"
#include "runtime/native.h"
#include "runtime/string_table.h"

namespace orv::lib::system {
namespace {

std::vector<uint8_t> littleEndianBytes(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

// The units of little-endian bytes up to, not including, the first zero unit:
// the script sees the cipher's buffer as a terminated text.
std::u16string textUpToZero(const std::vector<uint8_t>& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

// RC4 is its own inverse, so Encrypt and Decrypt are this one transformation.
// The cipher cannot fail here, so the result is never null.
int Crypt(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  // Copied out before the password's text form is made.
  std::vector<uint8_t> data = littleEndianBytes(rt::ArgText(interpreter, 1)->view());
  const plat::Rc4Key key = plat::deriveRc4Key(littleEndianBytes(rt::ArgText(interpreter, 2)->view()));
  plat::rc4Transform(key, data);
  return rt::PushString(interpreter, textUpToZero(data));
}

}  // namespace

void registerEncryption(Interpreter& interpreter) {
  rt::RegisterFunction(interpreter, "Encrypt", Crypt);
  rt::RegisterFunction(interpreter, "Decrypt", Crypt);
}

}  // namespace orv::lib::system
