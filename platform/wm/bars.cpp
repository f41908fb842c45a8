// The settings of the screen's furniture: menu bars, done buttons, full
// screen, the input panel and its button, the visible desktop and the cursor.
#include "platform/wm/window_state.h"

namespace orv::plat {

// Keeps the settings that decide which furniture is on screen. Menu bar, done button, full screen
// and the panel's button belong to a window's record, while the raised input panel and the cursor
// are shared by the whole screen. Setters ignore unknown windows, and menu bar and full screen are
// refused for child windows; getters answer an unknown window with an empty value.
void WindowSystem::setMenuBar(WindowId window, std::shared_ptr<Menu> menu) {
  WindowRecord* record = find(window);
  if (!record || record->child) return;
  record->menuBar = std::move(menu);
  updateClientSize(*record);
}

std::shared_ptr<Menu> WindowSystem::menuBar(WindowId window) const {
  const WindowRecord* record = find(window);
  return record ? record->menuBar : nullptr;
}

// Tells whether a menu is set, not whether it is on screen: a full-screen window keeps its menu
// while showsMenuBar gives false.
bool WindowSystem::hasMenuBar(WindowId window) const {
  return menuBar(window) != nullptr;
}

void WindowSystem::setDoneButton(WindowId window, DoneButton button) {
  if (WindowRecord* record = find(window)) {
    record->doneButton = button;
    markChanged();
  }
}

DoneButton WindowSystem::doneButton(WindowId window) const {
  const WindowRecord* record = find(window);
  return record ? record->doneButton : DoneButton::None;
}

void WindowSystem::setFullScreen(WindowId window, bool fullScreen) {
  WindowRecord* record = find(window);
  if (!record || record->child || record->fullScreen == fullScreen) return;
  record->fullScreen = fullScreen;
  updateClientSize(*record);
}

void WindowSystem::setInputPanel(WindowId window, bool raised) {
  // The window only has to exist; the panel itself is not tied to it. Asking for the present state
  // posts nothing.
  if (!exists(window) || state_->inputPanelRaised == raised) return;
  state_->inputPanelRaised = raised;
  markChanged();
  // Every window in the z-order is told, including the one that asked.
  for (const WindowId id : state_->zOrder) {
    post({.kind = MessageKind::SettingChange, .window = id, .settingCode = SettingCode::InputPanel});
  }
}

bool WindowSystem::inputPanelRaised() const {
  return state_->inputPanelRaised;
}

void WindowSystem::showInputPanelButton(WindowId window, bool visible) {
  if (WindowRecord* record = find(window)) {
    record->inputPanelButton = visible;
    markChanged();
  }
}

bool WindowSystem::inputPanelButtonShown(WindowId window) const {
  const WindowRecord* record = find(window);
  return record && record->inputPanelButton;
}

Rect WindowSystem::visibleDesktop() const {
  const ScreenMetrics& metrics = state_->metrics;
  // Right and bottom are inclusive: a screen 240 wide ends at column 239.
  Rect area{0, metrics.titleBarHeight, metrics.size.width - 1, metrics.size.height - 1};
  // The menu bar matters here only for where the panel sits. A panel whose top is row 200 leaves
  // rows up to 199.
  if (state_->inputPanelRaised) area.bottom = inputPanelRect(metrics, showsMenuBar(activeRecord())).top - 1;
  return area;
}

bool WindowSystem::showsMenuBar(const WindowRecord* record) const {
  return record && record->menuBar && !record->fullScreen;
}

Cursor WindowSystem::setCursor(Cursor cursor) {
  const Cursor previous = state_->cursor;
  state_->cursor = cursor;
  // Without a display the cursor is just remembered.
  if (state_->display) state_->display->setCursor(cursor);
  return previous;
}

Cursor WindowSystem::cursor() const {
  return state_->cursor;
}

}  // namespace orv::plat
