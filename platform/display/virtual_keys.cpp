// The one table of named virtual keys, with the desktop keys that produce them.
#include "platform/display/virtual_keys.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <string>

#include "platform/wm/message.h"

namespace orv::plat {
namespace {

// Turns key names and desktop key codes into the handheld's virtual-key codes. keyChordByName
// strips leading modifiers and hands the rest to virtualKeyByName, which tries a single letter or
// digit, then the table, then a function key, then a numeric code. virtualKeyOfSdl works out
// letters, digits and function keys by arithmetic and searches the same table for the rest, so one
// new row serves both directions. Names in the table must be lower case, because they are compared
// with lowered input.
struct NamedKey {
  std::string_view name;  // the virtual-key name without its prefix, lower case
  int code;
  SDL_Keycode sdl;
  SDL_Keycode sdlOther = SDLK_UNKNOWN;  // a second desktop key with the same meaning
};

constexpr NamedKey kNamedKeys[] = {
    {"back", 0x08, SDLK_BACKSPACE},
    {"tab", 0x09, SDLK_TAB},
    {"clear", 0x0C, SDLK_CLEAR},
    {"return", 0x0D, SDLK_RETURN, SDLK_KP_ENTER},
    {"shift", 0x10, SDLK_LSHIFT, SDLK_RSHIFT},
    {"control", 0x11, SDLK_LCTRL, SDLK_RCTRL},
    {"menu", 0x12, SDLK_LALT, SDLK_RALT},
    {"pause", 0x13, SDLK_PAUSE},
    {"capital", 0x14, SDLK_CAPSLOCK},
    {"escape", 0x1B, SDLK_ESCAPE},
    {"space", 0x20, SDLK_SPACE},
    {"prior", 0x21, SDLK_PAGEUP},
    {"next", 0x22, SDLK_PAGEDOWN},
    {"end", 0x23, SDLK_END},
    {"home", 0x24, SDLK_HOME},
    {"left", 0x25, SDLK_LEFT},
    {"up", 0x26, SDLK_UP},
    {"right", 0x27, SDLK_RIGHT},
    {"down", 0x28, SDLK_DOWN},
    {"insert", 0x2D, SDLK_INSERT},
    {"delete", 0x2E, SDLK_DELETE},
};

// Function keys have consecutive codes from here, so F4 is 0x70 + 4 - 1 = 0x73, the same as
// kKeyF4.
constexpr int kKeyF1 = 0x70;
constexpr int kFunctionKeys = 24;

std::string lower(std::string_view text) {
  std::string result(text);
  // The cast matters because std::tolower is undefined for a negative char, which bytes above 127
  // can be.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::optional<int> parseCode(std::string_view text) {
  int base = 10;
  // Only a lower-case prefix is tested, so callers pass lowered text. A bare "0x" stays decimal
  // and is refused below, where parsing stops at the x.
  if (text.size() > 2 && text[0] == '0' && text[1] == 'x') {
    text.remove_prefix(2);
    base = 16;
  }
  int code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, base);
  // The whole text must be used up, so "12a" is refused, and the range check also turns away a
  // parsed minus sign.
  if (error != std::errc() || end != text.data() + text.size() || code < 1 || code > 254) return std::nullopt;
  return code;
}

}  // namespace

std::optional<int> virtualKeyByName(std::string_view name) {
  const std::string key = lower(name);
  // A single digit names that digit's key, not a code: "8" gives 0x38, while code 8 has to be
  // written "back", "08" or "0x08".
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
    return std::toupper(static_cast<unsigned char>(key[0]));  // letters and digits are their ASCII capitals
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return named.code;
  }
  if (key.size() > 1 && key[0] == 'f' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    const std::optional<int> number = parseCode(std::string_view(key).substr(1));
    // "f24" gives 0x70 + 23 = 0x87 and "f25" gives nothing. The test for a leading 0 refuses
    // "f01", and "f0x1", which parseCode would read as hexadecimal.
    if (number && *number <= kFunctionKeys && key[1] != '0') return kKeyF1 + *number - 1;
    return std::nullopt;
  }
  return parseCode(key);
}

std::optional<KeyChord> keyChordByName(std::string_view name) {
  struct NamedModifier {
    std::string_view name;
    int bit;
  };
  constexpr NamedModifier kModifiers[] = {
      {"shift", kModShift}, {"ctrl", kModControl}, {"control", kModControl}, {"alt", kModAlt}};
  KeyChord chord;
  // A plus at the very end is no separator: "shift+" goes to virtualKeyByName whole and finds no
  // key.
  for (size_t plus; (plus = name.find('+')) != std::string_view::npos && plus + 1 < name.size();) {
    const std::string modifier = lower(name.substr(0, plus));
    const NamedModifier* found = nullptr;
    for (const NamedModifier& named : kModifiers) {
      if (named.name == modifier) found = &named;
    }
    if (!found) return std::nullopt;
    chord.modifiers |= found->bit;
    name.remove_prefix(plus + 1);
  }
  const std::optional<int> key = virtualKeyByName(name);
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

int modifiersOfSdl(int sdlModifiers) {
  return (sdlModifiers & KMOD_SHIFT ? kModShift : 0) | (sdlModifiers & KMOD_CTRL ? kModControl : 0) |
         (sdlModifiers & KMOD_ALT ? kModAlt : 0);
}

std::optional<int> virtualKeyOfSdl(int sdlKey) {
  if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)) {
    // SDL's letter codes are lower-case ASCII, so SDLK_a (0x61) becomes 0x41; digits pass
    // unchanged.
    return std::toupper(sdlKey);
  }
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return kKeyF1 + (sdlKey - SDLK_F1);
  // SDL numbers F13 to F24 as a run apart from F1 to F12, hence the second base: F13 gives 0x7C.
  if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F24) return kKeyF1 + 12 + (sdlKey - SDLK_F13);
  for (const NamedKey& named : kNamedKeys) {
    // Without the SDLK_UNKNOWN test, an unknown key would match the first row that has no second
    // key.
    if (named.sdl == sdlKey || (named.sdlOther != SDLK_UNKNOWN && named.sdlOther == sdlKey))
      return named.code;
  }
  return std::nullopt;
}

}  // namespace orv::plat
