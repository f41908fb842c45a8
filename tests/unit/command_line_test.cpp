// Parsing the options and the script of the command line.
#include "host/command_line.h"

#include <gtest/gtest.h>

namespace orv::host {
namespace {

// Hands argument lists, without a program name, to parseCommandLine and checks both halves of its
// result: the options in commandLine and the message in usageError. Well-formed input leaves
// usageError empty, which the longer cases assert before they look at the fields.
TEST(ParseCommandLine, ReadsOptionsWithTheirValuesAndTheScript) {
  const ParsedCommandLine parsed =
      parseCommandLine({"--headless", "--answer", "yes,,NO", "--check", "app.ovc"});
  ASSERT_EQ(parsed.usageError, "");
  EXPECT_TRUE(parsed.commandLine.headless);
  EXPECT_TRUE(parsed.commandLine.check);
  // The value is split at its commas; the empty middle answer keeps its place and the case of "NO"
  // is kept.
  EXPECT_EQ(parsed.commandLine.answers, (std::vector<std::string>{"yes", "", "NO"}));
  EXPECT_EQ(parsed.commandLine.script, "app.ovc");
  EXPECT_EQ(parsed.commandLine.request, Request::Run);
}

TEST(ParseCommandLine, TakesValuesAfterAnEqualsSign) {
  EXPECT_EQ(parseCommandLine({"--answer=no,cancel"}).commandLine.answers,
            (std::vector<std::string>{"no", "cancel"}));
  // An empty value means no answers, not one empty answer.
  EXPECT_TRUE(parseCommandLine({"--answer="}).commandLine.answers.empty());
  // The next argument is the value even when it looks like an option.
  const ParsedCommandLine parsed = parseCommandLine({"--answer", "--check"});
  EXPECT_EQ(parsed.usageError, "");
  // "--check" was consumed as the answer text, so neither the flag nor the script is set.
  EXPECT_FALSE(parsed.commandLine.check);
  EXPECT_FALSE(parsed.commandLine.script);
}

TEST(ParseCommandLine, ReadsTheScreenOptions) {
  const CommandLine defaults = parseCommandLine({}).commandLine;
  EXPECT_EQ(defaults.screen, (plat::Size{240, 320}));
  EXPECT_EQ(defaults.dpi, 96);
  EXPECT_FALSE(defaults.zoom);
  const ParsedCommandLine parsed = parseCommandLine(
      {"--screen=480x640", "--dpi", "192", "--zoom", "3", "--events", "steps.txt", "--screenshot", "out.png"});
  ASSERT_EQ(parsed.usageError, "");
  EXPECT_EQ(parsed.commandLine.screen, (plat::Size{480, 640}));
  EXPECT_EQ(parsed.commandLine.dpi, 192);
  EXPECT_EQ(parsed.commandLine.zoom, 3);
  EXPECT_EQ(parsed.commandLine.events, "steps.txt");
  EXPECT_EQ(parsed.commandLine.screenshot, "out.png");
  // Missing width, missing height, capital X, a sign, a trailing blank and a size out of range are
  // refused alike, and the message quotes the value unchanged.
  for (const char* bad : {"x320", "240x", "240X320", "+240x320", "240x320 ", "5000x10"}) {
    EXPECT_EQ(parseCommandLine({"--screen", bad}).usageError,
              std::string("option --screen needs WxH, not \"") + bad + "\"");
  }
}

TEST(ParseCommandLine, TreatsALoneDashAsAScriptName) {
  EXPECT_EQ(parseCommandLine({"-"}).commandLine.script, "-");
  // A dash followed by more text is read as an option.
  EXPECT_EQ(parseCommandLine({"-x"}).usageError, "unknown option -x");
}

}  // namespace
}  // namespace orv::host
