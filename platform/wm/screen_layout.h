// The screen's geometry: bars, work area, done button, soft keys, the input
// panel and popup placement, as pure functions of the metrics.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/wm/menu.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

Rect titleBarRect(const ScreenMetrics& metrics);
Rect menuBarRect(const ScreenMetrics& metrics);
Rect fullScreenRect(const ScreenMetrics& metrics);
// Below the title bar, down to the menu bar when there is one, else to the screen's bottom.
Rect workArea(const ScreenMetrics& metrics, bool menuBar);
Rect doneButtonRect(const ScreenMetrics& metrics);
// The raised input panel: across the bottom of the work area.
Rect inputPanelRect(const ScreenMetrics& metrics, bool menuBar);

// The menu bar's soft keys spread over the bar, the input-panel button (when
// shown) in the middle with the first half of the keys to its left.
struct SoftKeyLayout {
  std::vector<Rect> keys;
  std::optional<Rect> inputPanelButton;
};
SoftKeyLayout layoutSoftKeys(const ScreenMetrics& metrics, int count, bool inputPanelButton);
// The menu bar's items that are soft keys (all but separators), in order.
std::vector<const MenuItem*> softKeyItems(const Menu& menu);

// A popup's frame and its items' rectangles, in screen pixels.
struct PopupLayout {
  Rect frame;
  std::vector<Rect> items;
};
using TextWidth = std::function<int(std::u16string_view)>;
// The popup with its top-left at `at`, moved to stay on the screen.
PopupLayout layoutPopupAt(const ScreenMetrics& metrics, const Menu& menu, Point at, const TextWidth& width);
// A soft key's popup: upward from the menu bar, starting at the key's left edge.
PopupLayout layoutPopupAbove(const ScreenMetrics& metrics, const Menu& menu, const Rect& key,
                             const TextWidth& width);
// A submenu's popup beside the item that opens it.
PopupLayout layoutPopupBeside(const ScreenMetrics& metrics, const Menu& menu, const Rect& item,
                              const TextWidth& width);

// Popup rows: the height of a command or submenu row, and of a separator.
int popupItemHeight(const ScreenMetrics& metrics);
int popupSeparatorHeight(const ScreenMetrics& metrics);
// The left margin holding check marks, and the right one holding submenu arrows.
int popupCheckWidth(const ScreenMetrics& metrics);
int popupArrowWidth(const ScreenMetrics& metrics);

}  // namespace orv::plat
