// Unicode character classes and case mapping, whatever locale the process runs in.
#pragma once

#include <locale.h>

namespace orv::plat {

// The "C.UTF-8" locale for character classes and number conversion; the "C"
// locale (ASCII only) on a system without it. Never null.
locale_t unicodeLocale();

bool isLetter(char32_t point);
bool isSpace(char32_t point);
char32_t toUpper(char32_t point);
char32_t toLower(char32_t point);

}  // namespace orv::plat
