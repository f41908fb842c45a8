// The creation, last-access and last-write times of a file, as local calendar times.
#pragma once

#include <optional>
#include <string_view>

namespace orv::plat {

struct CalendarTime {
  int year = 0, month = 0, day = 0;  // month 1–12
  int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

struct FileTimes {
  CalendarTime created;  // the last write where the file system keeps no creation time
  CalendarTime accessed;
  CalendarTime lastWrite;
};

// The times of the file at a device path in the local time zone, or none when
// the file cannot be examined or a time does not convert.
std::optional<FileTimes> readFileTimes(std::string_view devicePath);

}  // namespace orv::plat
