// Choosing, measuring and placing the picture of an image view.
#include "views/image_view.h"

#include <cstdint>

#include "runtime/text_form.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {
namespace {

// Shows the picture named by a view's `image` property, which is read again at each measuring and
// each drawing, so a changed property takes effect without a notification. chooseImage() brings
// the holder up to date first; the size and the drawing then come from the holder. Drawing turns
// `mode` into a box inside the content and `blend` into an opacity.
enum class ImageMode { Natural, Uniform, Stretch };

ImageMode modeOf(const std::u16string& mode) {
  if (mode == u"uniform") return ImageMode::Uniform;
  if (mode == u"stretch") return ImageMode::Stretch;
  return ImageMode::Natural;
}

// The largest box of the picture's proportions that fits the content, at its top-left corner.
plat::Rect uniformBox(const plat::Rect& r, plat::Size picture) {
  // Neither picture side nor content side may be zero here; drawContent checks that before the
  // call. A 400 × 100 picture in a 200 × 100 content is wider (2 > 1), so it becomes 200 × 50.
  const int64_t width = r.width(), height = r.height();
  const bool wider =
      static_cast<double>(picture.width) / width > static_cast<double>(picture.height) / height;
  const int64_t w = wider ? width : picture.width * height / picture.height;
  const int64_t h = wider ? width * picture.height / picture.width : height;
  return {r.left, r.top, static_cast<int>(r.left + w - 1), static_cast<int>(r.top + h - 1)};
}

}  // namespace

// A null `image` leaves the holder as it was, so callers must go by the result and not by what the
// holder still has.
bool TImage::chooseImage() {
  const rt::Value image = Property(interpreter_, table_, "image");
  if (image.isNull()) return false;
  if (image.type == rt::ValueType::Binary) {
    // The holder now owns the bitmap and deletes it when the image changes.
    holder_.adopt(image.binary);
  } else {
    std::u16string name;
    rt::AppendText(name, image, rt::Quoted::No);
    holder_.loadFile(name);
  }
  return true;
}

plat::Size TImage::imageSize() {
  return chooseImage() ? holder_.naturalSize() : plat::Size{};
}

void TImage::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  if (!chooseImage()) return;
  const plat::Size picture = holder_.naturalSize();
  const plat::Rect r = contentRect();
  if (picture.width <= 0 || picture.height <= 0 || r.empty()) return;
  const ImageMode mode = modeOf(TextProperty(interpreter_, table_, "mode"));
  const std::optional<int> blend = NumberProperty(interpreter_, table_, "blend");
  // An absent or out-of-range blend means fully opaque: 150 counts as 100, not as a clamped value.
  const int opacity = blend && *blend >= 0 && *blend <= 100 ? *blend : 100;

  // Stretch keeps this box, the whole content.
  plat::Rect box = r;
  if (mode == ImageMode::Natural)
    box = AlignRect(r, HAlignOf(*this), VAlignOf(*this), picture.width, picture.height);
  if (mode == ImageMode::Uniform) box = uniformBox(r, picture);
  holder_.draw(dc, box, opacity);
}

int TImage::naturalHeight() {
  const Margins m = MarginsOf(*this);
  return imageSize().height + m.top + m.bottom;
}

int TImage::naturalWidth() {
  const Margins m = MarginsOf(*this);
  return imageSize().width + m.left + m.right;
}

}  // namespace orv::views
