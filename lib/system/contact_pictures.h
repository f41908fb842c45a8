// The pictures of the contact store's contacts, fitted into a box.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orv::lib::system {

// The size that an image takes inside the box keeping its proportion, as
// large as fits: small pictures are enlarged as well as large ones reduced.
plat::Size FitPicture(plat::Size image, plat::Size box);

// The picture of the contact, fitted into width × height pixels over white;
// none when there is no such contact, it has no picture that decodes, or the
// box is empty. The bitmap's size is the size produced.
std::optional<plat::Bitmap> LoadContactPicture(uint32_t contactId, int width, int height);

}  // namespace orv::lib::system
