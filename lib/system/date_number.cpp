// Encoding and decoding date numbers.
#include "lib/system/date_number.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace orv::lib::system {
namespace {

// Days of the year before each month, in a common year.
constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kMonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Day 0 (1899-12-30) counted from the year 0 by the encoding's formula.
constexpr int64_t kDayZero = 693959;
// Makes day 0 a Saturday (6) in a week counted from Sunday.
constexpr int64_t kWeekdayShift = 693958;
// Day 0 counted from 1970-01-01.
constexpr int64_t kUnixDayZero = -25569;
constexpr double kHalfMillisecond = 0.5 / 86400000;

bool isLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int monthLength(int64_t year, int month) {
  return month == 2 && isLeapYear(year) ? 29 : kMonthLength[month - 1];
}

bool isValid(const DateParts& parts) {
  return parts.year <= 9999 && parts.month >= 1 && parts.month <= 12 && parts.day >= 1 &&
         parts.day <= monthLength(parts.year, parts.month) && parts.hour <= 23 && parts.minute <= 59 &&
         parts.second <= 59 && parts.milliseconds <= 999;
}

struct CivilDate {
  int64_t year;
  int month, day;
};

// The proleptic Gregorian date of a count of days from 1970-01-01, by whole
// 400-year eras (146097 days each) counted from 0000-03-01.
CivilDate civilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::optional<double> EncodeDate(const DateParts& parts, Validate validate) {
  if (validate == Validate::Yes && !isValid(parts)) return std::nullopt;
  int64_t year = parts.year;
  int64_t month = parts.month;
  if (validate == Validate::No) {
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    // Truncation leaves months up to 0 unnormalised; carry them back into
    // the years before, so that month 0 is the December of the year before.
    if (month <= 0) {
      month += 12;
      year -= 1;
    }
  }
  const bool early = isLeapYear(year) && month <= 2;
  const int64_t days = year * 365 + year / 4 + year / 400 - year / 100 + kDaysBeforeMonth[month - 1] +
                       parts.day - (early ? 1 : 0) - kDayZero;
  const double time =
      (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / 86400 + parts.milliseconds / 86400000.0;
  const double whole = static_cast<double>(days);
  return days < 0 ? whole - time : whole + time;
}

std::optional<DateParts> DecodeDate(double date) {
  // Written so that NaN fails too.
  if (!(date >= kFirstDate && date <= kLastDate)) return std::nullopt;
  // Round to the nearest millisecond, away from day 0.
  const double x = date > 0 ? date + kHalfMillisecond : date - kHalfMillisecond;
  const int64_t dayNumber = static_cast<int64_t>(std::trunc(x));
  const CivilDate civil = civilFromDays(dayNumber + kUnixDayZero);

  DateParts parts;
  parts.year = static_cast<int>(civil.year);
  parts.month = civil.month;
  parts.day = civil.day;
  parts.dayOfWeek = static_cast<int>((dayNumber + kWeekdayShift) % 7);

  const double magnitude = std::fabs(x);
  const double fraction = magnitude - std::floor(magnitude);
  const int seconds = static_cast<int>(fraction * 86400);
  parts.hour = seconds / 3600;
  parts.minute = seconds / 60 - parts.hour * 60;
  parts.second = seconds % 60;
  parts.milliseconds = static_cast<int>(fraction * 86400000 - seconds * 1000.0);
  return parts;
}

}  // namespace orv::lib::system
