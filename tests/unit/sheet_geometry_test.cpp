// Cells at a point, sheet cursor keys and scroll view placement, computed without a window.
#include "views/sheet_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::views {
namespace {

// Sizes from a table; cells past its end are 10 pixels.
ItemSizeOf sizesOf(std::vector<int> sizes) {
  return [sizes](int i) { return i >= 0 && i < static_cast<int>(sizes.size()) ? sizes[i] : 10; };
}

TEST(SheetGeometry, CellAtAPointTakesTheFirstVisibleCellWhoseFarEdgeReachesIt) {
  // Columns of 30, 40, 50 from x = 10: [10, 40], [40, 80], [80, 130]; the shared edge pixel
  // belongs to the earlier cell.
  struct Case {
    int first, visible, position;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {0, 3, 5, 0},
      {0, 3, 10, 0},
      {0, 3, 40, 0},
      {0, 3, 41, 1},
      {0, 3, 80, 1},
      {0, 3, 130, 2},
      {0, 3, 131, std::nullopt},
      {0, 2, 81, std::nullopt},  // a cut-off last column is not visible, so it is not found
      {1, 2, 50, 1},
      {1, 2, 51, 2},  // from the first shown column: [10, 50], [50, 100]
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndexAt(sizesOf({30, 40, 50}), c.first, c.visible, 10, c.position), c.expected)
        << "first " << c.first << " visible " << c.visible << " at " << c.position;
  }
}

TEST(SheetGeometry, VisibleColumnsAndCellAtAPointAgree) {
  // 100 pixels wide, columns of 40: two whole columns and a cut-off third, which is not counted.
  const ItemSizeOf widths = sizesOf({40, 40, 40, 40});
  const int visible = WalkedPageCount(0, 4, 100, widths);
  EXPECT_EQ(visible, 2);
  EXPECT_EQ(IndexAt(widths, 0, visible, 0, 80), 1);
  EXPECT_EQ(IndexAt(widths, 0, visible, 0, 90), std::nullopt);
}

TEST(SheetGeometry, CursorKeys) {
  constexpr int kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
  constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
  struct Case {
    const char* what;
    int key;
    Cell cursor;
    std::optional<int> sizeX, sizeY;
    std::optional<Cell> expected;
  };
  const std::optional<int> absent;
  const Case cases[] = {
      {"right", kRight, {0, 0}, 3, 3, Cell{1, 0}},
      {"down", kDown, {1, 1}, 3, 3, Cell{1, 2}},
      {"left", kLeft, {2, 1}, 3, 3, Cell{1, 1}},
      {"up", kUp, {2, 1}, 3, 3, Cell{2, 0}},
      {"left at column 0", kLeft, {0, 2}, 3, 3, Cell{0, 2}},
      {"up at row 0", kUp, {2, 0}, 3, 3, Cell{2, 0}},
      {"right at the last column", kRight, {2, 0}, 3, 3, Cell{2, 0}},
      {"down at the last row", kDown, {0, 2}, 3, 3, Cell{0, 2}},
      {"right without sizeX", kRight, {0, 0}, absent, 3, Cell{0, 0}},
      {"page down by the visible rows", kPageDown, {1, 2}, 3, 10, Cell{1, 5}},
      {"page down stops at the last row", kPageDown, {1, 2}, 3, 4, Cell{1, 3}},
      {"page down without sizeY", kPageDown, {1, 2}, 3, absent, Cell{1, -1}},
      {"page up", kPageUp, {1, 5}, 3, 10, Cell{1, 2}},
      {"page up stops at row 0", kPageUp, {1, 1}, 3, 10, Cell{1, 0}},
      {"end", kEnd, {1, 2}, 5, 10, Cell{4, 2}},
      {"end without sizeX", kEnd, {1, 2}, absent, 10, Cell{-1, 2}},
      {"home", kHome, {3, 2}, 5, 10, Cell{0, 2}},
      {"a letter", 0x41, {1, 1}, 3, 3, std::nullopt},
      {"return", 0x0D, {1, 1}, 3, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    const bool pages = c.key == kPageUp || c.key == kPageDown;
    const SheetKeyContext context{c.cursor, c.sizeX, c.sizeY, [&] {
                                    if (!pages) ADD_FAILURE() << c.what << " asked for the visible rows";
                                    return 4;
                                  }};
    EXPECT_EQ(SheetKeyTarget(c.key, context), c.expected) << c.what;
  }
}

TEST(SheetGeometry, ScrollViewPlacement) {
  struct Case {
    Span viewport;
    int minimum, offset;
    Span expected;
  };
  const Case cases[] = {
      {{26, 225}, 400, 150, {-124, 275}},  // 200 pixels: from R.top − 150 to R.top + 249
      {{26, 225}, 400, 0, {26, 425}},
      {{26, 225}, 200, 150, {26, 225}},  // the inner view fits: the offset has no effect
      {{26, 225}, 0, 150, {26, 225}},
      {{0, 99}, 2'000'000'000, -2'000'000'000, {2'000'000'000, 2'147'483'647}},  // saturates, never wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrolledSpan(c.viewport, c.minimum, c.offset), c.expected)
        << c.minimum << " from " << c.viewport.start << " offset " << c.offset;
  }
}

}  // namespace
}  // namespace orv::views
