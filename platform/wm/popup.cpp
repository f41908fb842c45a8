// Popup menus: the modal popup run, its pen and key handling with cascading submenus,
// and the menu bar's soft keys that open popups or send commands.
#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/chrome.h"
#include "platform/wm/window_state.h"

namespace orv::plat {

int WindowSystem::trackPopup(WindowId owner, const Menu& menu, Point screenPoint) {
  if (!started() || !exists(owner) || menu.items.empty()) return 0;
  DeviceContext measure(state_->screen());
  return runPopup(owner, menu,
                  layoutPopupAt(state_->metrics, menu, screenPoint, menuTextWidth(measure, state_->metrics)));
}

// Shows the popup and runs the loop until an item is chosen or the popup is
// dismissed (pen outside, Escape, the owner gone, a quit — which is posted
// again for the loop that it ends). One popup runs at a time; a second asks
// for nothing and gets 0.
int WindowSystem::runPopup(WindowId owner, const Menu& menu, const PopupLayout& layout) {
  if (state_->popupResult) return 0;
  std::optional<int> result;
  state_->popupResult = &result;
  state_->popups = {OpenPopup{&menu, nullptr, layout}};
  state_->press = State::Press::None;
  releaseCapture();
  markChanged();
  while (!result) {
    if (!exists(owner)) {
      endPopup(0);
      break;
    }
    if (const std::optional<int> quit = step()) {
      endPopup(0);
      postQuit(*quit);
    }
  }
  return *result;
}

void WindowSystem::endPopup(int choice) {
  if (state_->popupResult) *state_->popupResult = choice;
  state_->popupResult = nullptr;
  state_->popups.clear();
  markChanged();
}

void WindowSystem::handlePopupPen(const InputEvent& event) {
  using Press = State::Press;
  std::vector<OpenPopup>& popups = state_->popups;
  // The topmost popup under the pen, and its item there.
  int level = -1;
  int item = -1;
  for (int i = static_cast<int>(popups.size()) - 1; i >= 0 && level < 0; --i) {
    if (!popups[i].layout.frame.contains(event.point)) continue;
    level = i;
    for (size_t j = 0; j < popups[i].layout.items.size(); ++j) {
      if (popups[i].layout.items[j].contains(event.point)) item = static_cast<int>(j);
    }
  }
  for (OpenPopup& popup : popups) popup.highlighted = -1;
  markChanged();
  if (event.kind == InputEvent::Kind::PenDown) {
    if (level < 0) {
      state_->press = Press::Swallowed;
      return endPopup(0);
    }
    state_->press = Press::Chrome;
    popups.resize(level + 1);  // pressing a lower popup closes the submenus above it
    popups[level].highlighted = item;
    return;
  }
  if (state_->press != Press::Chrome) return;
  if (event.kind == InputEvent::Kind::PenMove) {
    if (level >= 0) popups[level].highlighted = item;
    return;
  }
  state_->press = Press::None;
  // Lifted off the items: the popup stays open.
  if (level >= 0) choosePopupItem(level, item);
}

// A command ends the popup with its id; a submenu opens beside its item,
// closing any deeper ones. Greyed items, separators and no item do nothing.
void WindowSystem::choosePopupItem(int level, int item) {
  std::vector<OpenPopup>& popups = state_->popups;
  if (item < 0 || item >= static_cast<int>(popups[level].menu->items.size())) return;
  const MenuItem& chosen = popups[level].menu->items[item];
  if (chosen.kind == MenuItem::Kind::Command && chosen.enabled) return endPopup(chosen.id);
  if (chosen.kind == MenuItem::Kind::Submenu && chosen.submenu && !chosen.submenu->items.empty()) {
    DeviceContext measure(state_->screen());
    const PopupLayout layout =
        layoutPopupBeside(state_->metrics, *chosen.submenu, popups[level].layout.items[item],
                          menuTextWidth(measure, state_->metrics));
    const std::shared_ptr<const Menu> cascade = chosen.submenu;
    popups.resize(level + 1);
    popups.push_back(OpenPopup{cascade.get(), cascade, layout});
    markChanged();
  }
}

namespace {

// The next item of the popup that is not a separator, `step` 1 down or −1 up,
// wrapping round; from no highlight, Down starts at the first item.
void moveHighlight(OpenPopup& popup, int step) {
  const int count = static_cast<int>(popup.menu->items.size());
  int item = popup.highlighted < 0 ? (step > 0 ? count - 1 : 0) : popup.highlighted;
  for (int tried = 0; tried < count; ++tried) {
    item = (item + step + count) % count;
    if (popup.menu->items[item].kind != MenuItem::Kind::Separator) {
      popup.highlighted = item;
      return;
    }
  }
}

}  // namespace

// Keys work the topmost popup: Up and Down move its highlight, Return chooses
// the highlighted item and Right opens it when it is a submenu, Escape or
// Left closes the popup (a submenu goes back to its parent; Left ends no
// popup of its own).
void WindowSystem::handlePopupKey(int key) {
  std::vector<OpenPopup>& popups = state_->popups;
  const int level = static_cast<int>(popups.size()) - 1;
  const OpenPopup& top = popups.back();
  markChanged();
  switch (key) {
    case kKeyUp:
    case kKeyDown:
      return moveHighlight(popups.back(), key == kKeyDown ? 1 : -1);
    case kKeyRight:
      if (top.highlighted < 0 || top.menu->items[top.highlighted].kind != MenuItem::Kind::Submenu) return;
      [[fallthrough]];
    case kKeyReturn:
      choosePopupItem(level, top.highlighted);
      // A submenu opened by keys starts on its first item.
      if (state_->popupResult && static_cast<int>(popups.size()) > level + 1) moveHighlight(popups.back(), 1);
      return;
    case kKeyEscape:
    case kKeyLeft:
      if (level > 0) return popups.pop_back();
      if (key == kKeyEscape) endPopup(0);
      return;
    default:
      return;
  }
}

// A soft key: a command is sent as it is; a submenu first lets the window
// bring its states up to date (InitMenuPopup), then opens upward, and the
// item chosen is sent as a command.
void WindowSystem::pressSoftKey(int index) {
  const WindowRecord* active = activeRecord();
  if (!active || !active->menuBar || !acceptsInput(active->id)) return;
  const WindowId window = active->id;
  const std::shared_ptr<Menu> menu = active->menuBar;  // kept while handlers may replace the menu bar
  std::vector<const MenuItem*> items = softKeyItems(*menu);
  if (index >= static_cast<int>(items.size())) return;
  if (items[index]->kind == MenuItem::Kind::Command) {
    if (!items[index]->enabled) return;
    Message command{.kind = MessageKind::Command, .window = window, .commandId = items[index]->id};
    send(command);
    return;
  }
  Message init{.kind = MessageKind::InitMenuPopup, .window = window};
  send(init);
  items = softKeyItems(*menu);
  if (!exists(window) || index >= static_cast<int>(items.size()) || !items[index]->submenu) return;
  const std::shared_ptr<Menu> submenu = items[index]->submenu;
  if (submenu->items.empty()) return;
  const bool panelButton = find(window)->inputPanelButton;
  const Rect key = layoutSoftKeys(state_->metrics, static_cast<int>(items.size()), panelButton).keys[index];
  DeviceContext measure(state_->screen());
  const PopupLayout layout =
      layoutPopupAbove(state_->metrics, *submenu, key, menuTextWidth(measure, state_->metrics));
  const int choice = runPopup(window, *submenu, layout);
  if (choice != 0 && exists(window)) {
    Message command{.kind = MessageKind::Command, .window = window, .commandId = choice};
    send(command);
  }
}

}  // namespace orv::plat
