// Timed notifications against a private message bus with a stand-in notification server.
#include "platform/device/notifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/libraries.h"
#include "platform/clock/clock.h"
#include "runtime/native.h"
#include "runtime/script_runner.h"

namespace orv {
namespace {

// Checks that scheduled notifications reach a notification server over D-Bus, without touching the
// user's own session. A dbus-daemon is started first, then a server thread claims the notification
// name on it, and only then does a test create a scheduler for that address. The server answers
// each call on its own thread and appends it to a list under a mutex; the test thread waits on a
// condition variable until enough calls are there. This constant bounds those waits, so a missing
// call ends in a failed size check and not in a hang.
constexpr auto kPatience = std::chrono::seconds(10);  // a cut-off for a broken run, not a timing

// A dbus-daemon of our own, ended with the test.
class PrivateBus {
 public:
  // Blocks until the daemon prints its address, the first line on its standard output. If it
  // cannot be started or prints nothing, the address stays empty, which the fixture's SetUp()
  // turns into a failure.
  PrivateBus() {
    const auto flags =
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE);
    // With --nofork the daemon stays the direct child, so the destructor's forced exit reaches the
    // process that serves the bus.
    process_ =
        g_subprocess_new(flags, nullptr, "dbus-daemon", "--session", "--print-address", "--nofork", nullptr);
    if (!process_) return;
    GDataInputStream* output = g_data_input_stream_new(g_subprocess_get_stdout_pipe(process_));
    if (gchar* line = g_data_input_stream_read_line(output, nullptr, nullptr, nullptr)) {
      address_ = line;
      g_free(line);
    }
    g_object_unref(output);
  }
  ~PrivateBus() {
    if (!process_) return;
    g_subprocess_force_exit(process_);
    // Waits for the exit, so no daemon outlives its test.
    g_subprocess_wait(process_, nullptr, nullptr);
    g_object_unref(process_);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }

 private:
  GSubprocess* process_ = nullptr;
  std::string address_;
};

// One recorded call. CloseNotification fills only `method` and `id`; the other members keep their
// defaults.
struct ServerCall {
  std::string method, appName, summary, body, soundFile;
  uint32_t id = 0;  // Notify: the id replaced; CloseNotification: the id closed
  int32_t expireTimeout = 0;
};

// Owns org.freedesktop.Notifications on the bus and records the calls it gets;
// Notify answers 41, 42, … in turn.
class FakeServer {
 public:
  // Returns once run() has tried to get the name, whether or not that worked; ready() tells which.
  explicit FakeServer(const std::string& address) : worker_([this, address] { run(address); }) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kPatience, [this] { return ready_; });
  }
  ~FakeServer() {
    stopping_ = true;
    // The flag is set first, then the loop is woken, as it may be blocked waiting for an event. A
    // wakeup that comes just before it blocks is not lost: the next iteration returns at once.
    g_main_context_wakeup(context_);
    worker_.join();
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  bool ready() const { return owned_; }

  // The calls once there are `count`, or as many as came before the cut-off.
  std::vector<ServerCall> waitForCalls(size_t count) {
    std::unique_lock lock(mutex_);
    // The list may be shorter than `count` after the cut-off, so callers check its size before
    // indexing. It is returned as a copy made under the lock, since the worker may append at any
    // moment.
    changed_.wait_for(lock, kPatience, [&] { return calls_.size() >= count; });
    return calls_;
  }

 private:
  // GDBus checks incoming arguments against this description before onCall() runs, so its types
  // must agree with the format strings in record().
  static constexpr const char* kInterface =
      "<node><interface name='org.freedesktop.Notifications'>"
      "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
      "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
      "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
      "<arg type='u' direction='out'/></method>"
      "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
      "</interface></node>";

  static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    static_cast<FakeServer*>(self)->record(method, parameters, invocation);
  }

  // Runs on the worker thread. Holding the lock from before the reply until the call is stored
  // keeps waiting tests from seeing a half-filled record.
  void record(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
    ServerCall call;
    call.method = method;
    std::lock_guard lock(mutex_);
    if (method == "Notify") {
      const gchar *appName, *icon, *summary, *body;
      GVariant* hints = nullptr;
      // The `&s` strings point into `parameters` and are copied into `call` below. The list of
      // actions is skipped with a null pointer, while `@a{sv}` yields a reference to the hints
      // that has to be released.
      g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &appName, &call.id, &icon, &summary, &body, nullptr,
                    &hints, &call.expireTimeout);
      call.appName = appName;
      call.summary = summary;
      call.body = body;
      const gchar* sound = nullptr;
      // `sound` is borrowed from the hints, so it is copied before they are released.
      if (g_variant_lookup(hints, "sound-file", "&s", &sound)) call.soundFile = sound;
      g_variant_unref(hints);
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 41 + nextId_++));
    } else {
      g_variant_get(parameters, "(u)", &call.id);
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    calls_.push_back(call);
    changed_.notify_all();
  }

  void run(const std::string& address) {
    context_ = g_main_context_new();
    // GDBus delivers an object's calls to the context that is the thread's default at
    // registration. Pushing this one first brings them to the loop below.
    g_main_context_push_thread_default(context_);
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GDBusConnection* bus =
        g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    if (bus && node) {
      static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
      // Registered before the name is requested, so a client that finds the name also finds the
      // object.
      g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                        this, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) {
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        owned_ = result == 1;  // the primary owner
        g_variant_unref(reply);
      }
    }
    {
      // Set under the mutex so that the constructor cannot miss the signal between its check and
      // its sleep. It is set after a failed connection too, which spares the constructor the full
      // wait.
      std::lock_guard lock(mutex_);
      ready_ = true;
    }
    changed_.notify_all();
    while (!stopping_) g_main_context_iteration(context_, TRUE);
    if (node) g_dbus_node_info_unref(node);
    if (bus) g_object_unref(bus);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;
  // Atomic because these two flags are read and written across threads without the mutex, which
  // covers `ready_`, `calls_` and `nextId_`.
  std::atomic<bool> owned_{false};
  std::atomic<bool> stopping_{false};
  GMainContext* context_ = nullptr;
  std::vector<ServerCall> calls_;
  uint32_t nextId_ = 0;
  std::thread worker_;  // last: it starts once everything above is built
};

// Due at once, since its time is the current one; tests change single members for other cases.
plat::Notification dialog(const std::string& text) {
  plat::Notification notification;
  notification.fireAt = plat::localTime();
  notification.actions = plat::kActionDialog;
  notification.title = "Orvane";
  notification.text = text;
  return notification;
}

plat::LocalTime inAnHour() {
  // Adding to the time_t lets the C library carry over midnight, month and year: 23:30 becomes
  // 00:30 of the next day. The parts then need shifting, as tm counts years from 1900 and months
  // from 0.
  const time_t later = time(nullptr) + 3600;
  tm parts{};
  localtime_r(&later, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// The bus is declared before the server, which needs its address and is destroyed first, while the
// daemon still runs. Each test gets a fresh pair, so server ids begin at 41 again.
class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.address().empty()) << "dbus-daemon did not start";
    ASSERT_TRUE(server_.ready()) << "the stand-in server did not get its name";
  }

  PrivateBus bus_;
  FakeServer server_{bus_.address()};
};

TEST_F(NotificationsTest, ADueDialogIsShownAndClearingClosesIt) {
  plat::NotificationScheduler scheduler(bus_.address());
  plat::Notification notification = dialog("Wake up");
  notification.actions |= plat::kActionSound;
  notification.soundFile = "/sounds/ring.wav";
  // The handle is the scheduler's own number, not the server's id: clearing handle 1 below must
  // close notification 41.
  const uint32_t handle = scheduler.schedule(notification);
  EXPECT_EQ(handle, 1u);
  auto calls = server_.waitForCalls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "Notify");
  EXPECT_EQ(calls[0].appName, "Orvane");
  // Zero means that no earlier notification is replaced.
  EXPECT_EQ(calls[0].id, 0u);
  EXPECT_EQ(calls[0].summary, "Orvane");
  EXPECT_EQ(calls[0].body, "Wake up");
  EXPECT_EQ(calls[0].soundFile, "/sounds/ring.wav");
  EXPECT_EQ(calls[0].expireTimeout, -1);

  scheduler.clear(handle);
  calls = server_.waitForCalls(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].method, "CloseNotification");
  EXPECT_EQ(calls[1].id, 41u);
}

// Also shows that a scheduler with a notification still pending ends at once.
TEST_F(NotificationsTest, OnlyDueDialogsThatStayScheduledAreShown) {
  plat::NotificationScheduler scheduler(bus_.address());
  plat::Notification later = dialog("later");
  later.fireAt = inAnHour();
  plat::Notification silent = dialog("silent");
  silent.actions = plat::kActionLed | plat::kActionVibrate | plat::kActionSound;
  plat::Notification dropped = dialog("dropped");
  dropped.fireAt = plat::LocalTime{later.fireAt.year + 1};
  EXPECT_EQ(scheduler.schedule(later), 1u);
  EXPECT_EQ(scheduler.schedule(dropped), 2u);
  scheduler.clear(2);
  // Clearing handle 2 does not free its number, so this one gets 3. It is due but has no dialog
  // action, and must not reach the server ahead of "now".
  EXPECT_EQ(scheduler.schedule(silent), 3u);
  scheduler.clear(9);  // a handle never given out is ignored
  EXPECT_EQ(scheduler.schedule(dialog("now")), 4u);
  const auto calls = server_.waitForCalls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].body, "now");
}

TEST_F(NotificationsTest, SetUserNotificationShowsItsTextUnderTheTitle) {
  // The process's scheduler is on the session bus, which here is the private one.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().c_str(), 1);
  // The address has to be in the environment before the script first uses the session bus.
  auto in = host::newInterpreter();
  // The text is given as a function, so the body seen by the server must be its return value. The
  // handle stays in `h` for the later call that clears it.
  rt::CompileAndRun(*in, u"var h = SetUserNotification({text = function() return 'Wake up' end})");
  ASSERT_TRUE(in->errorRecord.ok());
  const rt::Value handle = rt::FindMember(*in, in->globals, "h");
  ASSERT_EQ(handle.type, rt::ValueType::Binary);
  EXPECT_NE(handle.binary, nullptr);
  auto calls = server_.waitForCalls(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].summary, "Orvane");
  EXPECT_EQ(calls[0].body, "Wake up");
  EXPECT_EQ(calls[0].soundFile, "");

  rt::CompileAndRun(*in, u"ClearUserNotification(h)");
  calls = server_.waitForCalls(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].method, "CloseNotification");
  EXPECT_EQ(calls[1].id, 41u);
}

// Nothing listens at this address, so scheduling fails. Zero cannot be mistaken for a real handle,
// since those start at 1.
TEST(Notifications, WithoutABusTheHandleIsZero) {
  plat::NotificationScheduler scheduler("unix:path=/nonexistent/orv-bus");
  EXPECT_EQ(scheduler.schedule(dialog("lost")), 0u);
}

}  // namespace
}  // namespace orv
