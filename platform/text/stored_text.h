// Text files as the runtime stores them: UTF-16 little-endian, and the rule that tells how a file was
// written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

// A file's text: after the mark FF FE, UTF-16 little-endian; when the first two
// bytes are both non-zero, 8-bit text (UTF-8 without its mark when it is valid,
// else Windows-1252); otherwise UTF-16 little-endian without a mark. The text
// ends at its first zero character; an odd last byte pairs with a zero byte.
std::u16string decodeStoredText(std::span<const uint8_t> bytes);
// The text as UTF-16 little-endian bytes, after the mark FF FE when `mark`.
enum class ByteOrderMark { No, Yes };
std::vector<uint8_t> encodeUtf16Le(std::u16string_view text, ByteOrderMark mark);

}  // namespace orv::plat
