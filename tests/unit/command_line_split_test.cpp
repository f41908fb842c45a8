// Splitting command lines: blanks, quotes and the backslash rules before quotes.
#include <gtest/gtest.h>

#include "platform/process/command_line.h"

namespace orv::plat {
namespace {

TEST(CommandLineSplit, FollowsTheQuotingRules) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a  b\tc ", {"a", "b", "c"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"a b"y)", {"xa by"}},                               // quotes group inside a word and vanish
      {R"("" a)", {"", "a"}},                                  // an empty quoted argument stays
      {R"("a b)", {"a b"}},                                    // an open quote runs to the end
      {R"(a\"b)", {"a\"b"}},                                   // \" is a literal quote
      {R"(a\\"b c")", {"a\\b c"}},                             // 2 backslashes: one, and the quote groups
      {R"(a\\\"b)", {"a\\\"b"}},                               // 3: one and a literal quote
      {R"(a\\\\"b")", {"a\\\\b"}},                             // 4: two, and the quote groups
      {R"(\\server\share\ x)", {"\\\\server\\share\\", "x"}},  // not before a quote: literal
      {R"("C:\dir\\" next)", {"C:\\dir\\", "next"}},
      {R"("a""b")", {"ab"}},
      {"caf\xC3\xA9 \"\xE2\x82\xAC x\"", {"caf\xC3\xA9", "\xE2\x82\xAC x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(splitCommandLine(c.line), c.arguments);
  }
}

}  // namespace
}  // namespace orv::plat
