// The shared part of the control window classes: creation, moving, window text and the parent's part.
#include "platform/controls/control.h"

#include "platform/wm/window_system.h"

namespace orv::plat {

Control::Control(WindowSystem& windows) : windows_(windows) {}

// The derived part is gone already: the window's last messages get no handling.
Control::~Control() {
  dying_ = true;
  destroy();
}

bool Control::create(WindowId parent, const Rect& rect) {
  window_ = windows_.createWindow(this, {.owner = parent, .child = true, .rect = rect});
  return window_ != kNoWindow;
}

void Control::destroy() {
  if (exists()) windows_.destroyWindow(window_);
}

void Control::dispose() {
  dying_ = true;  // the window's last messages get no handling
  destroy();
  if (handling_ > 0) {
    disposed_ = true;
  } else {
    delete this;
  }
}

// Counts the messages in hand; the last one done deletes a control disposed meanwhile.
class Control::Handling {
 public:
  explicit Handling(Control& control) : control_(control) { ++control_.handling_; }
  ~Handling() {
    if (--control_.handling_ == 0 && control_.disposed_) delete &control_;
  }
  Handling(const Handling&) = delete;
  Handling& operator=(const Handling&) = delete;

 private:
  Control& control_;
};

bool Control::exists() const {
  return window_ != kNoWindow && windows_.exists(window_);
}

void Control::move(const Rect& rect) {
  if (!exists()) return;
  windows_.moveChild(window_, rect);
  repaint();
}

void Control::setText(std::u16string text) {
  text_ = std::move(text);
  repaint();
}

bool Control::handle(Message& message) {
  window_ = message.window;
  if (dying_) return false;
  const Handling inHand(*this);
  const bool handled = onMessage(message);
  if (message.kind == MessageKind::KillFocus) return passToParent(message) || handled;
  if (handled) return true;
  switch (message.kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
    case MessageKind::Char:
    case MessageKind::Timer:
      return passToParent(message);
    default:
      return false;
  }
}

bool Control::passToParent(Message& message) {
  Message passed = message;
  passed.window = windows_.parent(window_);
  return windows_.send(passed);
}

void Control::notify(Notice notice) {
  Message message{.kind = MessageKind::Notify, .window = windows_.parent(window_), .other = window_};
  message.notice = notice;
  windows_.send(message);
}

ControlColors Control::colors() {
  Message message{.kind = MessageKind::ControlColor, .window = windows_.parent(window_), .other = window_};
  windows_.send(message);
  return {message.textColor, message.backColor};
}

void Control::repaint() {
  if (exists()) windows_.invalidate(window_);
}

Rect Control::bounds() const {
  const Rect client = windows_.clientRect(window_);
  return {0, 0, client.right - 1, client.bottom - 1};
}

}  // namespace orv::plat
