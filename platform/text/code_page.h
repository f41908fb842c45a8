// Single bytes of the handheld's 8-bit code pages, converted to UTF-16.
#pragma once

#include <cstdint>
#include <optional>

namespace orv::plat {

// The UTF-16 unit that `byte` stands for in the 8-bit code page `codePage`
// (1250–1258, 437, 850, 28591, …), or none when the code page is unknown or the
// byte does not convert on its own to exactly one unit. UTF-8 (65001) is not an
// 8-bit code page and gives none.
std::optional<char16_t> decodeSingleByte(int codePage, uint8_t byte);
// True when the system can convert from `codePage`.
bool isKnownCodePage(int codePage);

}  // namespace orv::plat
