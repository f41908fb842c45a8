// Page counts, item spans, cursor moves and scrolling of lists, computed without a window.
#include "views/list_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::views {
namespace {

// Sizes from a table; items past its end are 10 pixels. Counts the questions asked.
struct Sizes {
  std::vector<int> sizes;
  int asked = 0;
  ItemSizeOf fn() {
    return [this](int i) {
      ++asked;
      return i >= 0 && i < static_cast<int>(sizes.size()) ? sizes[i] : 10;
    };
  }
};

TEST(ListGeometry, WalkedPageCount) {
  struct Case {
    std::vector<int> sizes;
    int topPos, listSize, extent, expected;
  };
  const Case cases[] = {
      {{60, 60, 60, 80}, 0, 10, 200, 3},  // three whole items and a quarter of the fourth
      {{50, 50, 50, 50}, 0, 10, 200, 4},  // exactly filled: nothing cut off
      {{300, 10}, 0, 10, 200, 1},         // the first item alone is taller than the list
      {{60, 60, 60}, 0, 2, 200, 2},       // stops at listSize
      {{60, 60, 60, 80}, 1, 10, 200, 3},  // counted from topPos
      {{}, 0, 0, 200, 1},                 // an empty list still takes its first item
  };
  for (const Case& c : cases) {
    Sizes sizes{c.sizes};
    EXPECT_EQ(WalkedPageCount(c.topPos, c.listSize, c.extent, sizes.fn()), c.expected)
        << "topPos " << c.topPos << " extent " << c.extent;
  }
}

TEST(ListGeometry, UniformSpansShareTheirEdgePixel) {
  // 200 pixels with a page of 4 from R.top = 20: items of 50.
  EXPECT_EQ(UniformItemSpan(20, 3, 2, 50), (Span{70, 120}));  // topPos + 1
  EXPECT_EQ(UniformItemSpan(20, 2, 2, 50), (Span{20, 70}));
  EXPECT_EQ(UniformItemSpan(20, 0, 2, 50), (Span{-80, -30}));  // before topPos: before R
  // A far item of a huge list stays far away instead of wrapping around.
  EXPECT_GT(UniformItemSpan(0, 2'000'000'000, -2'000'000'000, 50).start, 1'000'000);
}

TEST(ListGeometry, WalkedSpansAskEveryItemFromTopPos) {
  Sizes sizes{{30, 40, 50, 60}};
  EXPECT_EQ(WalkedItemSpan(5, 3, 1, sizes.fn()), (Span{95, 155}));  // 5+40=45, +50=95, +60
  EXPECT_EQ(sizes.asked, 3);
  EXPECT_EQ(WalkedItemSpan(5, 1, 1, sizes.fn()), (Span{5, 45}));
  EXPECT_EQ(WalkedItemSpan(5, 0, 1, sizes.fn()), std::nullopt);
}

TEST(ListGeometry, CursorMoves) {
  struct Case {
    CursorMove move;
    int cursor;
    std::optional<int> listSize;
    int pageCount, expected;
  };
  const Case cases[] = {
      {CursorMove::PageUp, 5, 20, 4, 2},
      {CursorMove::PageUp, 2, 20, 4, 0},
      {CursorMove::PageDown, 5, 20, 4, 8},
      {CursorMove::PageDown, 18, 20, 4, 19},
      {CursorMove::PageDown, 0, std::nullopt, 4, -1},
      {CursorMove::End, 3, 20, 4, 19},
      {CursorMove::End, 3, std::nullopt, 4, -1},
      {CursorMove::Home, 7, 20, 4, 0},
      {CursorMove::Back, 5, 20, 4, 4},
      {CursorMove::Back, 0, 20, 4, 0},
      {CursorMove::Forward, 5, 20, 4, 6},
      {CursorMove::Forward, 19, 20, 4, 19},
      {CursorMove::Forward, 0, std::nullopt, 4, 0},
      // Far-out positions a script may write do not overflow.
      {CursorMove::PageDown, INT32_MAX - 1, INT32_MAX, 10, INT32_MAX - 1},
      {CursorMove::PageUp, INT32_MIN, 20, 10, 0},
      {CursorMove::End, 0, INT32_MIN, 4, INT32_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovedCursor(c.move, c.cursor, c.listSize, c.pageCount), c.expected)
        << "move " << static_cast<int>(c.move) << " from " << c.cursor;
  }
}

TEST(ListGeometry, ScrollingBringsTheCursorIntoView) {
  EXPECT_EQ(ScrolledTopPos(0, 6, 4), 3);             // below the page: the cursor becomes the last shown
  EXPECT_EQ(ScrolledTopPos(5, 2, 4), 2);             // above: it becomes the first
  EXPECT_EQ(ScrolledTopPos(0, 3, 4), std::nullopt);  // on the page
  EXPECT_EQ(ScrolledTopPos(0, 4, 4), 1);             // one past the page
  EXPECT_EQ(ScrolledTopPos(INT32_MAX, INT32_MAX, 4), std::nullopt);
}

}  // namespace
}  // namespace orv::views
