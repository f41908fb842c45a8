// The handheld's virtual-key codes: by name (scripted steps) and from desktop keys.
#pragma once

#include <optional>
#include <string_view>

namespace orv::plat {

inline constexpr int kKeyReturn = 0x0D;
inline constexpr int kKeyEscape = 0x1B;

// A key's name without regard to case: a virtual-key name ("left", "return",
// "f1"…), one letter or digit, or a code 1–254 in decimal or with 0x.
std::optional<int> virtualKeyByName(std::string_view name);
// The virtual key of a desktop (SDL) key code; none for keys the handheld lacks.
std::optional<int> virtualKeyOfSdl(int sdlKey);

}  // namespace orv::plat
