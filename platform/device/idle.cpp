// The idle timer through the screen saver's SimulateUserActivity on the session bus.
#include "platform/device/idle.h"

#include "platform/device/session_bus.h"

namespace orv::plat {

void resetIdleTimer() {
  const BusConnection bus = sessionBus();
  if (!bus) return;
  // No callback: the call is sent without waiting for, or expecting, a reply.
  g_dbus_connection_call(bus.get(), "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                         "org.freedesktop.ScreenSaver", "SimulateUserActivity", nullptr, nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

}  // namespace orv::plat
