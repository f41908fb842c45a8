// Listing the entries of a device directory that match a wildcard mask.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

struct DirectoryEntry {
  std::string name;          // UTF-8
  bool isDirectory = false;  // after following a symbolic link
  bool isLink = false;       // a symbolic link: a walk down the tree does not follow it, so loops end
};

// The handheld's wildcards: `*` any run of characters, `?` exactly one, letters
// compared without regard to case; a mask ending in `.*` also matches the names
// its front matches, so `*.*` matches every name, with a period or without.
bool matchesMask(std::string_view mask, std::string_view name);

// The names of the entries of a host folder (empty: the current one), `.` and `..` left out, in the
// system's order; a missing or unreadable folder has none. Memory running out throws std::bad_alloc,
// where the error-code forms of std::filesystem's iterator end the process.
std::vector<std::string> hostFolderEntries(const std::string& hostFolder);

// The entries of the device directory (UTF-8, see device_path.h) whose names
// match `mask`, sorted by name without regard to case, then by exact name.
// `.` and `..` are never listed; a missing or unreadable directory lists nothing.
std::vector<DirectoryEntry> listDirectory(std::string_view deviceDirectory, std::string_view mask);

}  // namespace orv::plat
