// Decoding image files (BMP, ICO, PNG, JPEG, GIF) into bitmaps.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace orv::plat {

// The first image of the file at a device path, with its alpha; none when the
// file cannot be read or decoded.
std::optional<Bitmap> loadImageFile(std::string_view devicePath);
// The same for an image already in memory.
std::optional<Bitmap> decodeImage(std::span<const uint8_t> bytes);

}  // namespace orv::plat
