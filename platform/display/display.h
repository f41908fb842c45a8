// A display backend: shows the composed screen and delivers the user's input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orv::plat {

enum class Cursor;  // platform/wm/window_system.h

struct InputEvent {
  // Quit: a headless run whose active form refused to close; the window
  // system ends it by destroying the active window.
  enum class Kind { PenDown, PenMove, PenUp, Key, Text, Close, Screenshot, Quit } kind;
  Point point{};          // screen pixels
  int key = 0;            // virtual-key code
  int modifiers = 0;      // kModShift, kModControl, kModAlt (platform/wm/message.h) held with the key
  std::u16string text{};  // typed text
  std::string path{};     // screenshot file
};

class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const Bitmap& screen) = 0;
  // Waits at most `timeoutMs` (−1: no limit) for the next input event. The
  // headless backend plays its scripted steps and advances virtual time.
  virtual std::optional<InputEvent> nextEvent(int timeoutMs) = 0;
  // Milliseconds of the display's clock: real time, or virtual time headless.
  virtual uint64_t now() const = 0;
  virtual bool headless() const = 0;
  // The pointer shown over the screen; headless there is none.
  virtual void setCursor(Cursor /*cursor*/) {}
  // Safe from any thread: makes a nextEvent that is waiting return soon, with
  // or without an event (a precise timer's tick is waiting for the loop).
  virtual void wake() {}
  // The clipboard's text. This one lives in the process; a desktop backend uses the desktop's.
  virtual std::u16string clipboardText() const { return clipboard_; }
  virtual void setClipboardText(std::u16string text) { clipboard_ = std::move(text); }

 private:
  std::u16string clipboard_;
};

}  // namespace orv::plat
