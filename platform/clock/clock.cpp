// Local time and ticks from POSIX clocks; date formatting through the C library's locale.
#include "platform/clock/clock.h"

#include <locale.h>
#include <time.h>

#include <cwchar>

namespace orv::plat {
namespace {

constexpr size_t kShortDateLimit = 200;

// The user's time locale, looked up once; it lives as long as the process.
locale_t userTimeLocale() {
  static const locale_t locale = [] {
    locale_t fromEnvironment = newlocale(LC_TIME_MASK, "", locale_t{});
    return fromEnvironment ? fromEnvironment : newlocale(LC_TIME_MASK, "C", locale_t{});
  }();
  return locale;
}

void appendUtf16(std::u16string& out, char32_t code) {
  if (code >= 0x110000 || (code >= 0xD800 && code < 0xE000)) code = 0xFFFD;
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
    return;
  }
  code -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code >> 10));
  out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

}  // namespace

LocalTime localTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  localtime_r(&now.tv_sec, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

uint32_t tickCount() {
  timespec sinceBoot{};
  clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
  const uint64_t milliseconds =
      static_cast<uint64_t>(sinceBoot.tv_sec) * 1000 + static_cast<uint64_t>(sinceBoot.tv_nsec) / 1000000;
  return static_cast<uint32_t>(milliseconds);
}

std::u16string shortDateText(int year, int month, int day) {
  tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = 12;
  // timegm fills in the weekday and the day of the year, which some formats show.
  const time_t instant = timegm(&date);
  gmtime_r(&instant, &date);

  const locale_t locale = userTimeLocale();
  if (!locale) return {};
  // The wide form does not depend on the locale's byte encoding.
  wchar_t buffer[kShortDateLimit + 1];
  const size_t length = wcsftime_l(buffer, kShortDateLimit + 1, L"%x", &date, locale);
  std::u16string text;
  for (size_t i = 0; i < length; ++i) appendUtf16(text, static_cast<char32_t>(buffer[i]));
  return text;
}

}  // namespace orv::plat
