// Measuring and arranging rows and columns.
#include "views/row_column_view.h"

#include <algorithm>

#include "views/layout/linear.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {

using namespace layout;

// Places children one after another along the view's axis and gives each the full content extent
// across it. Creation and layout share arrange, which first turns each child's size property into
// a share, then derives the unit and spans, and finally places each child before creating it or
// laying it out. Natural size is reported only across the axis.
void LinearView::createIn(plat::WindowId hostWindow) {
  View::createIn(hostWindow);
  arrange(Pass::Create);
}

void LinearView::layout() {
  arrange(Pass::Layout);
}

// Size getters and the children's createIn run scripts while the children
// are held here by pointer.
void LinearView::arrange(Pass pass) {
  rt::CollectionPause pause(interpreter_);
  const bool horizontal = axis_ == Axis::Horizontal;
  const plat::Rect r = contentRect();
  std::vector<View*> views = children().items;
  // Nulls go first, so that views, shares and spans match index by index in the loops below.
  std::erase(views, nullptr);
  std::vector<Share> shares;
  shares.reserve(views.size());
  for (View* child : views) {
    const SizeForm form = ClassifySize(
        Property(interpreter_, child->table(), horizontal ? "width" : "height"), dpiAlong(axis_));
    // Only automatic and unrecognized sizes need the child's own measurement; the other forms skip
    // that work and pass 0.
    const bool readsNatural = form.kind == SizeKind::Auto || form.kind == SizeKind::Other;
    shares.push_back(LinearShare(form, readsNatural ? LayoutAlong(*child, axis_) : 0));
  }
  // The unit depends on all the shares together, so no child can be placed until every one has
  // been measured.
  unit_ = LinearUnit(shares, horizontal ? r.right - r.left : r.bottom - r.top);
  const std::vector<Span> spans = LinearSpans(shares, horizontal ? r.left : r.top, unit_);
  for (size_t i = 0; i < views.size(); ++i) {
    const Span& s = spans[i];
    views[i]->setRect(horizontal ? plat::Rect{s.first, r.top, s.last, r.bottom}
                                 : plat::Rect{r.left, s.first, r.right, s.last});
    if (pass == Pass::Create) {
      views[i]->createIn(hostWindow_);
    } else {
      views[i]->layout();
    }
  }
}

int LinearView::naturalAcross() {
  const Axis across = axis_ == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
  int largest = 0;
  for (View* child : children()) {
    if (child) largest = std::max(largest, LayoutAlong(*child, across));
  }
  const Margins m = MarginsOf(*this);
  // A row whose tallest child is 30, with top and bottom margins of 4 each, gives 38. Without
  // children the margins alone remain.
  return across == Axis::Vertical ? largest + m.top + m.bottom : largest + m.left + m.right;
}

int LinearView::naturalHeight() {
  return axis_ == Axis::Horizontal ? naturalAcross() : 0;
}
int LinearView::naturalWidth() {
  return axis_ == Axis::Vertical ? naturalAcross() : 0;
}

}  // namespace orv::views
