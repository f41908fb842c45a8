// Case mapping of UTF-16 texts through the C library's Unicode tables.
#include "lib/text_case.h"

#include "platform/text/unicode.h"

namespace orv::lib {
namespace {

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Maps every code point (surrogate pairs as one); unpaired surrogates stay as they are.
template <typename Map>
std::u16string mapText(std::u16string_view text, Map map) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t point = text[i];
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      point = 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    const char32_t mapped = map(point);
    if (mapped < 0x10000) {
      out.push_back(static_cast<char16_t>(mapped));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

}  // namespace

std::u16string toUpperText(std::u16string_view text) {
  return mapText(text, plat::toUpper);
}
std::u16string toLowerText(std::u16string_view text) {
  return mapText(text, plat::toLower);
}

}  // namespace orv::lib
