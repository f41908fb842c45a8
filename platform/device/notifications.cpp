// The notification scheduler: a list of pending notifications, a thread that
// waits for the earliest, and the Notify and CloseNotification calls.
#include "platform/device/notifications.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/device/session_bus.h"

namespace orv::plat {
namespace {

using Clock = std::chrono::system_clock;

constexpr int kCallTimeoutMs = 2000;  // bounds how long exit can wait for a call in progress
constexpr const char* kServer = "org.freedesktop.Notifications";
constexpr const char* kServerPath = "/org/freedesktop/Notifications";

// An invalid time gives -1, a moment long past, so the notification fires at once.
Clock::time_point toTimePoint(const LocalTime& time) {
  tm parts{};
  parts.tm_year = time.year - 1900;
  parts.tm_mon = time.month - 1;
  parts.tm_mday = time.day;
  parts.tm_hour = time.hour;
  parts.tm_min = time.minute;
  parts.tm_sec = time.second;
  parts.tm_isdst = -1;
  return Clock::from_time_t(mktime(&parts));
}

// GVariant strings must be valid UTF-8.
std::string validUtf8(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

struct Pending {
  uint32_t handle;
  Clock::time_point due;
  Notification notification;
};

}  // namespace

struct NotificationScheduler::State {
  std::string address;
  std::mutex mutex;  // guards everything below; held during calls to the server
  std::condition_variable wake;
  BusConnection bus;
  std::vector<Pending> pending;
  std::map<uint32_t, uint32_t> shown;  // handle → the server's id
  uint32_t lastHandle = 0;
  bool stopping = false;
  std::thread worker;

  // Connects when there is no open connection; true when there is one.
  bool connect() {
    if (bus && !g_dbus_connection_is_closed(bus.get())) return true;
    bus = address.empty() ? sessionBus() : busAt(address);
    return bus != nullptr;
  }

  // The server's id of the shown notification, or 0.
  uint32_t show(const Notification& notification) {
    if (!connect()) return 0;
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if ((notification.actions & kActionSound) && !notification.soundFile.empty()) {
      g_variant_builder_add(&hints, "{sv}", "sound-file",
                            g_variant_new_string(validUtf8(notification.soundFile).c_str()));
    }
    const gchar* const noActions[] = {nullptr};
    GVariant* parameters =
        g_variant_new("(susss^asa{sv}i)", "Orvane", 0u, "", validUtf8(notification.title).c_str(),
                      validUtf8(notification.text).c_str(), noActions, &hints, -1);
    GVariant* reply = g_dbus_connection_call_sync(bus.get(), kServer, kServerPath, kServer, "Notify",
                                                  parameters, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                                                  kCallTimeoutMs, nullptr, nullptr);
    if (!reply) return 0;
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
  }

  void close(uint32_t id) {
    if (!connect()) return;
    GVariant* reply = g_dbus_connection_call_sync(bus.get(), kServer, kServerPath, kServer,
                                                  "CloseNotification", g_variant_new("(u)", id), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }

  void run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      const auto next = std::min_element(pending.begin(), pending.end(),
                                         [](const Pending& a, const Pending& b) { return a.due < b.due; });
      if (next == pending.end()) {
        wake.wait(lock);
      } else if (const Clock::time_point dueAt = next->due; Clock::now() < dueAt) {
        wake.wait_until(lock, dueAt);  // a copy: while it waits, schedule() may move the entries
      } else {
        const Pending due = std::move(*next);
        pending.erase(next);
        if (const uint32_t id = show(due.notification)) shown[due.handle] = id;
      }
    }
  }
};

NotificationScheduler::NotificationScheduler(std::string busAddress) : state_(std::make_unique<State>()) {
  state_->address = std::move(busAddress);
  state_->worker = std::thread([state = state_.get()] { state->run(); });
}

NotificationScheduler::~NotificationScheduler() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  state_->worker.join();
}

uint32_t NotificationScheduler::schedule(const Notification& notification) {
  std::lock_guard lock(state_->mutex);
  if (!state_->connect()) return 0;
  const uint32_t handle = ++state_->lastHandle;
  // Without a dialog there is nothing to show on the desktop.
  if (notification.actions & kActionDialog) {
    state_->pending.push_back({handle, toTimePoint(notification.fireAt), notification});
    state_->wake.notify_all();
  }
  return handle;
}

void NotificationScheduler::clear(uint32_t handle) {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->pending, [handle](const Pending& p) { return p.handle == handle; });
  const auto shown = state_->shown.find(handle);
  if (shown == state_->shown.end()) return;
  state_->close(shown->second);
  state_->shown.erase(shown);
}

NotificationScheduler& notifications() {
  static NotificationScheduler scheduler;
  return scheduler;
}

}  // namespace orv::plat
