// Line and column of error positions, as the command line reports them.
#include "host/error_report.h"

#include <gtest/gtest.h>

namespace orv::host {
namespace {

TEST(PlaceOf, CountsLinesAtEachLineEndAndColumnsInUnits) {
  struct Case {
    std::u16string_view text;
    int32_t position;
    int line;
    int column;
  };
  const Case cases[] = {
      {u"abc", 0, 1, 1},         {u"abc", 2, 1, 3},
      {u"a\nbc", 3, 2, 2},       {u"a\r\nbc", 4, 2, 2},  // CR LF is one line end
      {u"a\rb\rc", 4, 3, 1},                             // so is a lone CR
      {u"a\n\r\n\rb", 5, 4, 1},                          // LF, CR LF, CR in a row: three ends
      {u"a\r\nb", 2, 1, 3},                              // at the LF of a CR LF the line has not ended yet
      {u"\U0001F600x", 2, 1, 3},                         // a surrogate pair is two units
      {u"ab\ncd", 99, 2, 3},                             // beyond the end: the end of the text
      {u"ab", -1, 1, 1},
  };
  for (const Case& c : cases) {
    const SourcePlace place = placeOf(c.text, c.position);
    EXPECT_EQ(place.line, c.line) << "position " << c.position;
    EXPECT_EQ(place.column, c.column) << "position " << c.position;
  }
}

}  // namespace
}  // namespace orv::host
