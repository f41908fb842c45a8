// Choosing the built-in editor's file and reading it.
#include "host/editor_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/script_file.h"
#include "platform/fs/device_path.h"
#include "platform/process/self_path.h"

namespace orv::host {
namespace {

constexpr const char* kEditorFileName = "defaultide.ovc";

// Saving writes a new file beside the old one and renames it over, so the folder must take new files.
bool writable(const std::filesystem::path& file) {
  return access(file.parent_path().c_str(), W_OK) == 0;
}

std::filesystem::path userDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::filesystem::path(data) / "orvane";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".local" / "share" / "orvane";
}

}  // namespace

EditorFile chooseEditorFile(const std::optional<std::string>& named) {
  EditorFile file;
  file.title = u"Orvane";
  if (named) {
    file.hostPath = hostPathOf(*named);
  } else {
    const std::filesystem::path besideProgram = plat::toHostPath(plat::ExeRelativePath(kEditorFileName));
    if (writable(besideProgram)) {
      file.hostPath = besideProgram.string();
    } else {
      const std::filesystem::path folder = userDataFolder();
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      file.hostPath = (folder / kEditorFileName).string();
      file.title = u"Orvane (user data)";
    }
  }
  file.text = readScriptFile(plat::toDevicePath(file.hostPath)).value_or(u"");
  return file;
}

}  // namespace orv::host
