// The chart: axis scaling and labels on worked examples, series colours, pie
// slices, the property binding, and painted bars, lines, markers, grid and pies.
#include <gtest/gtest.h>

#include "tests/unit/view_canvas.h"
#include "views/chart/chart_scale.h"
#include "views/chart_view.h"

namespace orv::views::test {
namespace {

constexpr Color kSilver{192, 192, 192};
constexpr Color kCyan{0, 255, 255};

std::vector<std::u16string> labels(const AxisScale& scale) {
  std::vector<std::u16string> texts;
  for (int i = -scale.negativeTicks; i <= scale.positiveTicks; ++i)
    texts.push_back(LabelText(scale, scale.base + i * scale.step));
  return texts;
}

TEST(ChartScaleTest, AxesOfTheWorkedExamples) {
  struct Case {
    const char* what;
    double largest, smallest;
    AxisKind kind;
    bool zeroBased;
    double step, base;
    int decimals, positive, negative;
  };
  const Case cases[] = {
      {"3, 7, 12 in lines", 12, 3, AxisKind::Other, false, 5, 0, 0, 3, 0},
      {"-8 and 13", 13, -8, AxisKind::Other, false, 5, 0, 0, 3, 2},
      {"100 to 200 in bars", 200, 100, AxisKind::Bars, false, 50, 50, 0, 3, 0},
      {"100 to 200 in lines", 200, 100, AxisKind::Other, false, 50, 100, 0, 2, 0},
      {"100 to 200 from zero", 200, 100, AxisKind::Other, true, 50, 0, 0, 4, 0},
      {"all zero", 0, 0, AxisKind::Bars, false, 1, 0, 0, 1, 0},
      {"raw step 0.00025", 0.00075, 0, AxisKind::Other, false, 0.0002, 0, 4, 4, 0},
      {"all negative", -2, -8, AxisKind::Other, false, 2, -2, 0, 0, 3},
      {"all 5: one step above", 5, 5, AxisKind::Other, false, 0.5, 5, 1, 2, 0},
      {"all -5", -5, -5, AxisKind::Other, false, 0.5, -4, 1, 0, 2},
  };
  for (const Case& c : cases) {
    const AxisScale scale = ScaleAxis(c.largest, c.smallest, c.kind, c.zeroBased);
    EXPECT_DOUBLE_EQ(scale.step, c.step) << c.what;
    EXPECT_DOUBLE_EQ(scale.base, c.base) << c.what;
    EXPECT_EQ(scale.decimals, c.decimals) << c.what;
    EXPECT_EQ(scale.positiveTicks, c.positive) << c.what;
    EXPECT_EQ(scale.negativeTicks, c.negative) << c.what;
  }
  EXPECT_EQ(labels(ScaleAxis(12, 3, AxisKind::Other, false)),
            (std::vector<std::u16string>{u"0", u"5", u"10", u"15"}));
  EXPECT_EQ(labels(ScaleAxis(13, -8, AxisKind::Other, false)),
            (std::vector<std::u16string>{u"-10", u"-5", u"0", u"5", u"10", u"15"}));
  EXPECT_EQ(labels(ScaleAxis(0, 0, AxisKind::Bars, false)), (std::vector<std::u16string>{u"0", u"1"}));
  EXPECT_EQ(labels(ScaleAxis(0.00075, 0, AxisKind::Other, false)),
            (std::vector<std::u16string>{u"0.0000", u"0.0002", u"0.0004", u"0.0006", u"0.0008"}));
  EXPECT_EQ(labels(ScaleAxis(-2, -8, AxisKind::Other, false)),
            (std::vector<std::u16string>{u"-8", u"-6", u"-4", u"-2"}));
}

TEST(ChartScaleTest, LongStepTextsSwitchEveryLabelOfTheAxisToShortForm) {
  const AxisScale wide = ScaleAxis(3e8, 0, AxisKind::Other, false);  // step 100000000: nine characters
  EXPECT_TRUE(UsesShortLabels(wide));
  EXPECT_EQ(labels(wide), (std::vector<std::u16string>{u"0", u"1e+08", u"2e+08", u"3e+08"}));
  const AxisScale eight = ScaleAxis(3e7, 0, AxisKind::Other, false);  // 10000000: eight, still fixed
  EXPECT_FALSE(UsesShortLabels(eight));
  EXPECT_EQ(LabelText(eight, 2e7), u"20000000");
  const AxisScale tiny = ScaleAxis(3e-7, 0, AxisKind::Other, false);  // 0.0000001: nine characters
  EXPECT_TRUE(UsesShortLabels(tiny));
  EXPECT_EQ(LabelText(tiny, 2e-7), u"2e-07");
}

TEST(ChartScaleTest, FourSeriesSpreadTheirHuesAroundTheCircle) {
  EXPECT_EQ(SeriesColor(0, 4), (Color{255, 0, 0}));
  EXPECT_EQ(SeriesColor(1, 4), (Color{128, 255, 0}));
  EXPECT_EQ(SeriesColor(2, 4), (Color{0, 255, 255}));
  EXPECT_EQ(SeriesColor(3, 4), (Color{128, 0, 255}));
  EXPECT_EQ(SeriesColor(1, 2), kCyan);
  EXPECT_EQ(SeriesColor(0, 1), kRed);
}

TEST(ChartScaleTest, PieSlicesRunFromTheLeftThroughTheBottom) {
  const plat::Point centre{50, 50};
  EXPECT_EQ(PiePoint(centre, 40, 0), (plat::Point{10, 50}));
  EXPECT_EQ(PiePoint(centre, 40, 25), (plat::Point{50, 90}));
  EXPECT_EQ(PiePoint(centre, 40, 50), (plat::Point{90, 50}));
  const std::vector<plat::Point> slice = PieSlice(centre, 40, 0, 10, false);
  ASSERT_EQ(slice.size(), 6u);  // centre, start, 3 %, 6 %, 9 %, end
  EXPECT_EQ(slice[0], centre);
  EXPECT_EQ(slice[1], (plat::Point{10, 50}));
  EXPECT_EQ(slice[2], PiePoint(centre, 40, 3));
  EXPECT_EQ(slice[5], PiePoint(centre, 40, 10));
  EXPECT_EQ(PieSlice(centre, 40, 12.5, 14, false).size(), 3u);  // 15 % lies beyond the end
  const std::vector<plat::Point> whole = PieSlice(centre, 40, 0, 100, true);
  EXPECT_EQ(whole.back(), (plat::Point{10, 49}));  // a single value's end point is lifted
  EXPECT_EQ(whole.size(), 2u + 33u + 1u);
}

class ChartTest : public ViewCanvasTest {
 protected:
  TChart& chart(const std::u16string& properties) {
    View& view = make(u"{parent = TChart, " + properties + u"}", kCanvas);
    return dynamic_cast<TChart&>(view);
  }
};

TEST_F(ChartTest, PropertiesFillTheEngine) {
  TChart& empty = chart(u"");
  empty.refill();
  EXPECT_EQ(empty.inputs().valueCount, 0);
  EXPECT_EQ(empty.inputs().kind, ChartKind::Bars);
  paint(empty);
  EXPECT_TRUE(inkBounds(canvas).empty());

  struct Case {
    std::u16string kind;
    ChartKind expected;
  };
  for (const Case& c :
       {Case{u"\"pie\"", ChartKind::Pie}, Case{u"\"xyMarkedLines\"", ChartKind::XyMarkedLines},
        Case{u"\"Pie\"", ChartKind::Bars}, Case{u"5.9", ChartKind::XyLines}, Case{u"7", ChartKind::Bars},
        Case{u"-1", ChartKind::Bars}, Case{u"true", ChartKind::Bars}}) {
    TChart& view = chart(u"kind = " + c.kind);
    view.refill();
    EXPECT_EQ(view.inputs().kind, c.expected) << utf8(c.kind);
  }

  TChart& full = chart(
      u"title = 12, yTitle = null, legend = true, xLabels = 0, horizontalGrid = false, names = {\"a\", 2},"
      u"records = {{name = \"Q1\", values = {3, \"x\", 5}}, 7, {values = 1}, {name = \"Q4\", values = {1, "
      u"2}},"
      u"null, {values = {9}}}, function seriesCount() return 4.7 end");
  full.refill();
  const ChartInputs& in = full.inputs();
  EXPECT_EQ(in.title, u"12");
  EXPECT_TRUE(in.yTitle.empty());
  EXPECT_TRUE(in.legend);
  EXPECT_TRUE(in.xLabels);  // only bools count
  EXPECT_FALSE(in.horizontalGrid);
  ASSERT_EQ(in.records.size(), 4u);  // up to the first missing entry
  EXPECT_EQ(in.records[0].name, u"Q1");
  EXPECT_EQ(in.records[0].values, (std::vector<double>{3, 0, 5}));
  EXPECT_TRUE(in.records[1].values.empty());
  EXPECT_TRUE(in.records[2].values.empty());
  EXPECT_EQ(in.records[3].value(5), 0);
  EXPECT_EQ(in.valueCount, 3);  // the longest record
  EXPECT_EQ(in.seriesCount, 4);
  EXPECT_EQ(in.names, (std::vector<std::u16string>{u"a", u"2", u""}));

  for (const std::u16string counts :
       {u"valueCount = -3", u"function valueCount() var z = 0 return z / z end, seriesCount = -0.5"}) {
    TChart& counted = chart(u"records = {{values = {1}}}, " + counts);
    counted.refill();
    EXPECT_EQ(counted.inputs().valueCount, 0) << utf8(counts);
    EXPECT_EQ(counted.inputs().seriesCount, 0) << utf8(counts);
  }
}

// Without labels the layout has no text in it: the plot starts 9 pixels in and
// the zero line lies 13 above the bottom (106 in the 120-pixel canvas); values
// 3, 7 and 12 give 3 ticks of 5, 32 pixels apart, and a plot 98 pixels wide.
constexpr std::u16string_view kNoLabels = u"xLabels = false, yLabels = false, ";

TEST_F(ChartTest, BarsStandOnTheZeroLineBetweenGridAndAxes) {
  paint(chart(std::u16string(kNoLabels) + u"records = {{values = {3, 7, 12}}}"));
  // Slot 98, bars 32 wide from x = 11; heights 3 × 96 / 15, 7 × 96 / 15, 12 × 96 / 15.
  EXPECT_EQ(at(11, 95), kBlack);  // outline
  EXPECT_EQ(at(27, 95), kRed);
  EXPECT_EQ(at(27, 86), kBlack);
  EXPECT_EQ(at(27, 85), kWhite);
  EXPECT_EQ(at(59, 62), kLime);
  EXPECT_EQ(at(59, 60), kWhite);
  EXPECT_EQ(at(91, 30), kBlue);
  EXPECT_EQ(at(91, 28), kWhite);
  for (int y : {10, 42, 74}) EXPECT_EQ(at(10, y), kSilver) << y;  // horizontal grid lines
  EXPECT_EQ(at(10, 26), kWhite);
  EXPECT_EQ(at(107, 50), kSilver);  // the right edge
  EXPECT_EQ(at(108, 50), kWhite);
  EXPECT_EQ(at(9, 50), kBlack);     // the value axis
  EXPECT_EQ(at(60, 106), kBlack);   // the category axis
  EXPECT_EQ(at(108, 106), kWhite);  // the axis leaves out its end pixel, the grid's right edge reaches it
  EXPECT_EQ(at(107, 107), kWhite);
  EXPECT_EQ(inkBounds(canvas), (Rect{9, 10, 107, 106}));
}

TEST_F(ChartTest, LinesJoinMarkersAtTheSlotCentres) {
  paint(chart(std::u16string(kNoLabels) + u"kind = \"markedLines\", verticalGrid = true, records = {{values "
                                          u"= {3}}, {values = {7}}, {values = {12}}}"));
  // Slots of 98 / 3 pixels: points at x 25, 58, 90 and y 86, 61, 29.
  EXPECT_EQ(at(25, 86), kRed);
  EXPECT_EQ(at(58, 61), kRed);
  EXPECT_EQ(at(90, 29), kRed);
  EXPECT_EQ(at(25, 82), kWhite);  // beyond the marker's top
  bool joined = false;
  for (int y = 70; y <= 77; ++y) joined |= at(41, y) == kRed;
  EXPECT_TRUE(joined);
  for (int x : {41, 73, 107}) EXPECT_EQ(at(x, 20), kSilver) << x;  // vertical grid between the slots
  EXPECT_EQ(at(57, 20), kWhite);
}

TEST_F(ChartTest, XyMarkersAndPies) {
  paint(chart(std::u16string(kNoLabels) + u"kind = \"xyPoints\", horizontalGrid = false,"
                                          u"records = {{values = {0, 3}}, {values = {0, 12}}}"));
  // x: 0 … 3 in 3 ticks of 1 over 99 pixels (33 apart); y as above. The point (3, 12) at (108, 29), its
  // marker 2 pixels up and left, 4 down and right.
  EXPECT_EQ(at(109, 30), kRed);
  EXPECT_EQ(at(109, 26), kWhite);
  EXPECT_EQ(at(10, 106), kRed);

  paint(chart(u"kind = \"pie\", records = {{values = {1, 0, 1}}}"));
  // Plot 112 wide, one pie of diameter 101 centred: radius 45 around (54, 60).
  EXPECT_EQ(at(54, 85), kRed);  // the first half runs through the bottom
  EXPECT_EQ(at(54, 35), SeriesColor(2, 3));
  EXPECT_EQ(at(54, 3), kWhite);
  paint(chart(u"kind = 3, records = {{values = {0, 4}}, {values = {0, 0}}}"));
  EXPECT_EQ(at(54, 85), SeriesColor(1, 2));  // one value fills the whole circle
  EXPECT_EQ(at(54, 35), SeriesColor(1, 2));
}

}  // namespace
}  // namespace orv::views::test
