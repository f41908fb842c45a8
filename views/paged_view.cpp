// TSwitch: switching pages, placing them, and painting and hit-testing only the current one.
#include "views/paged_view.h"

#include "runtime/table.h"
#include "views/property.h"

namespace orv::views {

// Shows one child at a time, with the page number kept in the script table's `curPos` instead of a
// C++ field. Layout, painting and hit testing read it afresh and go to that page alone, while
// switchTo is what changes the children's visibility. A script that writes `curPos` directly
// therefore changes the painted page without showing or hiding any child.
int PagedView::currentIndex() {
  return NumberProperty(interpreter_, table_, "curPos").value_or(0);
}

void PagedView::setCurrentIndex(int index) {
  SetNumber(interpreter_, table_, "curPos", index);
}

void PagedView::switchTo(int index) {
  int i = 0;
  for (View* child : children()) {
    if (child) i == index ? child->show() : child->hide();
    // Null children are counted too, so the index stays the position in the whole list.
    ++i;
  }
  setCurrentIndex(index);
  // Reading the property calls it when it is a function; `curPos` is already stored, so the
  // handler sees the new page.
  Property(interpreter_, table_, "OnSwitch");
}

void PagedView::createIn(plat::WindowId hostWindow) {
  hostWindow_ = hostWindow;
  const plat::Rect r = contentRect();
  for (View* child : children()) {
    if (!child) continue;
    child->setRect(r);
    child->createIn(hostWindow);
  }
  // Runs after every page has been created, so show and hide reach existing windows. It also
  // evaluates OnSwitch once at creation.
  switchTo(currentIndex());
}

void PagedView::layout() {
  if (hostWindow_ == plat::kNoWindow) return;
  const plat::Rect r = adjustPageRect(contentRect());
  for (View* child : children()) {
    if (child) child->setRect(r);
  }
  // All pages get the rectangle, but only the current one arranges its contents.
  if (View* current = page(currentIndex())) current->layout();
}

void PagedView::paint(plat::DeviceContext& dc, const plat::Rect& clip) {
  if (!visible_ || !rect_.overlaps(clip)) return;
  drawBackground(dc);
  if (View* current = page(currentIndex())) current->paint(dc, clip);
}

View* PagedView::hitTest(plat::Point point) {
  View* current = page(currentIndex());
  return current ? current->hitTest(point) : nullptr;
}

int PagedView::naturalHeight() {
  return parent_ ? parent_->contentRect().height() : 0;
}

int PagedView::naturalWidth() {
  return parent_ ? parent_->contentRect().width() : 0;
}

View* PagedView::page(int index) {
  const rt::Value views = viewsValue();
  if (!views.isTable()) return nullptr;
  const rt::Value entry = rt::TableGet(views.table, rt::makeNum(index));
  return entry.isTable() ? View::of(interpreter_, entry) : nullptr;
}

}  // namespace orv::views
