// Layout arithmetic of rows, columns, grids and canvases, and containers painted without a window.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "runtime/string_table.h"
#include "runtime/text_form.h"
#include "tests/unit/view_canvas.h"
#include "views/container_view.h"
#include "views/layout/canvas.h"
#include "views/layout/grid.h"
#include "views/layout/linear.h"

namespace orv::views::layout {
namespace {

rt::Value text(rt::Interpreter& interpreter, std::u16string_view value) {
  // Making a string value takes an interpreter, which is why the size test creates one although
  // ClassifySize itself needs none.
  return rt::makeStr(rt::Intern(interpreter, value));
}

std::string shown(const rt::Value& value) {
  std::u16string out;
  rt::AppendText(out, value, rt::Quoted::Yes);
  // Each UTF-16 unit is cut to one byte, which is right for ASCII only; the result is used just
  // for failure messages.
  return std::string(out.begin(), out.end());
}

TEST(SizeFormTest, NumbersPixelTextsWeightsAndAutoAreTheOnlyForms) {
  rt::Interpreter interpreter;
  struct Case {
    rt::Value value;
    int dpi;
    SizeKind kind;
    int amount;
  };
  // Plain numbers are cut to whole ones before they are scaled: 10.9 at 192 dpi gives 10 × 2 = 20,
  // where scaling first would give 21. Texts in "px" are device pixels and are not scaled. A
  // weight is a single digit from 1 to 9, so "0*" and "10*" are no sizes, and "auto" must be in
  // lower case.
  const Case cases[] = {
      {rt::makeNum(10), 96, SizeKind::Fixed, 10},
      {rt::makeNum(10.9), 192, SizeKind::Fixed, 20},
      {text(interpreter, u"5px"), 192, SizeKind::Fixed, 5},
      {text(interpreter, u"-4px"), 96, SizeKind::Fixed, -4},
      {text(interpreter, u"*"), 96, SizeKind::Weight, 1},
      {text(interpreter, u"3*"), 96, SizeKind::Weight, 3},
      {text(interpreter, u"auto"), 96, SizeKind::Auto, 0},
      {text(interpreter, u"0*"), 96, SizeKind::Other, 0},
      {text(interpreter, u"10*"), 96, SizeKind::Other, 0},
      {text(interpreter, u"0px"), 96, SizeKind::Other, 0},
      {text(interpreter, u"Auto"), 96, SizeKind::Other, 0},
      {rt::makeBool(true), 96, SizeKind::Other, 0},
      {rt::Value{}, 96, SizeKind::Other, 0},
  };
  for (const Case& c : cases) {
    const SizeForm form = ClassifySize(c.value, c.dpi);
    EXPECT_EQ(form.kind, c.kind) << shown(c.value);
    EXPECT_EQ(form.amount, c.amount) << shown(c.value);
  }
}

std::vector<Span> row(const std::vector<Share>& shares, int left, int right) {
  // The unit is worked out from right minus left, one less than the number of pixels, because both
  // edges belong to the row. The tests below rely on the pixel this leaves over.
  return LinearSpans(shares, left, LinearUnit(shares, right - left));
}

TEST(LinearLayoutTest, FreeSpaceIsRightMinusLeftAndTheRemainderStaysAtTheEnd) {
  // 100 pixels with "*", "*", 30: (99 − 0 − 30) ÷ 2 = 34; pixels 98 and 99 stay empty.
  const std::vector<Share> shares = {{0, 1}, {0, 1}, {30, 0}};
  EXPECT_EQ(LinearUnit(shares, 99), 34);
  EXPECT_EQ(row(shares, 0, 99), (std::vector<Span>{{0, 33}, {34, 67}, {68, 97}}));
  // The same from a left edge of 10.
  EXPECT_EQ(row(shares, 10, 109), (std::vector<Span>{{10, 43}, {44, 77}, {78, 107}}));
}

TEST(LinearLayoutTest, AChildWithoutSizeSharesWhileAutoTakesItsLayoutSize) {
  // A child without a usable size acts like "*" only while its layout size is 0, whereas "auto"
  // with a layout size of 0 takes no room at all. Fixed sizes and weights ignore the layout size.
  EXPECT_EQ(LinearShare({SizeKind::Other, 0}, 0), (Share{0, 1}));
  EXPECT_EQ(LinearShare({SizeKind::Other, 0}, 25), (Share{25, 0}));
  EXPECT_EQ(LinearShare({SizeKind::Auto, 0}, 0), (Share{0, 0}));
  EXPECT_EQ(LinearShare({SizeKind::Auto, 0}, 25), (Share{25, 0}));
  EXPECT_EQ(LinearShare({SizeKind::Fixed, 7}, 25), (Share{7, 0}));
  EXPECT_EQ(LinearShare({SizeKind::Weight, 3}, 25), (Share{0, 3}));

  // Absent and "auto", both with a layout width of 0, then 30 fixed, on 0–99.
  const std::vector<Share> shares = {LinearShare({}, 0), LinearShare({SizeKind::Auto, 0}, 0), {30, 0}};
  // The only weight gets 99 − 30 = 69 pixels. An empty span ends one pixel before it starts, {69,
  // 68}, so the next child starts at the same pixel 69.
  EXPECT_EQ(row(shares, 0, 99), (std::vector<Span>{{0, 68}, {69, 68}, {69, 98}}));
}

TEST(LinearLayoutTest, UnitsWithoutWeightsOrWithoutRoomAndOverlongSums) {
  // Without any weight the unit is 0, and no division by a weight sum of 0 takes place.
  EXPECT_EQ(LinearUnit({}, 99), 0);
  EXPECT_EQ(LinearUnit(std::vector<Share>{{40, 0}}, 99), 0);
  // Too little room truncates toward zero: (10 − 30) ÷ 3.
  EXPECT_EQ(LinearUnit(std::vector<Share>{{30, 0}, {0, 3}}, 10), -6);
  // Children are not shrunk: they run past the end.
  EXPECT_EQ(row({{60, 0}, {60, 0}}, 0, 99), (std::vector<Span>{{0, 59}, {60, 119}}));
  // Sums beyond 32 bits saturate instead of wrapping round.
  const std::vector<Span> far = row({{INT_MAX, 0}, {INT_MAX, 0}}, 0, 99);
  // The second child starts at INT_MAX, and its end stays there too instead of turning negative.
  EXPECT_EQ(far[1].first, INT_MAX);
  EXPECT_EQ(far[1].last, INT_MAX);
}

TEST(GridLayoutTest, TheLastWeightedColumnAbsorbsTheRemainder) {
  struct Case {
    std::vector<Share> tracks;
    int start, end;
    int unit;
    std::vector<Span> cells;
  };
  // Unlike a row, a grid counts the last pixel when it shares out space. With a fixed 10 on 0–99
  // and a weight sum of 3 the unit is (99 − 10 + 1) ÷ 3 = 30. Three equal columns get 33 each, and
  // the last runs on to pixel 99, which makes it 34 wide.
  const Case cases[] = {
      // "*", "*", "*" on a content width of 100: (99 − 0 − 0 + 1) ÷ 3.
      {{{0, 1}, {0, 1}, {0, 1}}, 0, 99, 33, {{0, 32}, {33, 65}, {66, 99}}},
      // A weighted column that is not the last one keeps its rounded width.
      {{{0, 1}, {0, 2}, {10, 0}}, 0, 99, 30, {{0, 29}, {30, 89}, {90, 99}}},
      // A fixed last column does not stretch.
      {{{0, 1}, {0, 1}, {11, 0}}, 20, 120, 45, {{20, 64}, {65, 109}, {110, 120}}},
      // Without weights there is no unit, and the columns keep their sizes.
      {{{40, 0}, {0, 0}}, 0, 99, 0, {{0, 39}, {40, 39}}},
  };
  for (const Case& c : cases) {
    const int unit = GridUnit(c.tracks, c.start, c.end);
    EXPECT_EQ(unit, c.unit);
    for (size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(GridCell(c.tracks, static_cast<int>(i), c.start, c.end, unit), c.cells[i]) << "column " << i;
    }
  }
  EXPECT_EQ(GridUnit({}, 0, 99), 0);
  // Without tracks a cell takes the whole range, whatever its index.
  EXPECT_EQ(GridCell({}, 3, 5, 99, 0), (Span{5, 99}));
}

TEST(GridLayoutTest, SharesAndIndexesBeyondTheTracksGoToTheLastOne) {
  EXPECT_EQ(GridShare({SizeKind::Auto, 0}, 42), (Share{42, 0}));
  // A track without a usable size gets nothing here, while a child of a row in the same case gets
  // a weight of 1.
  EXPECT_EQ(GridShare({SizeKind::Other, 0}, 42), (Share{0, 0}));
  EXPECT_EQ(GridShare({SizeKind::Weight, 2}, 42), (Share{0, 2}));
  struct Case {
    int index;
    size_t count;
    int track;
  };
  // Indexes start at 0 and are held within the tracks. With no tracks there is no upper limit, so
  // 4 stays 4, but negative indexes still become 0.
  for (const Case& c :
       {Case{1, 3, 1}, Case{3, 3, 2}, Case{99, 3, 2}, Case{-1, 3, 0}, Case{4, 0, 4}, Case{-2, 0, 0}}) {
    EXPECT_EQ(GridTrackIndex(c.index, c.count), c.track) << c.index << " of " << c.count;
  }
}

TEST(CanvasLayoutTest, OffsetsPlaceAndAlignmentOnlyMovesShorterChildren) {
  struct Case {
    int start, end;
    std::optional<int> size, offset;
    Anchor anchor;
    Span span;
  };
  // An offset wins over the anchor: 50 pixels at offset 10 cover 10–59 even with Anchor::End.
  // Without a size the child is as long as the canvas, so an offset of 30 pushes it past the end,
  // to 229. A child longer than the canvas starts at its beginning for any anchor. An odd
  // remainder is rounded down when centring: (199 − 50) ÷ 2 = 74.
  const Case cases[] = {
      // 50 right-aligned in a 200-pixel canvas sits flush with its right edge.
      {0, 199, 50, std::nullopt, Anchor::End, {150, 199}},
      {20, 219, 50, std::nullopt, Anchor::End, {170, 219}},
      {0, 199, 50, std::nullopt, Anchor::Center, {75, 124}},
      {0, 198, 50, std::nullopt, Anchor::Center, {74, 123}},
      {0, 199, 50, std::nullopt, Anchor::Start, {0, 49}},
      {0, 199, 50, 10, Anchor::End, {10, 59}},
      {0, 199, std::nullopt, std::nullopt, Anchor::End, {0, 199}},
      {0, 199, std::nullopt, 30, Anchor::Start, {30, 229}},
      {0, 199, 300, std::nullopt, Anchor::End, {0, 299}},
      {0, 199, 0, std::nullopt, Anchor::Center, {100, 99}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanvasSpan(c.start, c.end, c.size, c.offset, c.anchor), c.span)
        << c.start << "–" << c.end << " size " << c.size.value_or(-1);
  }
}

}  // namespace
}  // namespace orv::views::layout

namespace orv::views::test {
namespace {

class ContainerCanvasTest : public ViewCanvasTest {
 protected:
  std::u16string probeText(const std::u16string& expression) {
    // The result replaces the view in "probe", so a second call could no longer reach the view.
    // Tests that need several values join them in one expression.
    run(u"probe = " + expression);
    const rt::Value value =
        rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "probe")));
    std::u16string out;
    rt::AppendText(out, value, rt::Quoted::No);
    return out;
  }
};

// Children are drawn clipped to the content rectangle; the row leaves an
// overlong child cut at its last pixel.
TEST_F(ContainerCanvasTest, RowsPaintTheirChildrenClippedToTheirContent) {
  View& row = make(
      u"{parent = TRow, style = {margin = \"2px\"}, views = {"
      u"{parent = TRectangle, width = \"*\", style = {fill = \"red\"}},"
      u"{parent = TRectangle, width = \"40px\", style = {fill = \"blue\"}}}}",
      {10, 10, 59, 29});
  // Children are created and placed without a real window, so the row can be painted straight into
  // the bitmap.
  row.createIn(plat::kNoWindow);
  paint(row);
  // Content 12–57: one weight gets (57 − 12 − 40) = 5, the blue one runs from 17 to 56.
  EXPECT_EQ(at(12, 12), kRed);
  EXPECT_EQ(at(16, 27), kRed);
  EXPECT_EQ(at(17, 12), kBlue);
  EXPECT_EQ(at(56, 27), kBlue);
  // Column 57 is still content, but a row shares out right minus left, so its last pixel stays
  // empty.
  EXPECT_EQ(at(57, 20), kWhite);
  EXPECT_EQ(at(11, 20), kWhite);
  EXPECT_EQ(at(20, 11), kWhite);

  View& narrow =
      make(u"{parent = TRow, views = {{parent = TRectangle, width = \"80px\", style = {fill = \"blue\"}}}}",
           {10, 10, 49, 29});
  narrow.createIn(plat::kNoWindow);
  paint(narrow);
  // The child is 80 wide and would reach column 89; the clip cuts it at 49, the last pixel of the
  // row.
  EXPECT_EQ(at(49, 20), kBlue);
  EXPECT_EQ(at(50, 20), kWhite);
}

TEST_F(ContainerCanvasTest, PlaceholdersStandInForMissingListsAndEntriesThatAreNoViews) {
  make(u"{parent = TColumn}", {0, 0, 99, 99});
  // A container without a list of views gets one with a single placeholder, whose text names the
  // problem.
  EXPECT_EQ(probeText(u"probe.views[0].text"), u"errNoViews");
  make(u"{parent = TGrid, views = {5, {parent = TText, text = 'kept'}, 'x'}}", {0, 0, 99, 99});
  // A placeholder takes the position of the entry it replaces, so the valid view keeps its index.
  EXPECT_EQ(probeText(u"probe.views[0].text & ' ' & probe.views[1].text & ' ' & probe.views[2].text"),
            u"errNotView kept errNotView");
}

// An "auto" column is as wide as its widest child, counting children whose
// column lies past the last one; the last, weighted column takes the rest.
TEST_F(ContainerCanvasTest, GridCellsFollowAutoColumnsAndClampedPositions) {
  // The cast gives access to children(), which the test needs to look at the placed views.
  auto& grid = static_cast<ContainerView&>(make(
      u"{parent = TGrid, cols = {'auto', '5px', '*'}, rows = {'10px', '*'}, views = {"
      u"{parent = TRectangle, GetAutoWidth = 30}, {parent = TRectangle, col = 9, row = 1, GetAutoWidth = 50},"
      u"{parent = TRectangle, col = -4, row = 3, GetAutoWidth = 45}}}",
      {10, 20, 109, 79}));
  grid.createIn(plat::kNoWindow);
  const std::vector<View*> views = grid.children().items;
  ASSERT_EQ(views.size(), 3u);
  // Column 0 is 45 wide, from the third child, whose col of -4 is held at 0; it covers 10–54. The
  // fixed 5 pixels cover 55–59 and the weighted column the rest, 60–109. The second child is held
  // to that last column, so its 50 does not widen the first. Row 0 covers 20–29 and row 1 covers
  // 30–79.
  EXPECT_EQ(views[0]->rect(), (Rect{10, 20, 54, 29}));
  EXPECT_EQ(views[1]->rect(), (Rect{60, 30, 109, 79}));
  EXPECT_EQ(views[2]->rect(), (Rect{10, 30, 54, 79}));
  // Placing a child at column and row 0 by default does not write these values into its table.
  EXPECT_EQ(probeText(u"probe.views[0].col & ' ' & probe.views[0].row"), u"null null");
}

TEST_F(ContainerCanvasTest, NaturalSizesAcrossTheAxisAddTheMargins) {
  View& row = make(
      u"{parent = TRow, style = {marginTop = \"3px\", marginBottom = \"4px\"}, views = {"
      u"{parent = TRectangle, GetAutoHeight = 20}, {parent = TRectangle, GetAutoHeight = 35}}}",
      {0, 0, 99, 99});
  // Across its axis a row is as high as its highest child: 35 + 3 + 4 = 42. Along the axis it
  // reports no size of its own.
  EXPECT_EQ(row.naturalHeight(), 42);
  EXPECT_EQ(row.naturalWidth(), 0);
  View& grid = make(
      u"{parent = TGrid, views = {{parent = TRectangle, GetAutoWidth = 20}, "
      u"{parent = TRectangle, col = 1, GetAutoWidth = 60}, {parent = TRectangle, col = -3, GetAutoWidth = "
      u"30}}}",
      {0, 0, 99, 99});
  // Without "cols" the width comes from the children in column 0: the first with 20 and the one at
  // -3, held at 0, with 30. The child in column 1 stays there, and its 60 is left out.
  EXPECT_EQ(grid.naturalWidth(), 30);
  run(u"probe.cols = {'*', '*'}");
  // Weighted columns have no width of their own to report, so the children no longer count.
  EXPECT_EQ(grid.naturalWidth(), 0);
}

}  // namespace
}  // namespace orv::views::test
