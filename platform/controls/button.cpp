// The push button control: painting, the pen's press and release, Return and Space.
#include "platform/controls/button.h"

#include "platform/controls/dialog_look.h"
#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// The offset of a caption of `size` in a room of `room` pixels.
int placed(CaptionAlign align, int room, int size) {
  // In a room of 92 a caption of 40 is placed at 0, 26 or 52.
  switch (align) {
    case CaptionAlign::Start:
      return 0;
    case CaptionAlign::Centre:
      return (room - size) / 2;
    case CaptionAlign::End:
      break;
  }
  return room - size;
}

}  // namespace

Button::Button(WindowSystem& windows) : Control(windows) {}

void Button::setAlignment(CaptionAlign across, CaptionAlign down) {
  across_ = across;
  down_ = down;
  repaint();
}

void Button::setInside(bool inside) {
  // Pen moves come in large numbers; only crossing the button's edge changes its look and needs a
  // repaint.
  if (inside_ == inside) return;
  inside_ = inside;
  repaint();
}

bool Button::onMessage(Message& message) {
  switch (message.kind) {
    case MessageKind::Paint:
      if (message.dc) paint(*message.dc);
      return true;
    case MessageKind::PenDown:
      // pressed() needs both flags, so this one is set before setInside() asks for the repaint.
      pressed_ = true;
      setInside(true);
      // With the capture held, moves and the release reach the button even when the pen has left
      // it.
      windows_.setCapture(window());
      return true;
    case MessageKind::PenMove:
      if (pressed_) setInside(bounds().contains(message.point));
      return true;
    case MessageKind::PenUp: {
      // A release without a press that began here is swallowed and tells the parent nothing.
      if (!pressed_) return true;
      const bool clicked = bounds().contains(message.point);
      pressed_ = false;
      setInside(false);
      windows_.releaseCapture();
      // Comes last, so the parent hears of the click when the button is already at rest and the
      // capture is free.
      if (clicked) notify(Notice::Clicked);
      return true;
    }
    case MessageKind::KeyDown:
      if (message.key != kKeyReturn && message.key != kKeySpace) return false;
      notify(Notice::Clicked);
      return true;
    case MessageKind::SetFocus:
    case MessageKind::KillFocus:
      // The inner frame line depends on the focus. Returning false leaves the message open to
      // further handling.
      repaint();
      return false;
    default:
      return false;
  }
}

void Button::paint(DeviceContext& dc) {
  const Rect all = bounds();
  const ControlColors colours = colors();
  const bool down = pressed();
  drawFramedBox(dc, all, down ? kDialogCaption : kButtonFace, windows_.focus() == window());
  dc.setFont(font());
  dc.setTextColor(down ? kWhite : colours.text);
  const Rect room{all.left + kPadding, all.top + kPadding, all.right - kPadding, all.bottom - kPadding};
  const Size size = dc.measureText(text_);
  dc.drawText(room.left + placed(across_, room.width(), size.width),
              room.top + placed(down_, room.height(), size.height), text_, room);
}

}  // namespace orv::plat
