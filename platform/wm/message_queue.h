// The one message queue: posted messages and quit requests, in order, safe to
// post into from the precise-timer thread.
#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "platform/wm/message.h"

namespace orv::plat {

struct QueuedMessage {
  Message message;
  std::optional<int> quitCode;  // set: a quit request, `message` unused
};

class MessageQueue {
 public:
  void push(const QueuedMessage& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
  }

  std::optional<QueuedMessage> pop() {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return std::nullopt;
    QueuedMessage entry = entries_.front();
    entries_.pop_front();
    return entry;
  }

  bool empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
  }

  // Drops the messages (never the quit requests) that match.
  template <typename Predicate>
  void removeMessages(Predicate matches) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_,
                  [&](const QueuedMessage& entry) { return !entry.quitCode && matches(entry.message); });
  }

 private:
  mutable std::mutex mutex_;
  std::deque<QueuedMessage> entries_;
};

}  // namespace orv::plat
