// TImageListIcon: the desktop's icon for the type of a file, in a 32-DIP box.
#pragma once

#include "views/view.h"

namespace orv::views {

class TImageListIcon : public View {
 public:
  using View::View;

  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
  int naturalHeight() override;
  int naturalWidth() override;

 private:
  plat::Size iconBox() const;
};

}  // namespace orv::views
