// Drawing the file type icon of an icon view from the process's icon list.
#include "views/image_list_icon.h"

#include "platform/imaging/file_icon.h"
#include "platform/text/utf.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {
namespace {

constexpr int kIconDips = 32;

}  // namespace

plat::Size TImageListIcon::iconBox() const {
  const int dpiX = form_ ? form_->dpiX() : 96;
  const int dpiY = form_ ? form_->dpiY() : 96;
  return {ToPixels(kIconDips, dpiX), ToPixels(kIconDips, dpiY)};
}

void TImageListIcon::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  const std::u16string file = TextProperty(interpreter_, table_, "file");
  const plat::Size box = iconBox();
  const plat::Bitmap* icon = plat::iconByIndex(plat::fileTypeIconIndex(plat::utf16ToUtf8(file)), box.width);
  if (!icon) return;  // no such file
  const plat::Rect placed = AlignRect(contentRect(), HAlignOf(*this), VAlignOf(*this), box.width, box.height);
  // At the icon's own size from the box's corner, blended by its alpha.
  dc.drawBitmap(*icon, {0, 0, icon->width() - 1, icon->height() - 1},
                {placed.left, placed.top, placed.left + icon->width() - 1, placed.top + icon->height() - 1});
}

int TImageListIcon::naturalHeight() {
  const Margins m = MarginsOf(*this);
  return iconBox().height + m.top + m.bottom;
}

int TImageListIcon::naturalWidth() {
  const Margins m = MarginsOf(*this);
  return iconBox().width + m.left + m.right;
}

}  // namespace orv::views
