// A window system on a scripted display with a manual clock, and windows that log their messages.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat::test {

// Plays scripted steps (events and waits) as the headless backend does: a wait
// hands out its time in pieces no longer than the loop's timeout. When the
// steps are used up the loop is ended with quit −1 (a test failure unless
// `endWhenDone`). Not headless, it waits on real time for wake().
class FakeDisplay final : public Display {
 public:
  explicit FakeDisplay(WindowSystem& system, bool headless) : system_(system), headless_(headless) {}

  void event(InputEvent event) { steps_.push_back({std::move(event), 0}); }
  void wait(uint64_t milliseconds) { steps_.push_back({std::nullopt, milliseconds}); }
  void tap(Point point) {
    event({.kind = InputEvent::Kind::PenDown, .point = point});
    event({.kind = InputEvent::Kind::PenUp, .point = point});
  }
  bool endWhenDone = false;
  int presented = 0;
  int wakes = 0;

  void present(const Bitmap&) override { ++presented; }
  std::optional<InputEvent> nextEvent(int timeoutMs) override;
  uint64_t now() const override { return clock_; }
  bool headless() const override { return headless_; }
  void wake() override;

 private:
  struct Step {
    std::optional<InputEvent> event;
    uint64_t waitMs;
  };
  WindowSystem& system_;
  bool headless_;
  std::deque<Step> steps_;
  uint64_t clock_ = 0;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wakeWaiting_ = false;
};

struct LogEntry {
  MessageKind kind;
  std::string line;
};

// A window procedure that logs what it receives ("name Kind details") and
// hands it to an optional handler, whose answer is the procedure's.
class Probe final : public WindowProcedure {
 public:
  Probe(std::string name, std::vector<LogEntry>& log) : name_(std::move(name)), log_(log) {}
  bool handle(Message& message) override;

  std::function<bool(Message&)> handler;
  WindowId id = kNoWindow;

 private:
  std::string name_;
  std::vector<LogEntry>& log_;
};

std::string describe(const Message& message);

class WindowSystemTest : public ::testing::Test {
 protected:
  explicit WindowSystemTest(bool headless = true);

  // A window with a logging probe; `destroyQuits`: its Destroy posts quit 0, as a form's does.
  Probe& open(const std::string& name, WindowOptions options = {}, bool destroyQuits = true);
  // The log's lines of these kinds only.
  std::vector<std::string> logOf(std::initializer_list<MessageKind> kinds) const;
  // The screen point of a window's client point.
  Point at(const Probe& probe, Point client) const { return system.toScreen(probe.id, client); }

  std::vector<LogEntry> log;
  std::deque<Probe> probes;
  WindowSystem system;
  FakeDisplay* display = nullptr;
};

}  // namespace orv::plat::test
