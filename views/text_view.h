// TText: a styled text, on one line or wrapped at the view's width.
#pragma once

#include "views/view.h"

namespace orv::views {

class TText : public View {
 public:
  using View::View;

  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
  int naturalHeight() override;
  int naturalWidth() override;

 private:
  std::u16string text();
  bool multiLine();
  // The size of the text in the style font, as layouts ask for it.
  plat::Size measuredSize();
};

}  // namespace orv::views
