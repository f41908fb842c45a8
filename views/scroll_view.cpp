// Placing, painting and forwarding to the inner view of a scroll view.
#include "views/scroll_view.h"

#include <algorithm>

#include "views/property.h"
#include "views/sheet_geometry.h"

namespace orv::views {

// Shows one inner view, the template view, through a viewport that is the content rectangle. The
// offsets and minimum sizes come from script properties on each use, and placeInner turns them
// into the inner view's rectangle, which may be larger than the viewport. Painting clips to the
// viewport, hit testing checks it, and searches, creation, closing and visibility are handled by
// the view itself first and then passed to the inner view.
int TScrollView::pixels(const char* name, Axis axis) {
  // Missing or negative values become 0 before conversion to pixels along the axis, so an offset
  // never pulls the content past its start.
  const int dips = std::max(0, NumberProperty(interpreter_, table_, name).value_or(0));
  return sizeOf(rt::makeNum(dips), axis);
}

int TScrollView::offsetTop() {
  return pixels("topPos", Axis::Vertical);
}
int TScrollView::offsetLeft() {
  return pixels("leftPos", Axis::Horizontal);
}
int TScrollView::naturalHeight() {
  return pixels("minHeight", Axis::Vertical);
}

void TScrollView::placeInner() {
  View* inner = templateView();
  if (!inner) return;
  const plat::Rect r = contentRect();
  const Span across = ScrolledSpan({r.left, r.right}, pixels("minWidth", Axis::Horizontal), offsetLeft());
  const Span down = ScrolledSpan({r.top, r.bottom}, pixels("minHeight", Axis::Vertical), offsetTop());
  inner->setRect({across.start, down.start, across.end, down.end});
}

void TScrollView::paint(plat::DeviceContext& dc, const plat::Rect& clip) {
  if (!visible_ || !rect_.overlaps(clip)) return;
  // Restores the clip on return; otherwise the viewport's clip would also cut off views painted
  // later on the same context.
  plat::DeviceContext::StateSaver saver(dc);
  dc.clipTo(contentRect());
  drawBackground(dc);
  // Placed again at every paint, so a script's change to `topPos` or `leftPos` shows at the next
  // repaint without a layout. This moves the inner rectangle but does not call the inner view's
  // layout.
  placeInner();
  if (View* inner = templateView()) inner->paint(dc, clip);
}

// The inner view reaches past the viewport; only its visible part answers the pen, so views beside
// the scroll view and its own margins are never covered by the hidden part.
View* TScrollView::hitTest(plat::Point point) {
  if (!rect_.contains(point)) return nullptr;
  // A point in the margins skips the inner view and falls to the scroll view itself.
  View* inner = contentRect().contains(point) ? templateView() : nullptr;
  View* hit = inner ? inner->hitTest(point) : nullptr;
  return hit ? hit : this;
}

View* TScrollView::findById(std::u16string_view id) {
  if (View* found = View::findById(id)) return found;
  return templateView() ? templateView()->findById(id) : nullptr;
}

View* TScrollView::findByWindow(plat::WindowId window) {
  if (View* found = View::findByWindow(window)) return found;
  return templateView() ? templateView()->findByWindow(window) : nullptr;
}

void TScrollView::layout() {
  placeInner();
  if (View* inner = templateView()) inner->layout();
}

void TScrollView::fireCreate() {
  View::fireCreate();
  // If the scroll view's own creation step left a script error recorded, the inner view's is not
  // run.
  if (templateView() && interpreter_.errorRecord.ok()) templateView()->fireCreate();
}

bool TScrollView::canClose() {
  // A refusal here ends the query, so the inner view is not asked and its scripts do not run.
  if (!View::canClose()) return false;
  return !templateView() || templateView()->canClose();
}

void TScrollView::show() {
  View::show();
  if (templateView()) templateView()->show();
}

void TScrollView::hide() {
  View::hide();
  if (templateView()) templateView()->hide();
}

}  // namespace orv::views
