// Writing a whole file so that a failure never leaves a truncated file behind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orv::plat {

// Writes the bytes to a temporary file beside the device path and renames it
// over the path. False when anything fails; the file at the path is then as it was.
// A file that is replaced keeps its permissions; a new one gets 0666 less the umask.
bool replaceFile(std::string_view devicePath, std::span<const uint8_t> bytes);
// The same for a host path, whatever the device root.
bool replaceHostFile(const std::string& hostPath, std::span<const uint8_t> bytes);

}  // namespace orv::plat
