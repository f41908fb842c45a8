// The user's base folders for configuration, data and state, by the freedesktop rules.
#pragma once

#include <string>

namespace orv::plat {

enum class UserFolder { Config, Data, State };

// $XDG_CONFIG_HOME, $XDG_DATA_HOME or $XDG_STATE_HOME when it holds an absolute
// path, else ~/.config, ~/.local/share or ~/.local/state; empty when HOME is
// not an absolute path either.
std::string userFolder(UserFolder which);

}  // namespace orv::plat
