// The message loop: posting and sending, nested loops ended by quit, and the
// ticks of window and precise timers.
#include <algorithm>
#include <climits>

#include "platform/wm/window_state.h"

namespace orv::plat {
namespace {

// Window timers tick at most this often, so that a zero period cannot starve the loop.
constexpr uint32_t kWindowTimerMinimum = 10;
constexpr uint32_t kPreciseTimerMinimum = 1;

}  // namespace

void WindowSystem::post(const Message& message) {
  state_->queue.push({message, std::nullopt});
}

void WindowSystem::postQuit(int code) {
  state_->queue.push({Message{}, code});
}

bool WindowSystem::send(Message& message) {
  WindowRecord* record = find(message.window);
  if (!record) return false;
  if (record->procedure->handle(message)) return true;
  // Default processing: the done button's commands ask to close, and closing destroys.
  if (message.kind == MessageKind::Close) {
    destroyWindow(message.window);
  } else if (message.kind == MessageKind::Command && (message.commandId == 1 || message.commandId == 2)) {
    Message close{.kind = MessageKind::Close, .window = message.window};
    send(close);
  }
  return false;
}

int WindowSystem::runLoop() {
  if (!started()) return 0;
  for (;;) {
    if (const std::optional<int> code = step()) return *code;
  }
}

// Queued messages first; when the queue is empty, the timers that fell due,
// then painting and composing, then waiting for input until the next timer.
std::optional<int> WindowSystem::step() {
  if (std::optional<QueuedMessage> entry = state_->queue.pop()) {
    if (entry->quitCode) return entry->quitCode;
    dispatchQueued(entry->message);
    return std::nullopt;
  }
  if (postDueTimers()) return std::nullopt;
  const bool stillInvalid = paintInvalid();
  if (!state_->queue.empty()) return std::nullopt;
  composeIfChanged();
  const int timeout = stillInvalid ? 0 : timeoutUntilNextTimer();
  if (const std::optional<InputEvent> event = state_->display->nextEvent(timeout)) handleInput(*event);
  return std::nullopt;
}

void WindowSystem::dispatchQueued(Message& message) {
  if (message.kind == MessageKind::Timer) state_->preciseTimers.taken({message.window, message.timerId});
  send(message);
}

bool WindowSystem::setTimer(WindowId window, uint32_t timerId, uint32_t milliseconds, bool precise) {
  if (!exists(window)) return false;
  killTimer(window, timerId);
  const TimerKey key{window, timerId};
  if (precise && !state_->display->headless()) {
    state_->preciseTimers.set(key, std::max(milliseconds, kPreciseTimerMinimum));
  } else {
    const uint32_t minimum = precise ? kPreciseTimerMinimum : kWindowTimerMinimum;
    state_->timers.set(key, std::max(milliseconds, minimum), state_->display->now());
  }
  return true;
}

void WindowSystem::killTimer(WindowId window, uint32_t timerId) {
  const TimerKey key{window, timerId};
  state_->timers.kill(key);
  state_->preciseTimers.kill(key);
  // A tick already queued belongs to the timer that is gone.
  state_->queue.removeMessages([&](const Message& message) {
    return message.kind == MessageKind::Timer && message.window == window && message.timerId == timerId;
  });
}

bool WindowSystem::postDueTimers() {
  const std::vector<TimerKey> due = state_->timers.takeDue(state_->display->now());
  for (const TimerKey& key : due) {
    post({.kind = MessageKind::Timer, .window = key.window, .timerId = key.timerId});
  }
  return !due.empty();
}

int WindowSystem::timeoutUntilNextTimer() const {
  const std::optional<uint64_t> due = state_->timers.nextDue();
  if (!due) return -1;
  const uint64_t now = state_->display->now();
  return *due <= now ? 0 : static_cast<int>(std::min<uint64_t>(*due - now, INT_MAX));
}

}  // namespace orv::plat
