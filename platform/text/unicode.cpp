// Unicode character classes and case mapping through one locale of their own.
#include "platform/text/unicode.h"

#include <wctype.h>

namespace orv::plat {

// Passes character tests and case mapping to the C library's wide-character functions with one
// shared locale, so the process's own locale has no say. The first call creates that locale; later
// calls reuse it, and it is not freed.
locale_t unicodeLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK | LC_NUMERIC_MASK, "C.UTF-8", locale_t{});
    return made ? made : newlocale(LC_CTYPE_MASK | LC_NUMERIC_MASK, "C", locale_t{});
  }();
  return locale;
}

bool isLetter(char32_t point) { return iswalpha_l(static_cast<wint_t>(point), unicodeLocale()); }
bool isSpace(char32_t point) { return iswspace_l(static_cast<wint_t>(point), unicodeLocale()); }
char32_t toUpper(char32_t point) { return towupper_l(static_cast<wint_t>(point), unicodeLocale()); }
char32_t toLower(char32_t point) { return towlower_l(static_cast<wint_t>(point), unicodeLocale()); }

}  // namespace orv::plat
