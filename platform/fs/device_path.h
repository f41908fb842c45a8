// The mapping between the handheld's device paths and host paths.
#pragma once

#include <string>
#include <string_view>

namespace orv::plat {

// `\` and `/` both separate; an absolute device path lies under the device root
// (the host root unless setDeviceRoot says otherwise); a relative one is taken
// against the current directory. `\..` at the root stays at the root. When the
// exact path does not exist, each component is matched against its folder's
// entries without regard to case; from the first component with no match on,
// the names are kept as given.
std::string toHostPath(std::string_view devicePath);
// A host path written in device form, with `\` (relative to the device root; a
// path outside the root keeps its host form with `/` turned into `\`).
std::string toDevicePath(std::string_view hostPath);
void setDeviceRoot(std::string_view hostDirectory);

}  // namespace orv::plat
