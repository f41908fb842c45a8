// The screen's geometry: bars, work area, done button, soft keys, the input
// panel and popup placement, as pure functions of the metrics.
#include "platform/wm/screen_layout.h"

#include <algorithm>
#include <string_view>

namespace orv::plat {
namespace {

// `count` rectangles side by side from `left` to `right` (inclusive), sharing the width evenly.
void splitEvenly(int left, int right, int top, int bottom, int count, std::vector<Rect>& out) {
  // The edges are inclusive, so the width needs the extra one.
  const int width = right - left + 1;
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing spreads the remainder, and neighbours share the same edge
    // formula, so no gap or overlap arises: 0 to 9 in three parts gives 0–2, 3–5 and 6–9. A count
    // of zero adds nothing.
    out.push_back({left + width * i / count, top, left + width * (i + 1) / count - 1, bottom});
  }
}

Size popupSize(const ScreenMetrics& metrics, const Menu& menu, const TextWidth& width) {
  int widest = 0;
  int height = 2;  // the one-pixel frame above and below
  for (const MenuItem& item : menu.items) {
    if (item.kind == MenuItem::Kind::Separator) {
      height += popupSeparatorHeight(metrics);
    } else {
      widest = std::max(widest, width(item.text));
      height += popupItemHeight(metrics);
    }
  }
  // Check margin, widest text, a gap and the arrow margin; the 2 added below is the frame's left
  // and right pixel. If a dip is one pixel, a 50-pixel text gives 18 + 50 + 8 + 14 + 2 = 92, while
  // a 10-pixel text gives 52 and is raised to 60.
  const int contents = popupCheckWidth(metrics) + widest + metrics.dip(8) + popupArrowWidth(metrics);
  return {std::max(metrics.dip(60), contents + 2), height};
}

// Moves the rectangle onto the screen where it sticks out (top and left win).
Rect keepOnScreen(const ScreenMetrics& metrics, Rect rect) {
  // Right and bottom are corrected before left and top, so a rectangle larger than the screen ends
  // up at the origin and overflows right and down. On a 240-pixel-wide screen, 200–299 moves to
  // 140–239, but 0–299 goes to -60–239 and back to 0–299.
  const int overRight = rect.right - (metrics.size.width - 1);
  if (overRight > 0) rect = rect.offset(-overRight, 0);
  const int overBottom = rect.bottom - (metrics.size.height - 1);
  if (overBottom > 0) rect = rect.offset(0, -overBottom);
  if (rect.left < 0) rect = rect.offset(-rect.left, 0);
  if (rect.top < 0) rect = rect.offset(0, -rect.top);
  return rect;
}

// Gives every menu item a rectangle, separators included, so that an index into `items` is also
// the index into the menu's items; handlePopupPen and choosePopupItem depend on this.
PopupLayout popupIn(const ScreenMetrics& metrics, const Menu& menu, const Rect& frame) {
  PopupLayout layout{frame, {}};
  int top = frame.top + 1;
  for (const MenuItem& item : menu.items) {
    const int height =
        item.kind == MenuItem::Kind::Separator ? popupSeparatorHeight(metrics) : popupItemHeight(metrics);
    layout.items.push_back({frame.left + 1, top, frame.right - 1, top + height - 1});
    top += height;
  }
  return layout;
}

// Right and bottom belong to the rectangle: a width of 60 at x 10 spans 10 to 69.
Rect frameAt(Point at, Size size) {
  return {at.x, at.y, at.x + size.width - 1, at.y + size.height - 1};
}

}  // namespace

Rect titleBarRect(const ScreenMetrics& metrics) {
  return {0, 0, metrics.size.width - 1, metrics.titleBarHeight - 1};
}

Rect menuBarRect(const ScreenMetrics& metrics) {
  return {0, metrics.size.height - metrics.menuBarHeight, metrics.size.width - 1, metrics.size.height - 1};
}

Rect fullScreenRect(const ScreenMetrics& metrics) {
  return {0, 0, metrics.size.width - 1, metrics.size.height - 1};
}

Rect workArea(const ScreenMetrics& metrics, bool menuBar) {
  // The last row above the menu bar: a 320-pixel-high screen with a 26-pixel bar gives 293, and
  // the bar starts at 294.
  const int bottom = metrics.size.height - (menuBar ? metrics.menuBarHeight : 0) - 1;
  return {0, metrics.titleBarHeight, metrics.size.width - 1, bottom};
}

Rect doneButtonRect(const ScreenMetrics& metrics) {
  // Placed from the right edge: at one pixel per dip, a 240-pixel-wide screen puts the button at
  // 207 to 236, 30 pixels wide.
  const int right = metrics.size.width - 1 - metrics.dip(3);
  const int inset = metrics.dip(4);
  return {right - metrics.dip(30) + 1, inset, right, metrics.titleBarHeight - 1 - inset};
}

Rect inputPanelRect(const ScreenMetrics& metrics, bool menuBar) {
  const Rect area = workArea(metrics, menuBar);
  // The maximum keeps a panel taller than the work area from covering the title bar; it is then
  // cut to the area's height.
  return {area.left, std::max(area.top, area.bottom - metrics.inputPanelHeight + 1), area.right, area.bottom};
}

// The rectangles come out in key order, left group first, so pressSoftKey can index them with the
// position it uses for softKeyItems.
SoftKeyLayout layoutSoftKeys(const ScreenMetrics& metrics, int count, bool inputPanelButton) {
  const Rect bar = menuBarRect(metrics);
  SoftKeyLayout layout;
  if (!inputPanelButton) {
    splitEvenly(bar.left, bar.right, bar.top, bar.bottom, count, layout.keys);
    return layout;
  }
  const int buttonWidth = metrics.dip(32);
  const int buttonLeft = (metrics.size.width - buttonWidth) / 2;
  const Rect button{buttonLeft, bar.top, buttonLeft + buttonWidth - 1, bar.bottom};
  // An odd key goes to the left: three keys split into two and one, and a single key leaves the
  // right side empty.
  const int leftCount = (count + 1) / 2;
  splitEvenly(bar.left, button.left - 1, bar.top, bar.bottom, leftCount, layout.keys);
  splitEvenly(button.right + 1, bar.right, bar.top, bar.bottom, count - leftCount, layout.keys);
  layout.inputPanelButton = button;
  return layout;
}

// The pointers lead into `menu.items`, so they hold only while the menu lives and its items are
// not changed; pressSoftKey fetches them again after sending InitMenuPopup.
std::vector<const MenuItem*> softKeyItems(const Menu& menu) {
  std::vector<const MenuItem*> keys;
  for (const MenuItem& item : menu.items) {
    if (item.kind != MenuItem::Kind::Separator) keys.push_back(&item);
  }
  return keys;
}

PopupLayout layoutPopupAt(const ScreenMetrics& metrics, const Menu& menu, Point at, const TextWidth& width) {
  return popupIn(metrics, menu, keepOnScreen(metrics, frameAt(at, popupSize(metrics, menu, width))));
}

PopupLayout layoutPopupAbove(const ScreenMetrics& metrics, const Menu& menu, const Rect& key,
                             const TextWidth& width) {
  const Size size = popupSize(metrics, menu, width);
  // The popup's last row touches the menu bar: a bar top of 294 and a height of 46 give 248 to
  // 293. A popup too tall for that space is moved down by keepOnScreen and covers the bar.
  const Point at{key.left, menuBarRect(metrics).top - size.height};
  return popupIn(metrics, menu, keepOnScreen(metrics, frameAt(at, size)));
}

PopupLayout layoutPopupBeside(const ScreenMetrics& metrics, const Menu& menu, const Rect& item,
                              const TextWidth& width) {
  const Size size = popupSize(metrics, menu, width);
  // One pixel above the item, to make up for the frame's border: the submenu's first row then
  // lines up with the item that opens it.
  Point at{item.right + 1, item.top - 1};
  // An exact fit still opens to the right. If the left side is too narrow as well, keepOnScreen
  // shifts the popup to x 0, over its parent.
  if (at.x + size.width > metrics.size.width) at.x = item.left - size.width;  // no room right: open left
  return popupIn(metrics, menu, keepOnScreen(metrics, frameAt(at, size)));
}

// popupSize and popupIn both take their row heights from here and from popupSeparatorHeight, which
// keeps the rows exactly filling the frame.
int popupItemHeight(const ScreenMetrics& metrics) {
  return metrics.dip(22);
}
int popupSeparatorHeight(const ScreenMetrics& metrics) {
  return metrics.dip(7);
}
int popupCheckWidth(const ScreenMetrics& metrics) {
  return metrics.dip(18);
}
int popupArrowWidth(const ScreenMetrics& metrics) {
  return metrics.dip(14);
}

}  // namespace orv::plat
