// Window timers on the loop's clock, and precise timers on a thread of their own.
#include "platform/wm/timers.h"

#include <algorithm>

namespace orv::plat {

// Keeps two sets of periodic timers keyed by window and timer id. WindowTimers is passive: its
// caller supplies the time, reads the earliest due time from nextDue and collects the ticks with
// takeDue. PreciseTimers has a thread, started by its first set, that sleeps until the earliest
// entry is due and calls deliver_; mutex_ guards the entries, and changed_ wakes the thread when a
// timer is set or the object is destroyed. A delivered tick stays waiting until taken clears it,
// and later ticks of that entry are dropped meanwhile.
void WindowTimers::set(TimerKey key, uint32_t period, uint64_t now) {
  kill(key);
  entries_.push_back({key, period, now + period, nextOrder_++});
}

void WindowTimers::kill(TimerKey key) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
}

void WindowTimers::killWindow(WindowId window) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.key.window == window; });
}

std::optional<uint64_t> WindowTimers::nextDue() const {
  std::optional<uint64_t> next;
  for (const Entry& entry : entries_) {
    if (!next || entry.due < *next) next = entry.due;
  }
  return next;
}

std::vector<TimerKey> WindowTimers::takeDue(uint64_t now) {
  // Pointers into entries_ hold here because nothing is added or removed before the last use.
  std::vector<Entry*> due;
  for (Entry& entry : entries_) {
    if (entry.due <= now) due.push_back(&entry);
  }
  std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  std::vector<TimerKey> keys;
  for (Entry* entry : due) {
    keys.push_back(entry->key);
    entry->due += entry->period;
    // With due 100 and period 30, now 110 gives 130, keeping the rhythm; now 200 finds 130 already
    // past and gives 230.
    if (entry->due <= now) entry->due = now + entry->period;
  }
  return keys;
}

PreciseTimers::~PreciseTimers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Joined outside the lock, since run needs the mutex to wake up and leave.
  if (thread_.joinable()) thread_.join();
}

void PreciseTimers::set(TimerKey key, uint32_t period) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
    const std::chrono::milliseconds interval(period);
    entries_.push_back({key, interval, Clock::now() + interval});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void PreciseTimers::kill(TimerKey key) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
}

void PreciseTimers::killWindow(WindowId window) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& entry) { return entry.key.window == window; });
}

void PreciseTimers::taken(TimerKey key) {
  std::lock_guard lock(mutex_);
  for (Entry& entry : entries_) {
    if (entry.key == key) entry.waiting = false;
  }
}

void PreciseTimers::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (entries_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const auto next = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.due < b.due; });
    // A copy, because the wait below releases the lock and the entry may be gone before it
    // returns.
    const Clock::time_point due = next->due;
    if (Clock::now() < due) {
      changed_.wait_until(lock, due);  // woken early when timers change: look again
      continue;
    }
    const Clock::time_point now = Clock::now();
    for (Entry& entry : entries_) {
      if (entry.due > now) continue;
      if (!entry.waiting) {
        entry.waiting = true;
        // Runs with mutex_ held, so the callback must not call set, kill or taken: the mutex is
        // not recursive.
        deliver_(entry.key);
      }
      entry.due += entry.period;
      if (entry.due <= now) entry.due = now + entry.period;
    }
  }
}

}  // namespace orv::plat
