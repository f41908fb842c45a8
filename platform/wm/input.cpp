// Input from the display: pen events to the screen's furniture or to the
// window under the pen (or holding the capture), keys and text to the focus.
#include <cstdio>

#include "platform/display/virtual_keys.h"
#include "platform/wm/window_state.h"

namespace orv::plat {

// Routes display events to an open popup, to the screen's furniture or to windows. A pen-down
// decides what the stroke belongs to and stores it in the press state; the moves and the pen-up
// that follow are judged by it, and furniture acts only on release. A window holding the capture
// gets the pen before any of this. Keys and text go to the focus window, and the panel's soft keys
// feed the same path.
void WindowSystem::handleInput(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::PenDown:
    case InputEvent::Kind::PenMove:
    case InputEvent::Kind::PenUp:
      // A set popupResult means a popup is open; it then takes the pen and the keys, and text is
      // dropped.
      if (state_->popupResult) return handlePopupPen(event);
      return handlePen(event);
    case InputEvent::Kind::Key:
      if (state_->popupResult) return handlePopupKey(event.key);
      return typeKey(event.key, event.modifiers);
    case InputEvent::Kind::Text:
      if (!state_->popupResult) typeText(event.text);
      return;
    case InputEvent::Kind::Close:
      // The popup is ended with result 0 before the window is asked to close.
      if (state_->popupResult) endPopup(0);
      if (exists(state_->active)) post({.kind = MessageKind::Close, .window = state_->active});
      return;
    case InputEvent::Kind::Quit:
      if (state_->popupResult) endPopup(0);
      // With no active window to destroy (a hidden form), end the loop itself so the run still ends.
      if (!exists(state_->active)) return postQuit(0);
      return destroyWindow(state_->active);
    case InputEvent::Kind::Screenshot:
      // Pending painting is done first so the picture shows the current contents. A failed write
      // is only reported, and the run goes on.
      paintInvalid();
      compose();
      if (!state_->screen().savePng(event.path))
        std::fprintf(stderr, "cannot write the screenshot %s\n", event.path.c_str());
      return;
  }
}

// Keys go to the focus window, or to the active window when nothing has the focus.
void WindowSystem::sendKey(MessageKind kind, int key, int modifiers) {
  const WindowId target = exists(state_->focus) ? state_->focus : state_->active;
  // A target that does not accept input loses the key; it is not passed to another window.
  if (!acceptsInput(target)) return;
  Message message{.kind = kind, .window = target, .key = key, .modifiers = modifiers};
  send(message);
}

void WindowSystem::typeKey(int key, int modifiers) {
  // A key event stands for a whole stroke, so down and up are sent together.
  sendKey(MessageKind::KeyDown, key, modifiers);
  sendKey(MessageKind::KeyUp, key, modifiers);
}

void WindowSystem::typeText(std::u16string_view text) {
  // Each UTF-16 unit is a message of its own, so a character beyond U+FFFF arrives as two. The
  // target is looked up for each unit, so text follows a focus that moves midway.
  for (const char16_t unit : text) sendKey(MessageKind::Char, unit);
}

void WindowSystem::handlePen(const InputEvent& event) {
  using Press = State::Press;
  const Point point = event.point;
  if (exists(state_->capture)) {
    // Ends the stroke here too, since the return below skips the usual reset.
    if (event.kind == InputEvent::Kind::PenUp) state_->press = Press::None;
    return sendPen(state_->capture, event);
  }
  if (event.kind == InputEvent::Kind::PenDown) {
    if (const std::optional<ChromeHit> hit = chromeAt(point)) {
      // Furniture with nothing to press still claims the stroke, so no window sees its moves or
      // its release.
      state_->press = hit->kind == ChromeHit::Kind::None ? Press::Swallowed : Press::Chrome;
      state_->pressedChrome = *hit;
      return;
    }
    const WindowId target = windowAt(point);
    if (!acceptsInput(target)) {
      state_->press = Press::Swallowed;
      return;
    }
    state_->press = Press::Window;
    // Activation and focus come before the pen message, so the window is in front when it hears of
    // the press. Their handlers may destroy the target; setFocus and sendPen look it up again.
    activateTopLevel(topLevelOf(target)->id, true);
    setFocus(target);
    return sendPen(target, event);
  }
  // Copied before the reset, because the release still has to be judged by how the stroke began.
  const Press press = state_->press;
  if (event.kind == InputEvent::Kind::PenUp) state_->press = Press::None;
  if (press == Press::Chrome) {
    // The release must land on the furniture that was pressed: sliding from soft key 0 to soft key
    // 1 triggers neither.
    if (event.kind == InputEvent::Kind::PenUp && chromeAt(point) == state_->pressedChrome) {
      pressChrome(state_->pressedChrome);
    }
    return;
  }
  if (press == Press::Swallowed) return;
  // Without a capture the event goes to the window now under the pen, which need not be the one
  // pressed. A window that wants the whole stroke has to take the capture.
  const WindowId target = windowAt(point);
  if (acceptsInput(target)) sendPen(target, event);
}

void WindowSystem::sendPen(WindowId window, const InputEvent& event) {
  const WindowRecord* record = find(window);
  if (!record || !acceptsInput(window)) return;
  const MessageKind kind = event.kind == InputEvent::Kind::PenDown ? MessageKind::PenDown
                           : event.kind == InputEvent::Kind::PenUp ? MessageKind::PenUp
                                                                   : MessageKind::PenMove;
  // Points are relative to the client area: with its corner at (10, 26), screen point (50, 100)
  // becomes (40, 74). A capturing window can get negative values when the pen is left of or above
  // it.
  const Rect client = screenClientRect(*record);
  Message message{
      .kind = kind, .window = window, .point = {event.point.x - client.left, event.point.y - client.top}};
  send(message);
}

// The deepest visible window under the screen point, from the top of the z-order.
WindowId WindowSystem::windowAt(Point point) const {
  // The z-order keeps the front window last, so the search runs backwards.
  for (auto id = state_->zOrder.rbegin(); id != state_->zOrder.rend(); ++id) {
    const WindowRecord* record = find(*id);
    if (!record || !record->visible || !screenClientRect(*record).contains(point)) continue;
    // Each pass goes one level down and stops when no visible child holds the point. Of
    // overlapping children the last one wins. Disabled windows are found too, so callers check
    // acceptsInput.
    for (bool descended = true; descended;) {
      descended = false;
      for (auto child = record->children.rbegin(); child != record->children.rend(); ++child) {
        const WindowRecord* inner = find(*child);
        if (inner && inner->visible && screenClientRect(*inner).contains(point)) {
          record = inner;
          descended = true;
          break;
        }
      }
    }
    return record->id;
  }
  return kNoWindow;
}

// The furniture under the point: the raised input panel, the active window's
// menu bar and title bar. A hit of kind None is furniture with nothing to press.
std::optional<ChromeHit> WindowSystem::chromeAt(Point point) const {
  const ScreenMetrics& metrics = state_->metrics;
  const WindowRecord* active = activeRecord();
  const bool menuBar = showsMenuBar(active);
  if (state_->inputPanelRaised && inputPanelRect(metrics, menuBar).contains(point)) {
    // The keys are laid out again on each call; the index in the hit is the key's place in this
    // list, which pressChrome relies on.
    const std::vector<PanelKey> keys = layoutPanelKeys(inputPanelRect(metrics, menuBar));
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].rect.contains(point)) return ChromeHit{ChromeHit::Kind::PanelKey, static_cast<int>(i)};
    }
    return ChromeHit{};
  }
  if (menuBar && menuBarRect(metrics).contains(point)) {
    const int count = static_cast<int>(softKeyItems(*active->menuBar).size());
    const SoftKeyLayout layout = layoutSoftKeys(metrics, count, active->inputPanelButton);
    if (layout.inputPanelButton && layout.inputPanelButton->contains(point)) {
      return ChromeHit{ChromeHit::Kind::InputPanelButton};
    }
    for (int i = 0; i < count; ++i) {
      if (layout.keys[i].contains(point)) return ChromeHit{ChromeHit::Kind::SoftKey, i};
    }
    return ChromeHit{};
  }
  // The title bar also counts when no window is active; a full-screen window has none, and the
  // point falls through to windowAt.
  if ((!active || !active->fullScreen) && titleBarRect(metrics).contains(point)) {
    if (active && active->doneButton != DoneButton::None && doneButtonRect(metrics).contains(point)) {
      return ChromeHit{ChromeHit::Kind::DoneButton};
    }
    return ChromeHit{};
  }
  // No value means no furniture at all, which lets handlePen look for a window; a hit of kind None
  // would stop it.
  return std::nullopt;
}

void WindowSystem::pressChrome(ChromeHit hit) {
  const WindowRecord* active = activeRecord();
  switch (hit.kind) {
    case ChromeHit::Kind::None:
      return;
    case ChromeHit::Kind::DoneButton:
      if (active && acceptsInput(active->id)) {
        // The Ok button reports command 1, the other kind command 2.
        Message command{.kind = MessageKind::Command,
                        .window = active->id,
                        .commandId = active->doneButton == DoneButton::Ok ? 1 : 2};
        send(command);
      }
      return;
    case ChromeHit::Kind::SoftKey:
      return pressSoftKey(hit.index);
    case ChromeHit::Kind::InputPanelButton:
      if (active) setInputPanel(active->id, !state_->inputPanelRaised);
      return;
    case ChromeHit::Kind::PanelKey: {
      const std::vector<PanelKey> keys =
          layoutPanelKeys(inputPanelRect(state_->metrics, showsMenuBar(active)));
      // The layout is computed afresh, so the index is checked against the new list.
      if (hit.index < static_cast<int>(keys.size())) pressPanelKey(keys[hit.index]);
      return;
    }
  }
}

// A panel key types as the keyboard does: characters as text, Backspace and
// Return as keys. Shift holds for the next character only.
void WindowSystem::pressPanelKey(const PanelKey& key) {
  markChanged();
  switch (key.action) {
    case PanelKey::Action::Shift:
      // Shift sends no message; a second press turns it off again. Back and Return leave it as it
      // is.
      state_->panelShift = !state_->panelShift;
      return;
    case PanelKey::Action::Back:
      return typeKey(kKeyBack);
    case PanelKey::Action::Return:
      return typeKey(kKeyReturn);
    case PanelKey::Action::Type: {
      const char16_t unit = state_->panelShift ? key.shifted : key.unit;
      // Cleared before the text goes out, so the Shift state is already settled when the window
      // handles the character.
      state_->panelShift = false;
      return typeText(std::u16string_view(&unit, 1));
    }
  }
}

}  // namespace orv::plat
