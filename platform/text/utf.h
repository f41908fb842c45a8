// Conversions between UTF-8 and the UTF-16 of script texts.
#pragma once

#include <string>
#include <string_view>

namespace orv::plat {

// Invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);
bool isValidUtf8(std::string_view bytes);

}  // namespace orv::plat
