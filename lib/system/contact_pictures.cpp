// Contact pictures: decoded from the vCard, fitted into the asked box and drawn over white.
#include "lib/system/contact_pictures.h"

#include "platform/device/contacts.h"
#include "platform/gfx/device_context.h"
#include "platform/imaging/image_file.h"

namespace orv::lib::system {

// Tries the full box height first and falls back to the full width when the picture would then be
// too wide. A 400×300 image in a 100×100 box would need width 133, so it becomes 100×75.
plat::Size FitPicture(plat::Size image, plat::Size box) {
  if (image.width <= 0 || image.height <= 0) return {};
  const int64_t width = int64_t{image.width} * box.height / image.height;
  if (width >= 0 && width <= box.width) return {static_cast<int>(width), box.height};
  return {box.width, static_cast<int>(int64_t{image.height} * box.width / image.width)};
}

std::optional<plat::Bitmap> LoadContactPicture(uint32_t contactId, int width, int height) {
  const std::optional<plat::Contact> contact = plat::findContact(contactId);
  if (!contact || contact->photo.empty()) return std::nullopt;
  const std::optional<plat::Bitmap> image = plat::decodeImage(contact->photo);
  if (!image) return std::nullopt;
  const plat::Size size = FitPicture(image->size(), {width, height});
  // Integer division can reduce the short side of a very long image to zero: 1000×1 in a 100×100
  // box gives 100×0, so there is no picture.
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  plat::Bitmap picture(size.width, size.height);
  {
    // The inner block ends the drawing context's life before the bitmap it draws on is returned.
    plat::DeviceContext dc(picture);
    dc.drawBitmap(*image, {0, 0, image->width() - 1, image->height() - 1},
                  {0, 0, size.width - 1, size.height - 1});
  }
  return picture;
}

}  // namespace orv::lib::system
