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

// Children are looked up by the number keys below their count, so that a
// later child drawn over an earlier one is the one found.
View* ArrangedView::hitTest(plat::Point point) {
  if (!rect_.contains(point)) return nullptr;
  rt::ScriptTable* list = viewsList();
  const int count = static_cast<int>(childTables().size());
  for (int i = count - 1; i >= 0 && list; --i) {
    View* child = View::of(interpreter_, rt::TableGet(list, rt::makeNum(i)));
    if (View* hit = child ? child->hitTest(point) : nullptr) return hit;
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
