// Strict UTF-8 ⇄ UTF-16 conversion for script texts, file names and output.
#include "platform/text/utf.h"

#include <cstdint>
#include <optional>

namespace orv::plat {
namespace {

// Converts text between UTF-8 and UTF-16 and tests UTF-8 for validity. Both readers of UTF-8 go
// through decodeOne, so isValidUtf8 rejects exactly the input in which utf8ToUtf16 would put a
// replacement. The other direction joins surrogate pairs first and lets appendUtf8 write the
// bytes.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one strict UTF-8 sequence at `index` and moves past it. An invalid
// sequence (stray continuation, overlong form, surrogate, beyond U+10FFFF,
// truncated) gives none and moves past its lead byte and the continuation bytes
// examined, so a truncated sequence costs one replacement.
std::optional<char32_t> decodeOne(std::string_view bytes, size_t& index) {
  const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = byteAt(index++);
  if (lead < 0x80) return lead;
  int length;
  char32_t code;
  // The smallest code that needs this length; E0 80 80 decodes to 0, below 0x800, and is refused
  // as overlong.
  char32_t minimum;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence is not consumed, so it is decoded afresh: E2 41 gives
    // U+FFFD and then "A".
    if (index >= bytes.size() || (byteAt(index) & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byteAt(index++) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return code;
}

// Expects a code up to U+10FFFF that is no surrogate, which utf16ToUtf8 ensures. U+20AC becomes E2
// 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since a sequence never yields more units than it has bytes.
  out.reserve(utf8.size());
  for (size_t index = 0; index < utf8.size();) {
    const char32_t code = decodeOne(utf8, index).value_or(kReplacement);
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t code = utf16[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      // The increment consumes the low surrogate, so the loop does not meet it again as an
      // unpaired one.
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    appendUtf8(out, code);
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t index = 0; index < bytes.size();) {
    if (!decodeOne(bytes, index)) return false;
  }
  return true;
}

}  // namespace orv::plat
