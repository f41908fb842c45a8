// File times through statx, whose birth time is used where the file system records one.
#include "platform/fs/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "platform/fs/device_path.h"

namespace orv::plat {
namespace {

// Maps a device path to a host path, reads the file's timestamps with one statx call and turns
// each into local calendar fields. If the call or a conversion fails, the whole result is none, so
// a caller gets three usable times or nothing.
std::optional<CalendarTime> localTime(const struct statx_timestamp& stamp) {
  const time_t seconds = static_cast<time_t>(stamp.tv_sec);
  struct tm parts {};
  if (!localtime_r(&seconds, &parts)) return std::nullopt;
  // The tm fields count years from 1900 and months from 0: 124 and 0 become January 2024.
  return CalendarTime{parts.tm_year + 1900,
                      parts.tm_mon + 1,
                      parts.tm_mday,
                      parts.tm_hour,
                      parts.tm_min,
                      parts.tm_sec,
                      static_cast<int>(stamp.tv_nsec / 1000000)};
}

}  // namespace

std::optional<FileTimes> readFileTimes(std::string_view devicePath) {
  const std::string hostPath = toHostPath(devicePath);
  struct statx info {};
  if (statx(AT_FDCWD, hostPath.c_str(), 0, STATX_BTIME | STATX_ATIME | STATX_MTIME, &info) != 0) {
    return std::nullopt;
  }
  const auto lastWrite = localTime(info.stx_mtime);
  const auto accessed = localTime(info.stx_atime);
  // statx can succeed without a birth time; the mask bit tells that apart from a real stamp.
  const auto created = (info.stx_mask & STATX_BTIME) ? localTime(info.stx_btime) : lastWrite;
  if (!lastWrite || !accessed || !created) return std::nullopt;
  return FileTimes{*created, *accessed, *lastWrite};
}

}  // namespace orv::plat
