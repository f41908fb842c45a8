// Read-only registry keys and values, answered from a text file (see docs/registry.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

// Keys are written like HKEY_LOCAL_MACHINE\Software\Apps\Name and compared
// without regard to case; empty components are ignored. An empty value name is
// the key's default value. Texts are UTF-8. The file is read on the first
// question, once; the built-in values (the desktop's URL handler as the web
// browser) stand unless the file gives the same values.
std::optional<std::string> readRegistryValue(std::string_view key, std::string_view valueName);
bool registryKeyExists(std::string_view key);
// The names of the key's direct subkeys, in the order the file first names them.
std::vector<std::string> registrySubkeys(std::string_view key);

// The web browser's program (device form) from the command of the `.html`
// class: the command is cut after its first ".exe" (searched as ".exe", ".EXE",
// ".Exe"; when there is none, before its closing quote) and its first character,
// the opening quote, is dropped. Empty when a value is missing, empty or longer
// than its buffer (100 characters for the class, 200 for the command).
std::string browserPath();

// The file to read (--registry), a host path; by default registry.txt in
// $XDG_CONFIG_HOME/orvane/ (~/.config/orvane/). A missing or unreadable file is
// an empty registry. Setting it drops what was read before.
void setRegistryFile(std::string path);

}  // namespace orv::plat
