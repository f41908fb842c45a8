// TTabs: the tab strip window over the pages, kept in step with `curPos` and `views`.
#include "views/tabs_view.h"

#include "runtime/root.h"
#include "runtime/table.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {
namespace {

plat::WindowSystem& windows() {
  return plat::WindowSystem::instance();
}

}  // namespace

TabsView::~TabsView() = default;

// Only the window goes: this may run from a script called by the strip's own pen handling.
void TabsView::releaseNative() {
  ContainerView::releaseNative();
  if (strip_ && windows().exists(strip_->window())) windows().destroyWindow(strip_->window());
}

void TabsView::createIn(plat::WindowId hostWindow) {
  if (!windows().started()) return;
  const plat::Rect r = contentRect();
  const int dpi = form() ? form()->dpiY() : windows().metrics().dpi;
  auto strip = std::make_unique<plat::TabStrip>(windows(), FontOf(*this), plat::TabStripMetrics::forDpi(dpi));
  // The strip covers only its band from the start, so that it never hides the pages.
  if (!strip->create(hostWindow, {r.left, r.top, r.right, r.top + strip->height() - 1})) return;
  strip_ = std::move(strip);
  strip_->onUserSelect = [this](int index) { onUserSelect(index); };
  hostWindow_ = strip_->window();
  pageWindow_ = hostWindow;
  for (rt::ScriptTable* child : childTables())
    strip_->insert(strip_->count(), TextProperty(interpreter_, child, "tab"));
  const plat::Rect pageRect = adjustPageRect(r);
  for (View* child : children()) {
    if (!child) continue;
    child->setRect(pageRect);
    child->createIn(hostWindow);
  }
  switchTo(currentIndex());
}

plat::Rect TabsView::adjustPageRect(const plat::Rect& rect) {
  plat::Rect page = rect;
  if (strip_) page.top += strip_->height();
  return page;
}

void TabsView::layout() {
  if (!strip_) return;
  plat::Rect band = contentRect();
  band.bottom = adjustPageRect(band).top - 1;
  strip_->move(band);
  const int current = currentIndex();
  if (View* shown = page(current)) strip_->setLabel(current, tabLabel(*shown));
  PagedView::layout();
}

// The pages are painted by the form's window, the strip by its own.
void TabsView::invalidate() {
  if (!windows().started()) return;
  windows().invalidate(pageWindow_, plat::Rect{rect_.left, rect_.top, rect_.right + 1, rect_.bottom + 1});
  if (strip_) windows().invalidate(strip_->window());
}

void TabsView::show() {
  PagedView::show();
  if (strip_) windows().show(strip_->window(), true);
}

void TabsView::hide() {
  PagedView::hide();
  if (strip_) windows().show(strip_->window(), false);
}

void TabsView::setCurrentIndex(int index) {
  PagedView::setCurrentIndex(index);
  if (strip_) strip_->select(index);
}

void TabsView::removeAt(int index) {
  ContainerView::removeAt(index);
  if (strip_) strip_->remove(index);
}

View* TabsView::findByWindow(plat::WindowId window) {
  if (strip_ && window != plat::kNoWindow && window == strip_->window()) return this;
  return ContainerView::findByWindow(window);
}

// Unlike other added children, the page goes into the pages' window, below the
// strip, and hears OnCreate only after the switch to it. Before the form's
// window exists, the window's creation makes the page, its tab and its OnCreate.
int TabsView::addPage(rt::ScriptTable* table) {
  View* added = appendChild(table);
  if (!added) return -1;
  const int last = static_cast<int>(childTables().size()) - 1;
  if (!strip_) return last;
  const rt::Root keep(interpreter_, rt::makePtr(added));
  const int index = strip_->insert(last, tabLabel(*added));
  added->setRect(adjustPageRect(contentRect()));
  added->createIn(pageWindow_);
  switchTo(index);
  if (interpreter_.errorRecord.ok()) added->fireCreate();
  return index;
}

std::u16string TabsView::tabLabel(View& page) {
  return TextProperty(interpreter_, page.table(), "tab");
}

// The strip's notice of a user's choice: the form would look the view up by
// its window; the strip belongs to this view, so the view answers directly.
void TabsView::onUserSelect(int index) {
  if (!interpreter_.errorRecord.ok()) return;
  const rt::Root keep(interpreter_, rt::makePtr(this));
  switchTo(index);
  if (interpreter_.errorRecord.ok()) layout();
  invalidate();
}

}  // namespace orv::views
