// The handheld's virtual-key codes: by name (scripted steps) and from desktop keys.
#pragma once

#include <optional>
#include <string_view>

namespace orv::plat {

inline constexpr int kKeyBack = 0x08;
inline constexpr int kKeyTab = 0x09;
inline constexpr int kKeyReturn = 0x0D;
inline constexpr int kKeyEscape = 0x1B;
inline constexpr int kKeySpace = 0x20;
inline constexpr int kKeyPrior = 0x21;
inline constexpr int kKeyNext = 0x22;
inline constexpr int kKeyEnd = 0x23;
inline constexpr int kKeyHome = 0x24;
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;
inline constexpr int kKeyInsert = 0x2D;
inline constexpr int kKeyDelete = 0x2E;
inline constexpr int kKeyF4 = 0x73;

// A key with the modifier keys held (kModShift, kModControl, kModAlt of platform/wm/message.h).
struct KeyChord {
  int key = 0;
  int modifiers = 0;
};

// A key's name without regard to case: a virtual-key name ("left", "return",
// "f1"…), one letter or digit, or a code 1–254 in decimal or with 0x.
std::optional<int> virtualKeyByName(std::string_view name);
// A key name after any held modifiers, each ending in "+": "Shift+Left", "ctrl+alt+c".
// The modifiers are "shift", "ctrl" or "control", and "alt", without regard to case.
std::optional<KeyChord> keyChordByName(std::string_view name);
// The modifiers of a desktop (SDL) key modifier state.
int modifiersOfSdl(int sdlModifiers);
// The virtual key of a desktop (SDL) key code; none for keys the handheld lacks.
std::optional<int> virtualKeyOfSdl(int sdlKey);

}  // namespace orv::plat
