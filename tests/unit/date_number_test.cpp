// Date numbers: known dates both ways, round trips, normalisation and validation.
#include "lib/system/date_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orv::lib::system {
namespace {

// Checks of DecodeDate and EncodeDate against known and generated dates. dateTime builds a
// DateParts from plain fields and withWeekday adds the day of the week. kKnownDates pairs such
// parts with their numbers, and the first two tests walk that table in opposite directions.
// Decoded results go through expectParts, which compares them field by field. The later tests
// cover the range limits, rounding, a sweep of generated dates, and what EncodeDate accepts with
// and without validation.
DateParts dateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   int milliseconds = 0) {
  DateParts parts;
  parts.year = year;
  parts.month = month;
  parts.day = day;
  parts.hour = hour;
  parts.minute = minute;
  parts.second = second;
  parts.milliseconds = milliseconds;
  return parts;
}

struct KnownDate {
  double number;
  DateParts parts;  // with the day of the week
};

DateParts withWeekday(DateParts parts, int dayOfWeek) {
  parts.dayOfWeek = dayOfWeek;
  return parts;
}

// The whole part counts days from 30 December 1899 and the fraction is the time of day, which runs
// forward for negative numbers too: -1.25 is day -1, 29 December, and a quarter of a day, so
// 06:00. Weekdays count from 0 for Sunday.
const KnownDate kKnownDates[] = {
    {0, withWeekday(dateTime(1899, 12, 30), 6)},
    {0.5, withWeekday(dateTime(1899, 12, 30, 12), 6)},
    {-1.25, withWeekday(dateTime(1899, 12, 29, 6), 5)},
    {-0.5, withWeekday(dateTime(1899, 12, 30, 12), 6)},  // day 0's time, before or after
    {1, withWeekday(dateTime(1899, 12, 31), 0)},
    {2, withWeekday(dateTime(1900, 1, 1), 1)},
    {60, withWeekday(dateTime(1900, 2, 28), 3)},
    {61, withWeekday(dateTime(1900, 3, 1), 4)},  // 1900 is no leap year
    {36526, withWeekday(dateTime(2000, 1, 1), 6)},
    {36585, withWeekday(dateTime(2000, 2, 29), 2)},
    {36586, withWeekday(dateTime(2000, 3, 1), 3)},
    {45351, withWeekday(dateTime(2024, 2, 29), 4)},
    {45352, withWeekday(dateTime(2024, 3, 1), 5)},
    {45658.75, withWeekday(dateTime(2025, 1, 1, 18), 3)},
    {2958465, withWeekday(dateTime(9999, 12, 31), 5)},
    {-657434, withWeekday(dateTime(100, 1, 1), 5)},
    {-2.5, withWeekday(dateTime(1899, 12, 28, 12), 4)},
};

void expectParts(const DateParts& actual, const DateParts& expected) {
  EXPECT_EQ(actual.year, expected.year);
  EXPECT_EQ(actual.month, expected.month);
  EXPECT_EQ(actual.day, expected.day);
  EXPECT_EQ(actual.hour, expected.hour);
  EXPECT_EQ(actual.minute, expected.minute);
  EXPECT_EQ(actual.second, expected.second);
  EXPECT_EQ(actual.milliseconds, expected.milliseconds);
  EXPECT_EQ(actual.dayOfWeek, expected.dayOfWeek);
}

TEST(DateNumber, DecodesKnownDates) {
  for (const KnownDate& known : kKnownDates) {
    SCOPED_TRACE(known.number);
    const auto parts = DecodeDate(known.number);
    ASSERT_TRUE(parts);
    expectParts(*parts, known.parts);
  }
}

TEST(DateNumber, EncodesKnownDatesWithValidation) {
  for (const KnownDate& known : kKnownDates) {
    if (known.number == -0.5) continue;  // decodes like 0.5, which encodes to 0.5
    SCOPED_TRACE(known.number);
    EXPECT_EQ(EncodeDate(known.parts, Validate::Yes), known.number);
  }
}

TEST(DateNumber, RefusesNumbersOutsideTheRange) {
  // The limits are the table's end dates, and a fraction beyond them is refused as well: 2958465.5
  // fails although 2958465 decodes. NaN compares false with every limit, so a plain "too small or
  // too large" test would let it through.
  for (const double number :
       {2958466.0, 2958465.5, -657434.25, -657435.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(DecodeDate(number));
  }
}

TEST(DateNumber, RoundsToTheNearestMillisecond) {
  const double oneMillisecond = 1.0 / 86400000;
  // 0.6 of a millisecond past noon must become 1; cutting the fraction off would give 0.
  const auto justBelow = DecodeDate(0.5 + 0.6 * oneMillisecond);  // nearer 12:00:00.001
  ASSERT_TRUE(justBelow);
  EXPECT_EQ(justBelow->milliseconds, 1);
  const auto almostMidnight = DecodeDate(1 - 0.2 * oneMillisecond);  // rounds into the next day
  ASSERT_TRUE(almostMidnight);
  expectParts(*almostMidnight, withWeekday(dateTime(1899, 12, 31), 0));
  // The number is -2 plus 0.2 ms, so it reads as day -1 just before midnight. The carry goes to
  // -2, 28 December, and not to the calendar's next day, 30 December.
  const auto before = DecodeDate(-1 - (1 - 0.2 * oneMillisecond));  // away from day 0 too
  ASSERT_TRUE(before);
  expectParts(*before, withWeekday(dateTime(1899, 12, 28), 4));
}

TEST(DateNumber, RoundTripsEveryFieldOverARange) {
  // A step that is no divisor of a day visits many days, times and both signs.
  for (int step = 0; step < 5000; ++step) {
    // Years run from 100 to 9997 (4999 * 9899 / 5000 is 9897). Days stop at 28, which every month
    // has, so validation accepts each generated date.
    const DateParts parts = dateTime(100 + step * 9899 / 5000, 1 + step % 12, 1 + step % 28, step % 24,
                                     step * 7 % 60, step * 13 % 60, step * 37 % 1000);
    const auto number = EncodeDate(parts, Validate::Yes);
    ASSERT_TRUE(number);
    const auto decoded = DecodeDate(*number);
    ASSERT_TRUE(decoded) << *number;
    DateParts expected = parts;
    // The encoded parts were given no weekday, so the decoded one is copied here and checked only
    // through the following day.
    expected.dayOfWeek = decoded->dayOfWeek;
    expectParts(*decoded, expected);
    // Consecutive days step through the week.
    const auto nextDay = DecodeDate(std::trunc(*number) + 1);
    // Truncating keeps the day of a negative number: -1.25 becomes -1, still 29 December, where
    // rounding down would give -2.
    ASSERT_TRUE(nextDay);
    EXPECT_EQ(nextDay->dayOfWeek, (decoded->dayOfWeek + 1) % 7);
  }
}

TEST(DateNumber, NormalisesMonthsWithoutValidation) {
  // Month 14 of 2023 is February 2024, a leap year, so day 29 exists there.
  EXPECT_EQ(EncodeDate(dateTime(2023, 14, 29), Validate::No),
            EncodeDate(dateTime(2024, 2, 29), Validate::Yes));
  EXPECT_EQ(EncodeDate(dateTime(2023, 25, 1), Validate::No), EncodeDate(dateTime(2025, 1, 1), Validate::Yes));
  EXPECT_EQ(EncodeDate(dateTime(2024, 0, 15), Validate::No),
            EncodeDate(dateTime(2023, 12, 15), Validate::Yes));
  // Month 0 is the December before, so month -11 lies eleven months earlier still, in January
  // 2023.
  EXPECT_EQ(EncodeDate(dateTime(2024, -11, 1), Validate::No),
            EncodeDate(dateTime(2023, 1, 1), Validate::Yes));
  // Days past the month's end simply run on.
  EXPECT_EQ(EncodeDate(dateTime(1900, 2, 29), Validate::No), 61);
  // Day 0 is the day before the first: 45352 - 1, which is 29 February.
  EXPECT_EQ(EncodeDate(dateTime(2024, 3, 0), Validate::No), 45351);
}

TEST(DateNumber, ValidationRefusesOutOfRangeFields) {
  // Each entry has one field just past its limit and the rest valid, so a wrongly accepted entry
  // points to the check that failed.
  const DateParts refused[] = {
      dateTime(10000, 1, 1),       dateTime(2024, 0, 1),           dateTime(2024, 13, 1),
      dateTime(2024, 1, 0),        dateTime(2024, 1, 32),          dateTime(2023, 2, 29),
      dateTime(1900, 2, 29),       dateTime(2024, 4, 31),          dateTime(2024, 1, 1, 24),
      dateTime(2024, 1, 1, 0, 60), dateTime(2024, 1, 1, 0, 0, 60), dateTime(2024, 1, 1, 0, 0, 0, 1000),
  };
  for (const DateParts& parts : refused) {
    SCOPED_TRACE(testing::Message() << parts.year << "-" << parts.month << "-" << parts.day << " "
                                    << parts.hour << ":" << parts.minute << ":" << parts.second << "."
                                    << parts.milliseconds);
    EXPECT_FALSE(EncodeDate(parts, Validate::Yes));
  }
  EXPECT_TRUE(EncodeDate(dateTime(2000, 2, 29, 23, 59, 59, 999), Validate::Yes));
  EXPECT_TRUE(EncodeDate(dateTime(9999, 12, 31), Validate::Yes));
}

}  // namespace
}  // namespace orv::lib::system
