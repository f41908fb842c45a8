// The combo box's drop-down list: entries, the light, scrolling and the pen.
#include "platform/controls/combo_list.h"

#include <algorithm>

#include "platform/controls/dialog_look.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

// Shows the entries in a child window that holds the pen and reports the outcome once through
// done_. The entries are only borrowed, so the owner must keep them unchanged while the list is
// open. Pen and key input moves highlighted_, scrollTo sets top_ and keeps the scroll bar in step,
// and entryAt and paint both work from top_ and the row height. Apart from destruction, which
// reports nothing, each ending goes through close, where closed_ stops a second report.
int ComboList::RowHeight(const Font& font) {
  Bitmap scratch(1, 1);  // measuring needs a context, not a surface of any size
  DeviceContext measurer(scratch);
  measurer.setFont(font);
  return measurer.measureText(u"0123456789").height + 2;
}

ComboList::ComboList(WindowSystem& windows, Font font, std::span<const std::u16string> entries,
                     int highlighted, std::function<void(int)> done)
    : windows_(windows),
      font_(std::move(font)),
      entries_(entries),
      done_(std::move(done)),
      highlighted_(highlighted) {}

ComboList::~ComboList() {
  // Destroying the window can bring a Destroy message back to handle, and its close(-1) then
  // returns at once.
  closed_ = true;  // no choice is reported any more
  bar_.reset();
  if (windows_.exists(window_)) windows_.destroyWindow(window_);
}

bool ComboList::open(WindowId parent, const Rect& rect) {
  window_ = windows_.createWindow(this, {.owner = parent, .child = true, .rect = rect});
  if (window_ == kNoWindow) return false;
  // The bar takes width but no height, so the row count found without it still holds once it is
  // there.
  if (static_cast<int>(entries_.size()) > visibleRows()) {
    const int thickness = ScrollBarThickness(windows_.metrics().dpi);
    bar_ = std::make_unique<ScrollBar>(windows_, true);
    const Rect client = windows_.clientRect(window_);
    // With a client width of 100 and a thickness of 13 the bar covers 86 to 98, and entriesArea
    // then ends at 85, right beside it.
    barRect_ = {client.right - 1 - thickness, 1, client.right - 2, client.bottom - 2};
    bar_->create(window_, barRect_);
  }
  // With entry 7 lit and five rows this asks for top 3, showing 3 to 7; a negative result is cut
  // to 0.
  scrollTo(highlighted_ - visibleRows() + 1);  // the lit entry in view, on the last row if need be
  windows_.setCapture(window_);
  return true;
}

void ComboList::close(int choice) {
  if (closed_) return;
  // Set before the window is destroyed: the Destroy message would otherwise report -1 ahead of the
  // real choice. The callback comes last, when the pen is released and the window is gone.
  closed_ = true;
  if (windows_.capture() == window_ || (bar_ && windows_.capture() == bar_->window()))
    windows_.releaseCapture();
  if (windows_.exists(window_)) windows_.destroyWindow(window_);
  if (done_) done_(choice);
}

// Inside the one-pixel frame, left of the scroll bar when there is one.
Rect ComboList::entriesArea() const {
  const Rect client = windows_.clientRect(window_);
  const int right = client.right - 2 - (bar_ ? ScrollBarThickness(windows_.metrics().dpi) : 0);
  return {1, 1, right, client.bottom - 2};
}

int ComboList::visibleRows() const {
  // Only whole rows count, but never fewer than one, even when the list was cut lower than a row.
  return std::max(1, entriesArea().height() / RowHeight(font_));
}

int ComboList::entryAt(Point point) const {
  const Rect area = entriesArea();
  if (!area.contains(point)) return -1;
  // With top_ at 3, rows of 12 and y at 30, (30 - 1) / 12 = 2 gives entry 5.
  const int entry = top_ + (point.y - area.top) / RowHeight(font_);
  return entry < static_cast<int>(entries_.size()) ? entry : -1;
}

void ComboList::scrollTo(int top) {
  const int count = static_cast<int>(entries_.size());
  // Eight entries in five rows allow tops 0 to 3. The inner max keeps the upper limit from falling
  // below 0 when all entries fit, which std::clamp does not permit.
  top_ = std::clamp(top, 0, std::max(0, count - visibleRows()));
  if (bar_) bar_->setInfo(count, visibleRows(), top_);
  if (windows_.exists(window_)) windows_.invalidate(window_);
}

void ComboList::moveHighlight(int step) {
  const int count = static_cast<int>(entries_.size());
  if (count == 0) return;
  // Without a lit entry the first step lights entry 0, whichever way it goes.
  highlighted_ = std::clamp(highlighted_ < 0 ? 0 : highlighted_ + step, 0, count - 1);
  if (highlighted_ < top_) scrollTo(highlighted_);
  // Scrolls no further than needed: from top 0 with five rows, lighting entry 5 gives top 1 and
  // puts it on the last row.
  if (highlighted_ >= top_ + visibleRows()) scrollTo(highlighted_ - visibleRows() + 1);
  windows_.invalidate(window_);
}

bool ComboList::handle(Message& message) {
  // A message sent while createWindow is still running arrives before open has stored the id, so
  // it is taken from the message.
  window_ = message.window;
  switch (message.kind) {
    case MessageKind::Paint:
      if (message.dc) paint(*message.dc);
      return true;
    case MessageKind::Notify:  // the scroll bar moved
      if (bar_ && message.other == bar_->window()) scrollTo(bar_->position());
      return true;
    case MessageKind::PenDown: {
      // The capture brings presses from outside the window here too.
      if (!windows_.clientRect(window_).contains(message.point)) {
        close(-1);
        return true;
      }
      if (bar_ && barRect_.contains(message.point)) {
        // Holds until the pen goes up, so a drag that slides off the bar still goes to the bar and
        // lights no entry.
        onBar_ = true;
        penOnBar(message);
        return true;
      }
      // Falling through lights the entry under the pen at the press itself, not only at the first
      // move.
      pressed_ = true;
      [[fallthrough]];
    }
    case MessageKind::PenMove:
      if (onBar_) return penOnBar(message), true;
      if (pressed_ && entryAt(message.point) >= 0 && entryAt(message.point) != highlighted_) {
        highlighted_ = entryAt(message.point);
        windows_.invalidate(window_);
      }
      return true;
    case MessageKind::PenUp:
      if (onBar_) {
        onBar_ = false;
        return penOnBar(message), true;
      }
      // The press that opened the list went to the combo box, but its release can come here
      // through the capture; without pressed_ it could choose an entry at once. A release away
      // from the entries leaves the list open.
      if (pressed_ && entryAt(message.point) >= 0) close(entryAt(message.point));
      pressed_ = false;
      return true;
    case MessageKind::Destroy:
      close(-1);  // taken away with its form: the owner must still hear of it
      return true;
    default:
      return false;
  }
}

// The list keeps the pen while it is open: a press on its scroll bar is handed
// on to the bar, and the list takes the pen back from it afterwards.
void ComboList::penOnBar(Message& message) {
  Message passed = message;
  passed.window = bar_->window();
  // The bar expects its own client pixels: with the bar at 86, 1 a point at 90, 21 becomes 4, 20.
  passed.point = {message.point.x - barRect_.left, message.point.y - barRect_.top};
  windows_.send(passed);
  // Handling the message may have closed the list, and then there is no window left to take the
  // pen for.
  if (!closed_) windows_.setCapture(window_);
}

void ComboList::paint(DeviceContext& dc) {
  const Rect client = windows_.clientRect(window_);
  dc.fillRect({0, 0, client.right - 1, client.bottom - 1}, kDialogFrame);
  const Rect area = entriesArea();
  dc.fillRect(area, kWhite);
  dc.setFont(font_);
  const int rowHeight = RowHeight(font_);
  const int padding = 2;
  for (int row = 0; row < visibleRows() && top_ + row < static_cast<int>(entries_.size()); ++row) {
    const int entry = top_ + row;
    // The rectangle includes its bottom pixel, so the - 1 keeps a lit row from painting over the
    // next one.
    const Rect line{area.left, area.top + row * rowHeight, area.right, area.top + (row + 1) * rowHeight - 1};
    const bool lit = entry == highlighted_;
    if (lit) dc.fillRect(line, kDialogCaption);
    dc.setTextColor(lit ? kWhite : kBlack);
    dc.drawText(line.left + padding, line.top + 1, entries_[entry], line);
  }
}

}  // namespace orv::plat
