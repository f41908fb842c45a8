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

// ASCII letters map among themselves in every Unicode locale, so they skip the
// C library's tables.
char32_t upper(char32_t point) {
  if (point < 0x80) return point >= u'a' && point <= u'z' ? point - 0x20 : point;
  return plat::toUpper(point);
}
char32_t lower(char32_t point) {
  if (point < 0x80) return point >= u'A' && point <= u'Z' ? point + 0x20 : point;
  return plat::toLower(point);
}

// Maps every code point (surrogate pairs as one); unpaired surrogates stay as they are.
template <typename Map>
size_t mapInto(char16_t* out, std::u16string_view text, Map map) {
  char16_t* const start = out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t point = text[i];
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      point = 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    const char32_t mapped = map(point);
    if (mapped < 0x10000) {
      *out++ = static_cast<char16_t>(mapped);
    } else {
      *out++ = static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF));
    }
  }
  return static_cast<size_t>(out - start);
}

template <typename Map>
void appendMapped(std::u16string& out, std::u16string_view text, Map map) {
  const size_t size = out.size();
  out.resize(size + kCaseGrowth * text.size());
  out.resize(size + mapInto(out.data() + size, text, map));
}

}  // namespace

size_t upperInto(char16_t* out, std::u16string_view text) { return mapInto(out, text, upper); }
size_t lowerInto(char16_t* out, std::u16string_view text) { return mapInto(out, text, lower); }

std::u16string toUpperText(std::u16string_view text) {
  std::u16string out;
  appendMapped(out, text, upper);
  return out;
}
std::u16string toLowerText(std::u16string_view text) {
  std::u16string out;
  appendLowerText(out, text);
  return out;
}
void appendLowerText(std::u16string& out, std::u16string_view text) { appendMapped(out, text, lower); }

}  // namespace orv::lib
