// Decoding image files (BMP, ICO, PNG, JPEG, GIF) into bitmaps.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace orv::plat {

// The first image of the file at a device path, with its alpha; none when the
// file cannot be read or decoded.
std::optional<Bitmap> loadImageFile(std::string_view devicePath);

}  // namespace orv::plat
