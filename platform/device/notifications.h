// Timed user notifications: the process keeps them and shows them on the
// desktop when they fall due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock/clock.h"

namespace orv::plat {

// What a notification does when it falls due.
inline constexpr uint32_t kActionLed = 1;
inline constexpr uint32_t kActionVibrate = 2;
inline constexpr uint32_t kActionDialog = 4;
inline constexpr uint32_t kActionSound = 8;
inline constexpr uint32_t kActionRepeat = 16;

struct Notification {
  LocalTime fireAt;
  uint32_t actions = 0;
  std::string title, text;  // UTF-8
  std::string soundFile;    // a host path, played with kActionSound
};

// Sends the notifications that ask for a dialog to the desktop's notification
// server (org.freedesktop.Notifications) from a thread of its own, which never
// touches the interpreter. The other actions have no device here.
class NotificationScheduler {
 public:
  // On the message bus at `busAddress`, or on the session bus when it is empty.
  explicit NotificationScheduler(std::string busAddress = {});
  // Drops what is still pending; waits at most for a call in progress.
  ~NotificationScheduler();
  NotificationScheduler(const NotificationScheduler&) = delete;
  NotificationScheduler& operator=(const NotificationScheduler&) = delete;

  // A new handle (1, 2, …), or 0 when the bus cannot be reached now.
  uint32_t schedule(const Notification& notification);
  // Drops a pending notification or closes a shown one; other handles are ignored.
  void clear(uint32_t handle);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The process's scheduler, on the session bus.
NotificationScheduler& notifications();

}  // namespace orv::plat
