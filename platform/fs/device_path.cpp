// Device paths (`\`, case-insensitive, under a device root) mapped to host paths and back.
#include "platform/fs/device_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/text/unicode.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

// Maps device paths onto the host's file tree below this root, and back. toHostPath splits a path
// into components, joins them to the root and, if that exact path is missing, walks down again
// looking for each name without regard to case. toDevicePath works on the text alone, cutting the
// root off as a prefix. Both read this shared string, so setDeviceRoot changes the result of later
// calls, and the form it stores is what keeps joins and prefix tests correct.
std::string deviceRoot = "/";  // absolute, without a trailing `/` unless it is the host root

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool exists(const std::string& hostPath) {
  struct stat info;
  // lstat does not follow links, so a link whose target is gone still counts as an existing name.
  return lstat(hostPath.c_str(), &info) == 0;
}

// Empty pieces are dropped, so repeated and trailing separators vanish: `\a//b\` gives "a" and
// "b".
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (!isSeparator(c)) {
      part.push_back(c);
    } else if (!part.empty()) {
      parts.push_back(std::move(part));
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

char16_t foldCase(char16_t unit) {
  const char32_t lower = toLower(unit);
  // A lower-case form that needs more than 16 bits does not fit one unit, so such a unit stands
  // for itself.
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  const std::u16string left = utf8ToUtf16(a);
  const std::u16string right = utf8ToUtf16(b);
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i) {
    if (foldCase(left[i]) != foldCase(right[i])) return false;
  }
  return true;
}

// The entry of `directory` whose name matches `name` without regard to case.
std::optional<std::string> findIgnoringCase(const std::string& directory, std::string_view name) {
  for (std::string& candidate : hostFolderEntries(directory)) {
    // The first match in the host's listing order wins when several entries differ only in case.
    if (sameIgnoringCase(candidate, name)) return std::move(candidate);
  }
  return std::nullopt;
}

std::string join(const std::string& base, std::string_view name) {
  // An empty base must not gain a `/`, or a relative path would turn into an absolute one.
  if (base.empty()) return std::string(name);
  return base.back() == '/' ? base + std::string(name) : base + "/" + std::string(name);
}

}  // namespace

std::string toHostPath(std::string_view devicePath) {
  const bool absolute = !devicePath.empty() && isSeparator(devicePath.front());
  std::vector<std::string> parts;
  for (std::string& part : components(devicePath)) {
    // On the device `\..` is `\`: an absolute path never climbs out of the root.
    if (absolute && part == ".") continue;
    if (absolute && part == "..") {
      // Parents are resolved on the text, before any link is looked at: `\a\..\b` becomes "b"
      // under the root. Relative paths keep their "." and ".." for the host to resolve.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  const std::string base = absolute ? deviceRoot : "";
  std::string exact = base;
  for (const std::string& part : parts) exact = join(exact, part);
  // An exact spelling wins over entries differing in case, and spares the folder scans below.
  if (exact.empty() || exists(exact)) return exact;

  std::string host = base;
  bool matching = true;  // once a component is missing, nothing below it can exist
  for (const std::string& part : parts) {
    std::string next = join(host, part);
    if (matching && !exists(next)) {
      // With only "docs" on the host, `\Docs\New\a.txt` becomes docs/New/a.txt under the root: the
      // first part takes its real spelling, and the rest stays as given.
      if (auto found = findIgnoringCase(host, part)) {
        next = join(host, *found);
      } else {
        matching = false;
      }
    }
    host = std::move(next);
  }
  return host;
}

std::string toDevicePath(std::string_view hostPath) {
  std::string_view rest = hostPath;
  // The character after the prefix must be a separator or the end, so with root "/data" the path
  // "/data2/x" does not count as inside it.
  if (deviceRoot != "/" && rest.starts_with(deviceRoot) &&
      (rest.size() == deviceRoot.size() || rest[deviceRoot.size()] == '/')) {
    rest.remove_prefix(deviceRoot.size());
    if (rest.empty()) return "\\";
  }
  std::string device(rest);
  for (char& c : device) {
    if (c == '/') c = '\\';
  }
  return device;
}

void setDeviceRoot(std::string_view hostDirectory) {
  std::error_code error;
  // On failure this form returns an empty path instead of throwing, and the root then falls back
  // to "/" below.
  std::filesystem::path root = std::filesystem::absolute(std::filesystem::path(hostDirectory), error);
  deviceRoot = root.lexically_normal().string();
  while (deviceRoot.size() > 1 && deviceRoot.back() == '/') deviceRoot.pop_back();
  if (deviceRoot.empty()) deviceRoot = "/";
}

}  // namespace orv::plat
