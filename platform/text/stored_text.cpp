// Decoding and encoding the runtime's stored text files.
#include "platform/text/stored_text.h"

#include <algorithm>

#include "platform/text/code_page.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

// Reads a stored text file's bytes as UTF-16 and writes UTF-16 back as bytes. decodeStoredText
// picks the form from the first two bytes alone, then hands the whole span to utf16Text or
// eightBitText; encodeUtf16Le is the way back.
constexpr int kWindowsLatin = 1252;

std::u16string utf16Text(std::span<const uint8_t> bytes, size_t first) {
  std::u16string text;
  for (size_t i = first; i < bytes.size(); i += 2) {
    const uint8_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    // The low byte comes first whatever the host's byte order: 41 00 gives U+0041.
    const auto unit = static_cast<char16_t>(bytes[i] | high << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

std::u16string eightBitText(std::span<const uint8_t> bytes) {
  // The text is cut before the UTF-8 test, so bytes after the zero cannot sway it.
  const auto end = std::find(bytes.begin(), bytes.end(), 0);
  const std::string_view chars(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<size_t>(end - bytes.begin()));
  if (isValidUtf8(chars)) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    return utf8ToUtf16(chars.starts_with(kUtf8Mark) ? chars.substr(kUtf8Mark.size()) : chars);
  }
  std::u16string text;
  text.reserve(chars.size());
  for (const char byte : chars) {
    const auto b = static_cast<uint8_t>(byte);
    // A byte without a Windows-1252 character keeps its own value as the unit.
    text.push_back(decodeSingleByte(kWindowsLatin, b).value_or(b));
  }
  return text;
}

}  // namespace

std::u16string decodeStoredText(std::span<const uint8_t> bytes) {
  // Missing bytes count as zero, so a file of one byte takes the UTF-16 path: a lone 41 still
  // gives "A".
  const uint8_t first = bytes.size() > 0 ? bytes[0] : 0;
  const uint8_t second = bytes.size() > 1 ? bytes[1] : 0;
  if (first == 0xFF && second == 0xFE) return utf16Text(bytes, 2);
  if (first != 0 && second != 0) return eightBitText(bytes);
  return utf16Text(bytes, 0);
}

std::vector<uint8_t> encodeUtf16Le(std::u16string_view text, ByteOrderMark mark) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2 + 2);
  if (mark == ByteOrderMark::Yes) bytes.insert(bytes.end(), {0xFF, 0xFE});
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

}  // namespace orv::plat
