// The scroll bar control: scroll codes, pen and keys, painting through the shared look.
#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

// Turns pen presses, drags and keys into scroll codes and applies them to one position. Input goes
// through scroll(), which computes a target, clamps it, and repaints and notifies the parent only
// if the position changed; setInfo() changes the same state without a notice. The part rectangles
// are not stored but laid out afresh from the current range, page and position, so painting and
// hit testing agree.
ScrollBar::ScrollBar(WindowSystem& windows, bool vertical) : Control(windows), vertical_(vertical) {}

// With range 100 and page 10 the last position is 90; a page as large as the range leaves only 0.
int ScrollBar::clamped(int position) const {
  return std::clamp(position, 0, std::max(0, range_ - page_));
}

void ScrollBar::setInfo(int range, int page, int position) {
  range_ = std::max(0, range);
  page_ = std::max(0, page);
  // Clamping reads range_ and page_, so both must be stored first.
  position_ = clamped(position);
  repaint();
}

ScrollBarParts ScrollBar::parts() const {
  return LayoutScrollBar(bounds(), vertical_, range_, page_, position_);
}

void ScrollBar::scroll(ScrollCode code, int track) {
  int next = position_;
  switch (code) {
    case ScrollCode::LineUp:
      next = position_ - 1;
      break;
    case ScrollCode::LineDown:
      next = position_ + 1;
      break;
    case ScrollCode::PageUp:
      next = position_ - page_;
      break;
    case ScrollCode::PageDown:
      next = position_ + page_;
      break;
    case ScrollCode::ThumbTrack:
      next = track;
      break;
    case ScrollCode::Top:
      if (vertical_) next = 0;
      break;
    case ScrollCode::Bottom:
      // Aims past the end and relies on the clamp below: 99 becomes 90 with range 100 and page 10.
      if (vertical_) next = range_ - 1;
      break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::EndScroll:
      break;
  }
  next = clamped(next);
  if (next == position_) return;
  position_ = next;
  repaint();
  // Sent last, so a parent that reads position() in response gets the new value.
  notify(Notice::Scrolled);
}

bool ScrollBar::onMessage(Message& message) {
  switch (message.kind) {
    case MessageKind::Paint:
      if (message.dc) DrawScrollBar(*message.dc, parts(), vertical_);
      return true;
    case MessageKind::PenDown:
      onPenDown(message.point);
      return true;
    case MessageKind::PenMove:
      if (dragging_) {
        const ScrollBarParts now = parts();
        const int along = vertical_ ? message.point.y - now.track.top : message.point.x - now.track.left;
        // Subtracting the grip turns the pen's place into the thumb's start, so the thumb does not
        // jump to the pen when a drag begins.
        scroll(ScrollCode::ThumbTrack, ScrollPositionAt(now, vertical_, range_, page_, along - grip_));
      }
      return true;
    case MessageKind::PenUp:
      if (dragging_) {
        dragging_ = false;
        windows_.releaseCapture();
        scroll(ScrollCode::ThumbPosition);
      }
      return true;
    case MessageKind::KeyDown:
      return onKey(message.key);
    default:
      return false;
  }
}

// A press on an arrow moves a line, beside the thumb a page toward the press;
// on the thumb it starts a drag, which holds the pen until it is lifted.
void ScrollBar::onPenDown(Point point) {
  const ScrollBarParts now = parts();
  if (now.lessArrow.contains(point)) return scroll(ScrollCode::LineUp);
  if (now.moreArrow.contains(point)) return scroll(ScrollCode::LineDown);
  // Without a thumb the page holds the whole range, so there is nothing to page through or drag.
  if (now.thumb.empty() || !now.track.contains(point)) return;
  if (now.thumb.contains(point)) {
    dragging_ = true;
    grip_ = vertical_ ? point.y - now.thumb.top : point.x - now.thumb.left;
    windows_.setCapture(window());
    return;
  }
  const bool before = vertical_ ? point.y < now.thumb.top : point.x < now.thumb.left;
  scroll(before ? ScrollCode::PageUp : ScrollCode::PageDown);
}

// A recognised key answers true even when the position cannot move, such as Home on a horizontal
// bar; arrow keys across the bar answer false.
bool ScrollBar::onKey(int key) {
  const int less = vertical_ ? kKeyUp : kKeyLeft;
  const int more = vertical_ ? kKeyDown : kKeyRight;
  if (key == less) return scroll(ScrollCode::LineUp), true;
  if (key == more) return scroll(ScrollCode::LineDown), true;
  switch (key) {
    case kKeyPrior:
      return scroll(ScrollCode::PageUp), true;
    case kKeyNext:
      return scroll(ScrollCode::PageDown), true;
    case kKeyHome:
      return scroll(ScrollCode::Top), true;
    case kKeyEnd:
      return scroll(ScrollCode::Bottom), true;
    default:
      return false;
  }
}

}  // namespace orv::plat
