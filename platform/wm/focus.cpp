// Activation of top-level windows, the keyboard focus and the pen capture.
#include "platform/wm/window_state.h"

namespace orv::plat {

void WindowSystem::activate(WindowId window) {
  WindowRecord* top = topLevelOf(window);
  if (!top) return;
  const WindowId id = top->id;
  activateTopLevel(id, false);
  if (exists(id) && topLevelOf(state_->focus) != find(id)) setFocus(id);
}

// Brings the window to the front; when it was not active, the old active
// window hears that it lost the activation, then the new one that it gained it.
void WindowSystem::activateTopLevel(WindowId window, bool byClick) {
  std::erase(state_->zOrder, window);
  state_->zOrder.push_back(window);
  markChanged();
  const WindowId old = state_->active;
  if (old == window) return;
  state_->active = window;
  if (exists(old)) {
    Message lost{.kind = MessageKind::Activate, .window = old, .other = window, .active = false};
    send(lost);
  }
  if (exists(window)) {
    Message gained{
        .kind = MessageKind::Activate, .window = window, .other = old, .active = true, .byClick = byClick};
    send(gained);
  }
}

WindowId WindowSystem::activeWindow() const {
  return state_->active;
}

void WindowSystem::setFocus(WindowId window) {
  if (window == state_->focus || (window != kNoWindow && !exists(window))) return;
  if (const WindowRecord* top = topLevelOf(window); top && top->id != state_->active) {
    activateTopLevel(top->id, false);
    if (!exists(window) || window == state_->focus) return;
  }
  const WindowId old = state_->focus;
  state_->focus = window;
  if (exists(old)) {
    Message lost{.kind = MessageKind::KillFocus, .window = old, .other = window};
    send(lost);
  }
  if (exists(window) && state_->focus == window) {
    Message gained{.kind = MessageKind::SetFocus, .window = window, .other = old};
    send(gained);
  }
}

WindowId WindowSystem::focus() const {
  return state_->focus;
}

void WindowSystem::setCapture(WindowId window) {
  if (exists(window)) state_->capture = window;
}

void WindowSystem::releaseCapture() {
  state_->capture = kNoWindow;
}

WindowId WindowSystem::capture() const {
  return state_->capture;
}

}  // namespace orv::plat
