// TImage: a picture from a file or a bitmap handle, at its natural size, stretched or scaled uniformly.
#pragma once

#include "views/image_holder.h"
#include "views/view.h"

namespace orv::views {

class TImage : public View {
 public:
  using View::View;

  void releaseNative() override { holder_.release(); }
  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
  int naturalHeight() override;
  int naturalWidth() override;

 private:
  // Brings the holder up to date with the `image` property; false when it is null.
  bool chooseImage();
  plat::Size imageSize();

  ImageHolder holder_;
};

}  // namespace orv::views
