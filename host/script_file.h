// Reading script files and naming them as the user knows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::host {

// The decoded text of the file at a device path (marks removed; token files
// keep their raw bytes), or none when it cannot be read or holds more than
// plat::kMaxSourceFileBytes (then `*tooLarge` is set).
std::optional<std::u16string> readScriptFile(std::string_view devicePath, bool* tooLarge = nullptr);
// The absolute host path of a file the user named.
std::string hostPathOf(std::string_view userPath);
// A host path as the user would write it: relative to the current directory
// when it lies under it, otherwise unchanged.
std::string displayPath(std::string_view hostPath);

}  // namespace orv::host
