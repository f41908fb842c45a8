// The running program's own location.
#pragma once

#include <string>
#include <string_view>

namespace orv::plat {

// The executable's full path in device form.
std::string executablePath();
// The executable's folder (cut after its last `\`) followed by `name`, when the
// two together stay below 260 characters; otherwise the folder alone.
std::string ExeRelativePath(std::string_view name);
// ExeRelativePath for an executable at `exePath` (device form).
std::string exeRelativePathFor(std::string_view exePath, std::string_view name);

}  // namespace orv::plat
