// Whole-file replacement through a temporary file and rename, on POSIX.
#include "platform/fs/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/fs/device_path.h"

namespace orv::plat {

namespace {

// Fills a temporary file in the target's own directory and renames it over the target as the last
// step, so the old content stays until then. Data, permissions and the flush to disk must succeed
// before the rename; otherwise the temporary file is unlinked.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

mode_t modeFor(const std::string& hostPath) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) == 0) return info.st_mode & 07777;
  // The umask can be read only by setting it, so it is put straight back; 022 gives a new file
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool replaceFile(std::string_view devicePath, std::span<const uint8_t> bytes) {
  return replaceHostFile(toHostPath(devicePath), bytes);
}

bool replaceHostFile(const std::string& hostPath, std::span<const uint8_t> bytes) {
  if (hostPath.empty() || hostPath.back() == '/') return false;
  std::string temporary = hostPath + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes) && ::fchmod(fd, modeFor(hostPath)) == 0 && ::fsync(fd) == 0;
  // Closed on its own line so that the descriptor is released even when writing failed.
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temporary.c_str(), hostPath.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace orv::plat
