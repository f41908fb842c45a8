// The line table: places found back for every offset, across files and long jumps.
#include "compiler/line_table.h"

#include <gtest/gtest.h>

namespace orv::comp {
namespace {

TEST(LineTable, FindsThePlaceOfEveryByteOfAnInstruction) {
  LineTable table;
  EXPECT_FALSE(table.find(0).known());
  // Lines go back (an include file restarts at 1), files change, values pass the one-byte form.
  const struct {
    uint32_t offset;
    SourcePlace place;
  } entries[] = {{0, {0, 3, 1}}, {17, {0, 3, 9}}, {20, {2, 1, 5}}, {300, {2, 900, 200}}, {100000, {0, 2, 1}}};
  for (const auto& entry : entries) table.add(entry.offset, entry.place);
  EXPECT_EQ(table.find(0), (SourcePlace{0, 3, 1}));
  EXPECT_EQ(table.find(16), (SourcePlace{0, 3, 1}));
  EXPECT_EQ(table.find(17), (SourcePlace{0, 3, 9}));
  EXPECT_EQ(table.find(299), (SourcePlace{2, 1, 5}));
  EXPECT_EQ(table.find(99999), (SourcePlace{2, 900, 200}));
  EXPECT_EQ(table.find(500000), (SourcePlace{0, 2, 1}));
  EXPECT_LE(table.bytes(), 25u);  // 3 to 7 bytes an entry here, not fixed records of 12
}

TEST(LineTable, CountsLinesAtLfCrLfAndLoneCr) {
  const std::vector<uint32_t> starts = lineStartsOf(u"a\nb\r\nc\rd");
  EXPECT_EQ(starts, (std::vector<uint32_t>{0, 2, 5, 7}));
  EXPECT_EQ(placeIn(starts, 0), (SourcePlace{0, 1, 1}));
  EXPECT_EQ(placeIn(starts, 3), (SourcePlace{0, 2, 2}));  // the CR of CR LF still ends line 2
  EXPECT_EQ(placeIn(starts, 7), (SourcePlace{0, 4, 1}));
}

}  // namespace
}  // namespace orv::comp
