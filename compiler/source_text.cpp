// Decoding the bytes of a script or include file into UTF-16 text.
#include <algorithm>
#include <array>
#include <string_view>

#include "compiler/lexer.h"
#include "platform/text/utf.h"

namespace orv::comp {
namespace {

// Windows-1252 at 0x80–0x9F; the five unassigned bytes keep their own values.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The size test comes first because std::equal would otherwise read past the end of a file shorter
// than the mark.
bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Pairs of bytes from `first` on; an odd last byte is dropped.
std::u16string utf16(const std::vector<uint8_t>& bytes, size_t first, bool bigEndian) {
  std::u16string text;
  // `first` must not exceed the size, or the unsigned difference wraps; callers pass 0, or 2 once
  // a two-byte mark has matched.
  text.reserve((bytes.size() - first) / 2);
  for (size_t i = first; i + 1 < bytes.size(); i += 2) {
    const uint8_t low = bigEndian ? bytes[i + 1] : bytes[i];
    const uint8_t high = bigEndian ? bytes[i] : bytes[i + 1];
    text.push_back(static_cast<char16_t>(low | high << 8));
  }
  return text;
}

std::u16string windows1252(const std::vector<uint8_t>& bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  // Byte 0x80 takes entry 0, 0x20AC; bytes outside 0x80–0x9F already equal their UTF-16 unit.
  for (uint8_t b : bytes) text.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
  return text;
}

// The view borrows the vector's bytes, so it must not outlive them.
std::string_view asChars(const std::vector<uint8_t>& bytes, size_t first) {
  return {reinterpret_cast<const char*>(bytes.data()) + first, bytes.size() - first};
}

}  // namespace

std::u16string decodeSourceText(const std::vector<uint8_t>& bytes) {
  if (startsWith(bytes, {0xFF, 0xFE})) return utf16(bytes, 2, false);
  // Has to precede the search for zero bytes, which would read big-endian text as little-endian.
  if (startsWith(bytes, {0xFE, 0xFF})) return utf16(bytes, 2, true);
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return plat::utf8ToUtf16(asChars(bytes, 3));
  // ASCII characters in UTF-16 have a zero high byte, which gives unmarked UTF-16 away; without
  // any zero byte the file is taken as UTF-8 or Windows-1252.
  if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end()) return utf16(bytes, 0, false);
  const std::string_view chars = asChars(bytes, 0);
  return plat::isValidUtf8(chars) ? plat::utf8ToUtf16(chars) : windows1252(bytes);
}

}  // namespace orv::comp
