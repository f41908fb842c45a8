// Read-only registry keys and values, answered from a text file (see docs/registry.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

// Keys are written like HKEY_LOCAL_MACHINE\Software\Apps\Name (case-insensitive);
// an empty value name is the key's default value. Texts are UTF-8.
std::optional<std::string> readRegistryValue(std::string_view key, std::string_view valueName);
bool registryKeyExists(std::string_view key);
// The names of the key's direct subkeys, in the file's order.
std::vector<std::string> registrySubkeys(std::string_view key);

// The file to read (--registry); by default registry.txt in $XDG_CONFIG_HOME/orvane/
// (~/.config/orvane/). A missing file is an empty registry.
void setRegistryFile(std::string path);

}  // namespace orv::plat
