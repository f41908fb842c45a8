// The headless backend: an off-screen screen, scripted input steps, virtual time
// and the ending that closes the active form so that every run finishes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/event_script.h"

namespace orv::plat {

class HeadlessDisplay final : public Display {
 public:
  // `screenshot`: the file written once the steps are used up (--screenshot).
  HeadlessDisplay(std::vector<HeadlessStep> steps, std::optional<std::string> screenshot);

  // Tells the ending which window is active, so that it can see a refused
  // close (the same window still active) and retry, and then quit.
  void setActiveWindowProbe(std::function<uint32_t()> probe) { activeWindow_ = std::move(probe); }

  void present(const Bitmap& screen) override;
  std::optional<InputEvent> nextEvent(int timeoutMs) override;
  uint64_t now() const override { return now_; }
  bool headless() const override { return true; }

 private:
  std::optional<InputEvent> endingEvent();

  std::vector<HeadlessStep> steps_;
  size_t nextStep_ = 0;
  uint64_t waitLeft_ = 0;
  uint64_t now_ = 0;
  std::optional<std::string> screenshot_;
  std::function<uint32_t()> activeWindow_;
  uint32_t closing_ = 0;  // the window the ending's Close events went to
  int closesSent_ = 0;
};

}  // namespace orv::plat
