// The scroll bar control: a bar of positions with a thumb the size of the page,
// moved by its arrows, by paging beside the thumb, by dragging it and by keys.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/scroll_bar_look.h"

namespace orv::plat {

// What moves the position, as the handheld's scroll codes number them.
enum class ScrollCode {
  LineUp = 0,  // up or left
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,  // the thumb released
  ThumbTrack = 5,     // the thumb being dragged, to a tracking position
  Top = 6,
  Bottom = 7,
  EndScroll = 8,
};

// Positions run from 0 to range − 1 and the bar keeps its position within
// 0 … range − page. The pen: the arrows move a line, a tap beside the thumb
// a page, dragging the thumb tracks it. Focused, the arrow keys along the bar
// move a line, Page Up and Down a page, and Home and End (vertical bars only)
// go to the ends. Every change of the position by the user tells the parent
// with Notice::Scrolled.
class ScrollBar final : public Control {
 public:
  ScrollBar(WindowSystem& windows, bool vertical);

  // Sets the three together, the position clamped; the bar is redrawn, the parent not told.
  void setInfo(int range, int page, int position);
  int range() const { return range_; }
  int page() const { return page_; }
  int position() const { return position_; }
  bool vertical() const { return vertical_; }

  // Moves the position as the code says (`track`: ThumbTrack's position) and
  // tells the parent when it changed. Top and Bottom move only vertical bars;
  // ThumbPosition and EndScroll move nothing.
  void scroll(ScrollCode code, int track = 0);

  ScrollBarParts parts() const;

 private:
  bool onMessage(Message& message) override;
  void onPenDown(Point point);
  bool onKey(int key);
  int clamped(int position) const;

  bool vertical_;
  int range_ = 100;
  int page_ = 10;
  int position_ = 0;
  bool dragging_ = false;
  int grip_ = 0;  // pixels from the thumb's start to where the pen holds it
};

}  // namespace orv::plat
