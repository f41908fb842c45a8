// Decoding image files (BMP, ICO, PNG, JPEG, GIF) into pictures and bitmaps.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/imaging/picture.h"

namespace orv::plat {

// The first image of the data with its alpha; none when it is none of the
// formats above, cannot be decoded, or is larger than the picture limits
// (refused before its pixels are allocated).
std::optional<Picture> decodePicture(std::span<const uint8_t> bytes);
// The same for the file at a device path; none when it cannot be read either.
std::optional<Picture> loadPictureFile(std::string_view devicePath);

// The same, premultiplied for drawing.
std::optional<Bitmap> decodeImage(std::span<const uint8_t> bytes);
std::optional<Bitmap> loadImageFile(std::string_view devicePath);

}  // namespace orv::plat
