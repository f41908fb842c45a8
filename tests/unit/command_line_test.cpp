// Parsing the options and the script of the command line.
#include "host/command_line.h"

#include <gtest/gtest.h>

namespace orv::host {
namespace {

TEST(ParseCommandLine, ReadsOptionsWithTheirValuesAndTheScript) {
  const ParsedCommandLine parsed =
      parseCommandLine({"--headless", "--answer", "yes,,NO", "--check", "app.ovc"});
  ASSERT_EQ(parsed.usageError, "");
  EXPECT_TRUE(parsed.commandLine.headless);
  EXPECT_TRUE(parsed.commandLine.check);
  EXPECT_EQ(parsed.commandLine.answers, (std::vector<std::string>{"yes", "", "NO"}));
  EXPECT_EQ(parsed.commandLine.script, "app.ovc");
  EXPECT_EQ(parsed.commandLine.request, Request::Run);
}

TEST(ParseCommandLine, TakesValuesAfterAnEqualsSign) {
  EXPECT_EQ(parseCommandLine({"--answer=no,cancel"}).commandLine.answers,
            (std::vector<std::string>{"no", "cancel"}));
  EXPECT_TRUE(parseCommandLine({"--answer="}).commandLine.answers.empty());
  // The next argument is the value even when it looks like an option.
  const ParsedCommandLine parsed = parseCommandLine({"--answer", "--check"});
  EXPECT_EQ(parsed.usageError, "");
  EXPECT_FALSE(parsed.commandLine.check);
  EXPECT_FALSE(parsed.commandLine.script);
}

TEST(ParseCommandLine, TreatsALoneDashAsAScriptName) {
  EXPECT_EQ(parseCommandLine({"-"}).commandLine.script, "-");
  EXPECT_EQ(parseCommandLine({"-x"}).usageError, "unknown option -x");
}

}  // namespace
}  // namespace orv::host
