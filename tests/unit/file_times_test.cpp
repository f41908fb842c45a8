// File times: stored times come back as local calendar times with milliseconds.
#include "platform/fs/file_times.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

// Sets TZ for one test and restores the previous zone afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

void expectTime(const CalendarTime& time, const CalendarTime& expected) {
  EXPECT_EQ(time.year, expected.year);
  EXPECT_EQ(time.month, expected.month);
  EXPECT_EQ(time.day, expected.day);
  EXPECT_EQ(time.hour, expected.hour);
  EXPECT_EQ(time.minute, expected.minute);
  EXPECT_EQ(time.second, expected.second);
  EXPECT_EQ(time.milliseconds, expected.milliseconds);
}

TEST(FileTimesTest, AccessAndWriteTimesInTheLocalZone) {
  orv::test::ScratchFolder scratch("times");
  ASSERT_FALSE(scratch.path().empty());
  const std::string path = scratch.path() + "/stamped.txt";
  std::ofstream(path) << "x";
  // 2001-02-03 04:05:06.789 UTC written, 2010-11-12 13:14:15.001 UTC read.
  const struct timespec stamps[2] = {{1289567655, 1'000'000}, {981173106, 789'000'000}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), stamps, 0), 0);

  const TimeZone zone("XST-2");  // two hours east of UTC, no daylight saving
  const auto times = readFileTimes(path);
  ASSERT_TRUE(times);
  expectTime(times->lastWrite, {2001, 2, 3, 6, 5, 6, 789});
  expectTime(times->accessed, {2010, 11, 12, 15, 14, 15, 1});
  // A birth time is of this run, years after the stamped write; without one it is that write.
  const bool isLastWrite = times->created.year == 2001 && times->created.milliseconds == 789;
  EXPECT_TRUE(isLastWrite || times->created.year > 2020);
}

TEST(FileTimesTest, MissingFileHasNoTimes) {
  orv::test::ScratchFolder scratch("times");
  ASSERT_FALSE(scratch.path().empty());
  EXPECT_FALSE(readFileTimes(scratch.path() + "/missing.txt"));
}

}  // namespace
}  // namespace orv::plat
