// The executable's own path and names beside it.
#include "platform/process/self_path.h"

#include <unistd.h>

#include "platform/fs/device_path.h"
#include "platform/text/utf.h"

namespace orv::plat {

namespace {
constexpr size_t kPathLimit = 260;  // the handheld's longest path, in characters
}

std::string executablePath() {
  std::string host(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", host.data(), host.size());
  if (length <= 0) return {};
  host.resize(static_cast<size_t>(length));
  return toDevicePath(host);
}

std::string ExeRelativePath(std::string_view name) {
  return exeRelativePathFor(executablePath(), name);
}

std::string exeRelativePathFor(std::string_view exePath, std::string_view name) {
  const size_t lastSeparator = exePath.rfind('\\');
  const std::string_view folder =
      lastSeparator == std::string_view::npos ? std::string_view{} : exePath.substr(0, lastSeparator + 1);
  // Lengths are counted in characters (UTF-16 units), as the handheld counts them.
  const size_t length = utf8ToUtf16(folder).size() + utf8ToUtf16(name).size();
  std::string path(folder);
  if (length < kPathLimit) path += name;
  return path;
}

}  // namespace orv::plat
