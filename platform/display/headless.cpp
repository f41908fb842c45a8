// The headless backend: scripted steps when the loop is idle, virtual time, and the ending.
#include "platform/display/headless.h"

#include <algorithm>

#include "platform/audio/media_clock.h"

namespace orv::plat {
namespace {

// Closes sent to one window before the ending gives up and quits: the first and three retries.
constexpr int kCloseAttempts = 4;

}  // namespace

HeadlessDisplay::HeadlessDisplay(std::vector<HeadlessStep> steps, std::optional<std::string> screenshot)
    : steps_(std::move(steps)), screenshot_(std::move(screenshot)) {
  MediaClock::instance().useVirtualTime(now_);  // sound plays in the same virtual time
}

// The window system keeps the composed screen; there is nothing to show it on.
void HeadlessDisplay::present(const Bitmap&) {}

// A wait hands out its time in pieces no longer than the loop's timeout and
// returns no event, so the loop runs every timer that falls due inside it in order.
std::optional<InputEvent> HeadlessDisplay::nextEvent(int timeoutMs) {
  while (waitLeft_ == 0 && nextStep_ < steps_.size()) {
    HeadlessStep& step = steps_[nextStep_++];
    if (step.event) return std::move(*step.event);
    waitLeft_ = step.waitMs;
  }
  if (waitLeft_ > 0) {
    const uint64_t advance = timeoutMs < 0 ? waitLeft_ : std::min<uint64_t>(waitLeft_, timeoutMs);
    now_ += advance;
    waitLeft_ -= advance;
    MediaClock::instance().advanceTo(now_);
    return std::nullopt;
  }
  return endingEvent();
}

// The steps are used up: the screenshot of --screenshot, then Close for the
// active window as by its done button, repeated while that window refuses,
// then Quit.
std::optional<InputEvent> HeadlessDisplay::endingEvent() {
  if (screenshot_) {
    InputEvent event{.kind = InputEvent::Kind::Screenshot, .path = std::move(*screenshot_)};
    screenshot_.reset();
    return event;
  }
  const uint32_t active = activeWindow_ ? activeWindow_() : 0;
  if (active != closing_) {
    closing_ = active;
    closesSent_ = 0;
  }
  if (closesSent_ == kCloseAttempts) return InputEvent{.kind = InputEvent::Kind::Quit};
  ++closesSent_;
  return InputEvent{.kind = InputEvent::Kind::Close};
}

}  // namespace orv::plat
