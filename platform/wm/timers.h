// Window timers on the loop's clock, and precise timers on a thread of their own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/wm/message.h"

namespace orv::plat {

struct TimerKey {
  WindowId window = kNoWindow;
  uint32_t timerId = 0;
  friend bool operator==(const TimerKey&, const TimerKey&) = default;
};

// Periodic timers whose due times are milliseconds of the display's clock.
class WindowTimers {
 public:
  // Starts (or restarts) the timer; its first tick is due `period` after `now`.
  void set(TimerKey key, uint32_t period, uint64_t now);
  void kill(TimerKey key);
  void killWindow(WindowId window);
  std::optional<uint64_t> nextDue() const;
  // The timers due at `now`, earliest first (ties: the one set first), each
  // rescheduled one period on; a timer that fell behind by more than a period
  // ticks once and is rescheduled from `now`.
  std::vector<TimerKey> takeDue(uint64_t now);

 private:
  struct Entry {
    TimerKey key;
    uint32_t period;
    uint64_t due;
    uint64_t order;
  };
  std::vector<Entry> entries_;
  uint64_t nextOrder_ = 0;
};

// Periodic timers on real time. A thread sleeps to each due time and hands the
// tick to `deliver` (called on that thread, under the timers' lock, so that no
// tick is delivered once kill has returned). A tick that was delivered and not
// yet taken by the loop is not delivered again: ticks coalesce while the loop
// is busy.
class PreciseTimers {
 public:
  using Deliver = std::function<void(TimerKey)>;
  explicit PreciseTimers(Deliver deliver) : deliver_(std::move(deliver)) {}
  ~PreciseTimers();

  void set(TimerKey key, uint32_t period);
  void kill(TimerKey key);
  void killWindow(WindowId window);
  // The loop is about to run the tick of `key`: the next one may be delivered.
  void taken(TimerKey key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    TimerKey key;
    std::chrono::milliseconds period;
    Clock::time_point due;
    bool waiting = false;
  };
  void run();

  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Entry> entries_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace orv::plat
