// The connection to the desktop's session bus, shared by the device services.
#pragma once

#include <gio/gio.h>

#include <memory>
#include <string_view>

namespace orv::plat {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using BusConnection = std::unique_ptr<GDBusConnection, GObjectUnref>;

// A reference to the session bus, or none when it cannot be reached. The
// process goes on when the bus goes away.
BusConnection sessionBus();
// A private connection to the message bus at `address` (a D-Bus address).
BusConnection busAt(std::string_view address);

}  // namespace orv::plat
