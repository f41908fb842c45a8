// Colours as 8-bit red, green and blue.
#pragma once

#include <cstdint>

namespace orv::plat {

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  // The handheld's colour reference layout: red | green << 8 | blue << 16.
  static Color fromReference(uint32_t reference) {
    return {static_cast<uint8_t>(reference), static_cast<uint8_t>(reference >> 8),
            static_cast<uint8_t>(reference >> 16)};
  }
  uint32_t reference() const { return red | green << 8 | blue << 16; }
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

}  // namespace orv::plat
