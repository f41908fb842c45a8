// The base folders: the environment's choice, else the default under the home folder.
#include "platform/process/user_folders.h"

#include <cstdlib>

namespace orv::plat {
namespace {

struct FolderRule {
  const char* variable;
  const char* underHome;
};

constexpr FolderRule kRules[] = {
    {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"}, {"XDG_STATE_HOME", "/.local/state"}};

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string userFolder(UserFolder which) {
  const FolderRule& rule = kRules[static_cast<int>(which)];
  if (const char* chosen = std::getenv(rule.variable); absolute(chosen)) return chosen;
  if (const char* home = std::getenv("HOME"); absolute(home)) return std::string(home) + rule.underHome;
  return {};
}

}  // namespace orv::plat
