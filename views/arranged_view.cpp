// Painting and hit-testing of the containers that show all their children.
#include "views/arranged_view.h"

#include "runtime/table.h"
#include "views/form_window.h"

namespace orv::views {

using namespace layout;

void ArrangedView::paint(plat::DeviceContext& dc, const plat::Rect& clip) {
  if (!visible_ || !rect_.overlaps(clip)) return;
  drawBackground(dc);
  const plat::Rect content = contentRect();
  plat::DeviceContext::StateSaver saver(dc);
  dc.clipTo(content);  // inclusive: exactly the content rectangle
  for (View* child : children()) {
    if (child) child->paint(dc, clip);
  }
}

// Children are tried from the last, so that a later child drawn over an
// earlier one is the one found.
View* ArrangedView::hitTest(plat::Point point) {
  if (!rect_.contains(point)) return nullptr;
  const Children<View*> views = children();
  for (size_t i = views.size(); i-- > 0;) {
    if (View* hit = views[i] ? views[i]->hitTest(point) : nullptr) return hit;
  }
  return this;
}

int ArrangedView::dpiAlong(Axis axis) const {
  if (!form_) return 96;
  return axis == Axis::Horizontal ? form_->dpiX() : form_->dpiY();
}

int LayoutAlong(View& view, Axis axis) {
  return axis == Axis::Horizontal ? view.layoutWidth() : view.layoutHeight();
}

}  // namespace orv::views
