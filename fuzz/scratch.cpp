// The scratch folder of the fuzz targets.
#include "fuzz/scratch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <vector>

#include "compiler/lexer.h"
#include "platform/fs/device_path.h"
#include "platform/text/utf.h"

namespace orv::fuzz {

namespace {

// Removed with everything in it when the process ends.
struct Folder {
  Folder() {
    path = (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
    if (!mkdtemp(path.data())) std::abort();
    // Absolute device paths that a script names stay inside the folder.
    plat::setDeviceRoot(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

}  // namespace

const std::string& scratchFolder() {
  static const Folder folder;
  return folder.path;
}

std::string writeScratchFile(std::string_view name, std::string_view bytes) {
  const std::string path = scratchFolder() + "/" + std::string(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

ScriptInput scriptInput(std::string_view bytes) {
  constexpr std::string_view kSeparator = "\x01\x01";
  // The include files of the last input go, so that no input sees another's.
  static int lastParts = 0;
  for (int part = 1; part < lastParts; ++part)
    std::filesystem::remove(scratchFolder() + "/" + std::to_string(part) + ".ovc");
  ScriptInput input;
  for (int part = 0;; ++part) {
    const size_t end = std::min(bytes.find(kSeparator), bytes.size());
    const std::string_view text = bytes.substr(0, end);
    if (part == 0) {
      const std::string path = writeScratchFile("main.ovc", text);
      input.text = comp::decodeSourceText(std::vector<uint8_t>(text.begin(), text.end()));
      input.devicePath = plat::utf8ToUtf16(plat::toDevicePath(path));
    } else {
      writeScratchFile(std::to_string(part) + ".ovc", text);
    }
    if (end == bytes.size()) {
      lastParts = part + 1;
      return input;
    }
    bytes.remove_prefix(end + kSeparator.size());
  }
}

}  // namespace orv::fuzz
