// TScrollBar: range, page and position from the view's properties, its natural size and OnScroll.
#include "views/scroll_bar_view.h"

#include "platform/controls/scroll_bar.h"
#include "views/form_window.h"
#include "views/property.h"

namespace orv::views {

// Feeds a scroll bar control from the view's properties and writes the user's scrolling back to
// `curPos`. Because layout reads `curPos` again through applyProperties, that write also keeps the
// bar where the user left it. The natural size is the bar's thickness across it and the parent's
// content length along it.
bool TScrollBar::horizontal() {
  return BoolProperty(interpreter_, table_, "horizontal") == true;
}

std::unique_ptr<plat::Control> TScrollBar::makeControl() {
  // The constructor's flag means vertical, hence the negation; a missing `horizontal` gives a
  // vertical bar.
  return std::make_unique<plat::ScrollBar>(plat::WindowSystem::instance(), !horizontal());
}

// The bar clamps the position itself; a negative range counts as none.
void TScrollBar::applyProperties(bool /*creating*/) {
  auto* bar = static_cast<plat::ScrollBar*>(control());
  if (!bar) return;
  bar->setInfo(NumberProperty(interpreter_, table_, "scrollRange").value_or(100),
               NumberProperty(interpreter_, table_, "pgSize").value_or(10),
               NumberProperty(interpreter_, table_, "curPos").value_or(0));
}

int TScrollBar::thickness() {
  const int range = std::max(0, NumberProperty(interpreter_, table_, "scrollRange").value_or(100));
  const int page = NumberProperty(interpreter_, table_, "pgSize").value_or(10);
  // With `autoHide`, range 5 and page 10 give thickness 0, while range 100 and page 10 keep the
  // bar. A negative range was raised to 0 above, so it hides the bar for any page of 0 or more.
  if (BoolProperty(interpreter_, table_, "autoHide") == true && page >= range) return 0;
  // Without a form there is no resolution to ask for, so 96 dpi is assumed.
  return plat::ScrollBarThickness(form_ ? form_->dpiX() : 96);
}

int TScrollBar::parentLength(bool across) {
  if (!parent_) return 0;
  const plat::Rect content = parent_->contentRect();
  return across ? content.right - content.left + 1 : content.bottom - content.top + 1;
}

int TScrollBar::naturalHeight() {
  return horizontal() ? thickness() : parentLength(false);
}

int TScrollBar::naturalWidth() {
  return horizontal() ? parentLength(true) : thickness();
}

void TScrollBar::onNotice(plat::Notice notice) {
  auto* bar = static_cast<plat::ScrollBar*>(control());
  if (notice != plat::Notice::Scrolled || !bar) return;
  // Stored before OnScroll is evaluated, so the handler reads the new position.
  SetNumber(interpreter_, table_, "curPos", bar->position());
  Property(interpreter_, table_, "OnScroll");
}

}  // namespace orv::views
