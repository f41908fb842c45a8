// Connections to a message bus through GDBus.
#include "platform/device/session_bus.h"

#include <string>

namespace orv::plat {

BusConnection sessionBus() {
  BusConnection bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  // The shared session connection would end the process when the bus closes.
  if (bus) g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
  return bus;
}

BusConnection busAt(std::string_view address) {
  const std::string text(address);
  const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  BusConnection bus(g_dbus_connection_new_for_address_sync(text.c_str(), flags, nullptr, nullptr, nullptr));
  if (bus) g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
  return bus;
}

}  // namespace orv::plat
