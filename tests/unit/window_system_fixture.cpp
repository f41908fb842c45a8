// A window system on a scripted display with a manual clock, and windows that log their messages.
#include "tests/unit/window_system_fixture.h"

#include <algorithm>
#include <chrono>

namespace orv::plat::test {

// Feeds a window system from a queue of scripted steps: a call for input returns the front event
// at once, or moves the manual clock by part of a wait and returns nothing, which lets timers run
// without real delay. Once the steps are used up it posts a quit, so the loop cannot hang. A probe
// writes each message to the log it was given before its handler acts, and tests compare those
// lines. The constructor starts the system, so open() can create windows right away.
std::optional<InputEvent> FakeDisplay::nextEvent(int timeoutMs) {
  while (!steps_.empty()) {
    Step& step = steps_.front();
    if (step.event) {
      InputEvent event = std::move(*step.event);
      steps_.pop_front();
      return event;
    }
    // A spent wait is dropped on the next call, not on the one that used it up, so timers due at
    // its end can run before the next event is handed out.
    if (step.waitMs == 0) {
      steps_.pop_front();
      continue;
    }
    // A negative timeout sets no limit. With 1000 ms to wait and a timeout of 100, the clock moves
    // by 100 and 900 stay in the step.
    const uint64_t advance = timeoutMs < 0 ? step.waitMs : std::min<uint64_t>(step.waitMs, timeoutMs);
    clock_ += advance;
    step.waitMs -= advance;
    return std::nullopt;
  }
  if (!headless_) {
    // Real time: until a precise tick wakes the loop, at most a second.
    std::unique_lock lock(mutex_);
    // The flag, not the notification alone, ends the wait, so a wake() that came before this line
    // still counts.
    woken_.wait_for(lock, std::chrono::seconds(1), [this] { return wakeWaiting_; });
    const bool woken = wakeWaiting_;
    wakeWaiting_ = false;
    if (woken) return std::nullopt;
  }
  if (!endWhenDone) ADD_FAILURE() << "the loop waited for input after the last step";
  system_.postQuit(-1);
  return std::nullopt;
}

void FakeDisplay::wake() {
  {
    std::lock_guard lock(mutex_);
    wakeWaiting_ = true;
    ++wakes;
  }
  woken_.notify_all();
}

std::string describe(const Message& message) {
  switch (message.kind) {
    case MessageKind::Create:
      return "Create";
    case MessageKind::Destroy:
      return "Destroy";
    case MessageKind::Size:
      return "Size";
    case MessageKind::Activate:
      return !message.active ? "Deactivate" : message.byClick ? "Activate by click" : "Activate";
    case MessageKind::SetFocus:
      return "SetFocus";
    case MessageKind::KillFocus:
      return "KillFocus";
    case MessageKind::Paint: {
      const Rect clip = message.dc->clip();
      return "Paint " + std::to_string(clip.left) + "," + std::to_string(clip.top) + "-" +
             std::to_string(clip.right) + "," + std::to_string(clip.bottom);
    }
    case MessageKind::Close:
      return "Close";
    case MessageKind::KeyDown:
      return "KeyDown " + std::to_string(message.key);
    case MessageKind::KeyUp:
      return "KeyUp " + std::to_string(message.key);
    case MessageKind::Char:
      return "Char " + std::string(1, static_cast<char>(message.key));
    case MessageKind::PenDown:
    case MessageKind::PenMove:
    case MessageKind::PenUp: {
      const char* names[] = {"PenDown", "PenMove", "PenUp"};
      // Relies on PenDown, PenMove and PenUp being consecutive in the enum, in that order.
      const int index = static_cast<int>(message.kind) - static_cast<int>(MessageKind::PenDown);
      return std::string(names[index]) + " " + std::to_string(message.point.x) + "," +
             std::to_string(message.point.y);
    }
    case MessageKind::Timer:
      return "Timer " + std::to_string(message.timerId);
    case MessageKind::Command:
      return "Command " + std::to_string(message.commandId);
    case MessageKind::InitMenuPopup:
      return "InitMenuPopup";
    case MessageKind::SettingChange:
      return "SettingChange";
    case MessageKind::Notify:
      return "Notify " + std::to_string(static_cast<int>(message.notice));
    case MessageKind::ControlColor:
      return "ControlColor";
  }
  return "?";
}

bool Probe::handle(Message& message) {
  log_.push_back({message.kind, name_ + " " + describe(message)});
  return handler ? handler(message) : false;
}

WindowSystemTest::WindowSystemTest(bool headless) {
  auto fake = std::make_unique<FakeDisplay>(system, headless);
  display = fake.get();
  system.start(std::move(fake), ScreenMetrics{});
}

Probe& WindowSystemTest::open(const std::string& name, WindowOptions options, bool destroyQuits) {
  // A deque keeps references to its elements valid when others are added at the end, so a test can
  // hold several probes.
  Probe& probe = probes.emplace_back(name, log);
  if (destroyQuits) {
    probe.handler = [this](Message& message) {
      if (message.kind == MessageKind::Destroy) system.postQuit(0);
      return false;
    };
  }
  // The id is filled in only after Create has been handled, so a handler must use message.window
  // there.
  probe.id = system.createWindow(&probe, options);
  return probe;
}

std::vector<std::string> WindowSystemTest::logOf(std::initializer_list<MessageKind> kinds) const {
  std::vector<std::string> lines;
  for (const LogEntry& entry : log) {
    if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) lines.push_back(entry.line);
  }
  return lines;
}

}  // namespace orv::plat::test
