// Containers that show all their children at once (rows, columns, grids,
// canvases): painting clipped to the content, hit-testing from the last child.
#pragma once

#include "views/container_view.h"
#include "views/layout/size_forms.h"

namespace orv::views {

class ArrangedView : public ContainerView {
 public:
  using ContainerView::ContainerView;

  void paint(plat::DeviceContext& dc, const plat::Rect& clip) override;
  // The child under the point, asked from the last to the first; else the
  // container itself when the point is inside it.
  View* hitTest(plat::Point point) override;

 protected:
  // Whether the children are being created in a window or laid out again.
  enum class Pass { Create, Layout };

  int dpiAlong(layout::Axis axis) const;
};

// The child's layoutWidth or layoutHeight.
int LayoutAlong(View& view, layout::Axis axis);

}  // namespace orv::views
