// Date numbers: days since 1899-12-30 plus the fraction of the day, proleptic Gregorian.
#pragma once

#include <optional>

namespace orv::lib::system {

inline constexpr double kFirstDate = -657434;  // 0100-01-01
inline constexpr double kLastDate = 2958465;   // 9999-12-31

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, milliseconds = 0;
  int dayOfWeek = 6;  // 0 Sunday … 6 Saturday; filled by DecodeDate
};

enum class Validate { No, Yes };

// With Validate::Yes, out-of-range fields give none; with No the month is
// normalised into the year first.
std::optional<double> EncodeDate(const DateParts& parts, Validate validate);
// None outside kFirstDate … kLastDate.
std::optional<DateParts> DecodeDate(double date);

}  // namespace orv::lib::system
