// Which file the built-in editor holds, and what it holds now.
#pragma once

#include <optional>
#include <string>

#include "host/editor.h"

namespace orv::host {

// The file named by --edit, else defaultide.ovc beside the program, else, when
// that folder cannot be written, defaultide.ovc in the user's data folder
// ($XDG_DATA_HOME/orvane, by default ~/.local/share/orvane), which the title names.
// Read as script files are; a file that cannot be read gives an empty text.
EditorFile chooseEditorFile(const std::optional<std::string>& named);

}  // namespace orv::host
