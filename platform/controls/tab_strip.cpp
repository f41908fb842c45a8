// The tab strip control: tab geometry, painting, pen selection and the selection notice.
#include "platform/controls/tab_strip.h"

#include <algorithm>
#include <numeric>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Shows a row of tabs in a child window and keeps track of which one is selected. Labels and the
// selected index are the lasting state; tab rectangles are measured again from them and the
// window's width for each paint and hit test, so an edit needs just a repaint. A pen press on
// another tab changes the selection and calls onUserSelect, while select() and edits to the list
// stay silent. Keys, characters and timers are passed to the parent.
constexpr Color kFrameColor{64, 64, 64};
constexpr Color kTabFace{220, 220, 220};

}  // namespace

TabStripMetrics TabStripMetrics::forDpi(int dpi) {
  // Integer division rounds down: 144 dpi gives 9, 4 and 3.
  return {.padX = 6 * dpi / 96, .padY = 3 * dpi / 96, .raise = 2 * dpi / 96};
}

std::vector<Rect> LayoutTabs(std::span<const int> labelWidths, int stripWidth, int height,
                             const TabStripMetrics& metrics) {
  const int count = static_cast<int>(labelWidths.size());
  std::vector<int> widths;
  for (const int width : labelWidths) widths.push_back(width + 2 * metrics.padX);
  // Labels of 50, 60 and 70 with padX 6 need 62 + 72 + 82 = 216. In a strip of 200 each tab gets
  // 66, and the last takes the 2 left over to become 68.
  if (std::accumulate(widths.begin(), widths.end(), 0) > stripWidth) {
    std::fill(widths.begin(), widths.end(), std::max(0, stripWidth) / count);
    widths.back() += std::max(0, stripWidth) - widths.back() * count;
  }
  std::vector<Rect> tabs;
  int x = 0;
  for (const int width : widths) {
    tabs.push_back({x, 0, x + width - 1, height - 1});
    x += width;
  }
  return tabs;
}

TabStrip::TabStrip(WindowSystem& windows, Font font, TabStripMetrics metrics)
    : windows_(windows), font_(std::move(font)), metrics_(metrics) {}

// The window must not outlive its procedure.
TabStrip::~TabStrip() {
  if (windows_.exists(window_)) windows_.destroyWindow(window_);
}

bool TabStrip::create(WindowId parent, const Rect& rect) {
  window_ = windows_.createWindow(this, {.owner = parent, .child = true, .rect = rect});
  return window_ != kNoWindow;
}

void TabStrip::move(const Rect& rect) {
  // The window may not exist yet or may already be destroyed, for instance by the selection
  // callback.
  if (!windows_.exists(window_)) return;
  windows_.moveChild(window_, rect);
  repaint();
}

int TabStrip::insert(int index, std::u16string label) {
  index = std::clamp(index, 0, count());
  labels_.insert(labels_.begin() + index, std::move(label));
  // Keeps the same tab selected: inserting at 1 while tab 1 is selected moves the selection to 2.
  // With none selected, -1 stays below any clamped index.
  if (selection_ >= index) ++selection_;
  repaint();
  return index;
}

void TabStrip::remove(int index) {
  if (index < 0 || index >= count()) return;
  labels_.erase(labels_.begin() + index);
  // Removing the selected tab leaves none selected, and the -1 set here cannot pass the next test.
  // Removing tab 0 while tab 2 is selected gives 1.
  if (selection_ == index) selection_ = -1;
  if (selection_ > index) --selection_;
  repaint();
}

void TabStrip::setLabel(int index, std::u16string label) {
  if (index < 0 || index >= count()) return;
  labels_[index] = std::move(label);
  repaint();
}

void TabStrip::select(int index) {
  selection_ = index >= 0 && index < count() ? index : -1;
  repaint();
}

std::vector<Rect> TabStrip::tabRects() const {
  if (labels_.empty()) return {};
  Bitmap scratch(1, 1);  // measuring needs a context, not a surface of any size
  DeviceContext measurer(scratch);
  measurer.setFont(font_);
  std::vector<int> widths;
  for (const std::u16string& label : labels_) widths.push_back(measurer.measureText(label).width);
  // The client rectangle's right edge is exclusive: it is the width.
  return LayoutTabs(widths, windows_.clientRect(window_).right, height(), metrics_);
}

// Tests the full-height rectangles, so a press in the gap above a lowered, unselected tab still
// hits it.
int TabStrip::tabAt(Point point) const {
  const std::vector<Rect> tabs = tabRects();
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i].contains(point)) return static_cast<int>(i);
  }
  return -1;
}

bool TabStrip::handle(Message& message) {
  window_ = message.window;
  switch (message.kind) {
    case MessageKind::Paint:
      if (message.dc) paint(*message.dc);
      return true;
    case MessageKind::PenDown: {
      const int tab = tabAt(message.point);
      if (tab < 0 || tab == selection_) return true;
      // Selection and repaint come before the callback, which may read the selection or destroy
      // the window; nothing after it touches the strip's state.
      selection_ = tab;
      repaint();
      if (onUserSelect) onUserSelect(tab);
      return true;
    }
    case MessageKind::PenMove:
    case MessageKind::PenUp:
      return true;
    case MessageKind::KeyDown:
    case MessageKind::Char:
    case MessageKind::Timer: {
      // The strip has no use for them; its parent's views own them.
      Message forwarded = message;
      forwarded.window = windows_.parent(window_);
      // The parent's result is returned as the strip's own, so a message the parent declines also
      // counts as unhandled here.
      return windows_.send(forwarded);
    }
    default:
      return false;
  }
}

void TabStrip::repaint() {
  // The check lets labels and selection be changed before create() or after the window is gone.
  if (windows_.exists(window_)) windows_.invalidate(window_);
}

// White around the tabs and a frame line along the bottom, open under the
// selected tab so that it joins the page below; lines are one-pixel fills.
void TabStrip::paint(DeviceContext& dc) const {
  const Rect client = windows_.clientRect(window_);
  const Rect all{0, 0, client.right - 1, client.bottom - 1};
  dc.fillRect(all, kWhite);
  // Drawn before the tabs, so the selected tab's white face can cover its stretch when the window
  // is height() tall.
  dc.fillRect({0, all.bottom, all.right, all.bottom}, kFrameColor);
  dc.setFont(font_);
  dc.setTextColor(kBlack);
  const std::vector<Rect> tabs = tabRects();
  for (size_t i = 0; i < tabs.size(); ++i) {
    const bool selected = static_cast<int>(i) == selection_;
    Rect tab = tabs[i];
    // A strip narrower in pixels than its number of tabs leaves some with zero width.
    if (tab.empty()) continue;
    if (!selected) tab.top += metrics_.raise;
    dc.fillRect(tab, kFrameColor);
    // One pixel of frame colour stays visible around the face; the selected tab's face runs to the
    // bottom edge, leaving that side open.
    const Rect face{tab.left + 1, tab.top + 1, tab.right - 1, selected ? tab.bottom : tab.bottom - 1};
    dc.fillRect(face, selected ? kWhite : kTabFace);
    const std::u16string& text = labels_[i];
    const int width = dc.measureText(text).width;
    // The vertical offset starts from the lowered top, so an unselected tab's label moves down
    // with it. A label of 50 in a tab of 62 has a face of 60 and starts 5 pixels into it, which is
    // padX 6 from the tab's edge.
    dc.drawText(face.left + (face.width() - width) / 2, tab.top + metrics_.padY, text, face);
  }
}

}  // namespace orv::plat
