// Registers the groups of the system library.
#include "lib/system/system_library.h"

namespace orv::lib::system {

void registerSystemLibrary(Interpreter& interpreter) {
  registerDates(interpreter);
  registerFiles(interpreter);
  registerFileDialogs(interpreter);
  registerFileIcons(interpreter);
  registerShell(interpreter);
  registerNetwork(interpreter);
  registerEncryption(interpreter);
  registerDeviceServices(interpreter);
  registerSounds(interpreter);
  // Each group adds its line here once its functions work.
}

}  // namespace orv::lib::system
