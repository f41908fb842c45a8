// The clock: local time to the second, the millisecond tick counter and the
// user's short date format.
#pragma once

#include <cstdint>
#include <string>

namespace orv::plat {

struct LocalTime {
  int year = 1970, month = 1, day = 1;  // month 1–12
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalTime&) const = default;
};

LocalTime localTime();

// Milliseconds since the system started, wrapping at 2^32 like a 32-bit counter.
uint32_t tickCount();

// The date in the short date format of the user's time locale (the "C" locale
// when the environment names none that is installed); at most 200 characters, empty
// when the format does not fit.
std::u16string shortDateText(int year, int month, int day);

}  // namespace orv::plat
