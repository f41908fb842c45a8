// The desktop's display, opened the first time it is needed, so that a run which shows nothing
// never starts the desktop's libraries or flashes a window.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/display/display.h"

namespace orv::plat {

class DeferredDisplay final : public Display {
 public:
  // `open` makes the backend (or a headless one in its place) on the first call of anything but
  // wake(): the first thing shown, waited for, timed, pointed at or copied, or the first question
  // whether dialogs or timers are to be headless.
  explicit DeferredDisplay(std::function<std::unique_ptr<Display>()> open);
  ~DeferredDisplay() override;

  void present(const Bitmap& screen) override { backend().present(screen); }
  std::optional<InputEvent> nextEvent(int timeoutMs) override { return backend().nextEvent(timeoutMs); }
  uint64_t now() const override { return backend().now(); }
  bool headless() const override { return backend().headless(); }
  void setCursor(Cursor cursor) override { backend().setCursor(cursor); }
  // Nothing waits for events before the backend is open.
  void wake() override;
  std::u16string clipboardText() const override { return backend().clipboardText(); }
  void setClipboardText(std::u16string text) override { backend().setClipboardText(std::move(text)); }

 private:
  Display& backend() const;

  std::function<std::unique_ptr<Display>()> open_;
  mutable std::unique_ptr<Display> backend_;
  mutable std::atomic<Display*> opened_{nullptr};  // backend_ once made, for wake() from other threads
};

}  // namespace orv::plat
