// Drawing the screen's furniture: the title bar with its done button, the menu
// bar with soft keys and the input-panel button, popups and the input panel.
#pragma once

#include <string_view>

#include "platform/gfx/device_context.h"
#include "platform/wm/input_panel.h"
#include "platform/wm/menu.h"
#include "platform/wm/screen_layout.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

// The font of soft keys and popup items.
Font menuFont(const ScreenMetrics& metrics);
// Widths of texts in the menu font, measured on `dc`.
TextWidth menuTextWidth(DeviceContext& dc, const ScreenMetrics& metrics);

void drawTitleBar(DeviceContext& dc, const ScreenMetrics& metrics, std::u16string_view title,
                  DoneButton button);
void drawMenuBar(DeviceContext& dc, const ScreenMetrics& metrics, const Menu& menu, bool inputPanelButton,
                 bool inputPanelRaised);
void drawPopup(DeviceContext& dc, const ScreenMetrics& metrics, const Menu& menu, const PopupLayout& layout,
               int highlighted);
// The soft keyboard, its Shift key lit and the shifted characters shown while `shift` is on.
void drawInputPanel(DeviceContext& dc, const Rect& panel, const ScreenMetrics& metrics, bool shift);

}  // namespace orv::plat
