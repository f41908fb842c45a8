// The tab strip control: a row of labelled tabs across the top of a child window, one of them selected.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/message.h"

namespace orv::plat {

class DeviceContext;
class WindowSystem;

struct TabStripMetrics {
  int padX;   // between a label and its tab's sides
  int padY;   // above and below a label
  int raise;  // how far the selected tab stands above the others

  // DIP sizes scaled by dpi / 96.
  static TabStripMetrics forDpi(int dpi);
  // The strip's height for labels in a font of this cell height.
  int stripHeight(int cellHeight) const { return cellHeight + 2 * padY + raise; }
};

// The tabs' rectangles in strip pixels, left to right from x = 0, each as tall
// as the strip and as wide as its label plus padding. When they need more than
// `stripWidth`, they share it equally instead (the last taking the remainder),
// so that every tab stays reachable.
std::vector<Rect> LayoutTabs(std::span<const int> labelWidths, int stripWidth, int height,
                             const TabStripMetrics& metrics);

// The window procedure of a tab strip. It owns the labels and the selection;
// the selection moves by select() (silently) or by a pen press on another tab,
// which then calls `onUserSelect` with the new index on the loop's thread, from
// inside the PenDown handling. The callback may destroy the strip's window,
// but not the TabStrip object itself. Keys, characters and timers go on to
// the parent window.
class TabStrip final : public WindowProcedure {
 public:
  TabStrip(WindowSystem& windows, Font font, TabStripMetrics metrics);
  ~TabStrip() override;
  TabStrip(const TabStrip&) = delete;
  TabStrip& operator=(const TabStrip&) = delete;

  // Creates the strip as a visible child window of `parent` over `rect` (the
  // parent's client pixels, inclusive); false when no window resulted.
  bool create(WindowId parent, const Rect& rect);
  // Moves the strip's window and repaints it.
  void move(const Rect& rect);
  WindowId window() const { return window_; }
  int height() const { return metrics_.stripHeight(font_.cellHeight()); }

  // Inserts a tab before `index` (clamped to 0…count); answers the tab's index.
  int insert(int index, std::u16string label);
  // Removes tab `index`, if there is one; a selection after it moves along with its tab.
  void remove(int index);
  void setLabel(int index, std::u16string label);
  // Selects tab `index`; an index with no tab leaves no tab selected. No notice is sent.
  void select(int index);
  int selection() const { return selection_; }
  int count() const { return static_cast<int>(labels_.size()); }
  const std::u16string& label(int index) const { return labels_[index]; }

  // The tabs' rectangles for the window's current width, and the tab under a client point (−1: none).
  std::vector<Rect> tabRects() const;
  int tabAt(Point point) const;

  bool handle(Message& message) override;

  std::function<void(int)> onUserSelect;

 private:
  void paint(DeviceContext& dc) const;
  void repaint();

  WindowSystem& windows_;
  Font font_;
  TabStripMetrics metrics_;
  WindowId window_ = kNoWindow;
  std::vector<std::u16string> labels_;
  int selection_ = -1;
};

}  // namespace orv::plat
