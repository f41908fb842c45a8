// TCanvas: children placed freely by `left`, `top`, `width` and `height`, or
// aligned by their style.
#pragma once

#include "views/arranged_view.h"

namespace orv::views {

class CanvasView : public ArrangedView {
 public:
  using ArrangedView::ArrangedView;

  // With an error pending, no child is placed or created.
  void createIn(plat::WindowId hostWindow) override;
  // Places every child; only the visible ones are laid out.
  void layout() override;

 private:
  plat::Rect placement(View& child, const plat::Rect& content);
};

}  // namespace orv::views
