// The clock's short date format when the environment names a locale that is not installed.
#include "platform/clock/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace orv::plat {
namespace {

TEST(ShortDateText, FallsBackToTheCLocaleForAnUnknownLocale) {
  // The locale is chosen on first use, once per process; each test runs in its own.
  const char* saved = getenv("LC_ALL");
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  EXPECT_EQ(shortDateText(2024, 2, 29), u"02/29/24");
  EXPECT_EQ(shortDateText(100, 1, 1), u"01/01/00");
  EXPECT_EQ(shortDateText(9999, 12, 31), u"12/31/99");
  EXPECT_EQ(shortDateText(1899, 12, 30), u"12/30/99");
  if (previous) {
    setenv("LC_ALL", previous->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace orv::plat
