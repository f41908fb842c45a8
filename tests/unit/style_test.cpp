// Style values and the records built from a view's style table.
#include "views/style.h"

#include <gtest/gtest.h>

#include "runtime/script_runner.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/form_window.h"
#include "views/view.h"

namespace orv::views {
namespace {

using plat::Color;
using plat::Rect;

// A form that has measured a 192-dpi screen, without a window.
class HighDpiForm : public FormWindow {
 public:
  // Both resolutions are twice the 96 dpi that a view without a form measures, so a length given
  // as a plain number doubles: 50 becomes 100 pixels.
  explicit HighDpiForm(rt::Interpreter& interpreter) : FormWindow(interpreter) { dpiX_ = dpiY_ = 192; }
};

class StyleTest : public testing::Test {
 protected:
  // Nothing is collected: the views made here are held by the test alone.
  StyleTest() {
    interpreter.gcEnabled = false;
    // The scripts run by evaluate() assign to these two globals, and probe carries the result back
    // to C++.
    rt::CompileAndRun(interpreter, u"var probe\nvar shared\n");
  }

  // The value of a script expression; `setup` runs first and may fill the global `shared`.
  rt::Value evaluate(const std::u16string& expression, const std::u16string& setup = u"") {
    // The setup stands on its own line before the assignment, so it may hold several statements
    // and fill shared in time for the expression to read it.
    rt::CompileAndRun(interpreter, setup + u"\nprobe = " + expression + u"\n");
    if (!interpreter.errorRecord.ok()) {
      const std::u16string& message = rt::FormatError(interpreter.errorRecord, interpreter);
      // A script error fails the test without ending it. Both texts are narrowed one UTF-16 unit
      // at a time, which keeps ASCII readable.
      ADD_FAILURE() << std::string(expression.begin(), expression.end()) << ": "
                    << std::string(message.begin(), message.end());
      // The record is cleared only after the message was built from it. The same interpreter
      // serves the later calls of the test, whose ok() check would otherwise meet this error
      // again.
      interpreter.errorRecord.clear();
    }
    return rt::TableGet(interpreter.globals, rt::makeStr(rt::InternUtf8(interpreter, "probe")));
  }

  // A plain view attached to the table the expression gives, with no parent; without a form it measures 96 dpi.
  View& view(const std::u16string& table, const std::u16string& setup = u"", FormWindow* form = nullptr) {
    const rt::Value value = evaluate(table, setup);
    EXPECT_TRUE(value.isTable());
    View* made = interpreter.collector.MakeNative<View>(interpreter);
    made->attach(nullptr, form, value.table);
    return *made;
  }

  // Wraps the style as the only member of the view's table: {fill = "red"} is evaluated as {style
  // = {fill = "red"}}.
  View& styled(const std::u16string& style) { return view(u"{style = " + style + u"}"); }

  rt::Value text(std::u16string_view value) { return rt::makeStr(rt::Intern(interpreter, value)); }

  rt::Interpreter interpreter;
};

TEST_F(StyleTest, ColoursAreTheSixteenNamesCaseSensitivelyOrListsOfLowBytes) {
  EXPECT_EQ(ParseColor(text(u"red")), (Color{255, 0, 0}));
  EXPECT_EQ(ParseColor(text(u"teal")), (Color{0, 128, 128}));
  EXPECT_EQ(ParseColor(text(u"silver")), (Color{192, 192, 192}));
  EXPECT_EQ(ParseColor(text(u"fuchsia")), (Color{255, 0, 255}));
  // Neither case nor spaces are forgiven, and a name outside the sixteen gives no colour rather
  // than black.
  for (std::u16string_view notAColour : {u"Red", u"RED", u"orange", u"", u" red"}) {
    EXPECT_FALSE(ParseColor(text(notAColour))) << std::string(notAColour.begin(), notAColour.end());
  }
  EXPECT_FALSE(ParseColor(rt::makeNum(255)));
  EXPECT_FALSE(ParseColor(rt::makeBool(true)));
  EXPECT_FALSE(ParseColor(rt::makeNull()));

  // Any table counts as a colour. Channels are read from indices 0, 1 and 2, and one that is
  // missing or not a number becomes 0, so {} is black and a lone shared[2] sets blue only.
  EXPECT_EQ(ParseColor(evaluate(u"{255, 0, 0}")), (Color{255, 0, 0}));
  EXPECT_EQ(ParseColor(evaluate(u"{10}")), (Color{10, 0, 0}));
  EXPECT_EQ(ParseColor(evaluate(u"{}")), (Color{0, 0, 0}));
  EXPECT_EQ(ParseColor(evaluate(u"{\"a\", 5, true}")), (Color{0, 5, 0}));
  EXPECT_EQ(ParseColor(evaluate(u"shared", u"shared = {}\nshared[2] = 200")), (Color{0, 0, 200}));
  // Each number is truncated and then cut to its low byte: 263 - 256 = 7, -1 wraps to 255, and
  // 255.9 becomes 255.
  EXPECT_EQ(ParseColor(evaluate(u"{263, -1, 255.9}")), (Color{7, 255, 255}));
}

TEST_F(StyleTest, PixelTextsAreThreeToNineteenCharactersEndingInPxWithANonZeroCount) {
  struct Case {
    std::u16string_view text;
    std::optional<int> pixels;
  };
  // A leading space or sign is accepted and reading stops at the first character that is no digit,
  // so "12.5px" gives 12 and "1e3px" gives 1. A count of zero is no length, which puts "0px"
  // beside "apx". The two long rows differ by one zero and lie on either side of the length limit.
  const Case cases[] = {
      {u"12px", 12},  {u" 12px", 12}, {u"-3px", -3},   {u"+5px", 5},   {u"1px", 1},       {u"12.5px", 12},
      {u"7 px", 7},   {u"1e3px", 1},  {u"0px", {}},    {u"-0px", {}},  {u"px", {}},       {u"apx", {}},
      {u"12PX", {}},  {u"12p", {}},   {u"12", {}},     {u"x12px", {}}, {u"00000000000000012px", 12},
      {u"000000000000000012px", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePixels(c.text), c.pixels) << std::string(c.text.begin(), c.text.end());
}

TEST_F(StyleTest, WeightsAreAStarOrOneDigitFromOneToNineAndAStar) {
  struct Case {
    std::u16string_view text;
    std::optional<int> weight;
  };
  // A bare star weighs the same as "1*". "10*" fails because there is room for one digit only, and
  // "3" because the star is missing.
  const Case cases[] = {
      {u"*", 1}, {u"1*", 1}, {u"3*", 3}, {u"9*", 9}, {u"0*", {}}, {u"10*", {}}, {u"3", {}}, {u"**", {}}, {u"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWeight(c.text), c.weight) << std::string(c.text.begin(), c.text.end());
}

TEST_F(StyleTest, CursorNamesIgnoreCase) {
  EXPECT_EQ(ParseCursor(u"wait"), plat::Cursor::Wait);
  EXPECT_EQ(ParseCursor(u"WAIT"), plat::Cursor::Wait);
  EXPECT_EQ(ParseCursor(u"SizeNeSw"), plat::Cursor::SizeNesw);
  EXPECT_EQ(ParseCursor(u"ibeam"), plat::Cursor::IBeam);
  EXPECT_FALSE(ParseCursor(u"busy"));
  // A name has to match in full; the start of "wait" is not enough.
  EXPECT_FALSE(ParseCursor(u"wai"));
  EXPECT_FALSE(ParseCursor(u""));
}

TEST_F(StyleTest, AlignRectLeavesOnePixelFreeAtTheFarEdge) {
  const Rect area{0, 0, 99, 49};
  // Rect edges are inclusive, so a box flush with the right edge would cover 90 to 99. It starts
  // at 99 - 10 = 89 instead and ends at 98; likewise the bottom case starts at 49 - 5 = 44.
  EXPECT_EQ(AlignRect(area, HAlign::Right, VAlign::Top, 10, 5), (Rect{89, 0, 98, 4}));
  EXPECT_EQ(AlignRect(area, HAlign::Left, VAlign::Bottom, 10, 5), (Rect{0, 44, 9, 48}));
  // Centring, unlike right and bottom, counts with the full inclusive size: (100 - 10) / 2 = 45
  // and (50 - 5) / 2 = 22, rounded down.
  EXPECT_EQ(AlignRect(area, HAlign::Center, VAlign::Center, 10, 5), (Rect{45, 22, 54, 26}));
  EXPECT_EQ(AlignRect(Rect{10, 20, 20, 30}, HAlign::Center, VAlign::Center, 4, 3), (Rect{13, 24, 16, 26}));
  // A box wider than the area: centring moves it left of the area, truncating toward zero.
  EXPECT_EQ(AlignRect(Rect{0, 0, 9, 9}, HAlign::Center, VAlign::Top, 13, 1), (Rect{-1, 0, 11, 0}));
}

TEST_F(StyleTest, AFillWithoutStrokeGivesAnOutlineOffInTheFillColour) {
  View& filled = styled(u"{fill = {255, 0, 0}}");
  EXPECT_TRUE(HasFill(filled));
  EXPECT_EQ(FillColor(filled), (Color{255, 0, 0}));
  const PenSpec pen = PenOf(filled);
  // The pen is off, yet its other members are still filled in: the colour comes from the fill,
  // with width 1 and a solid pattern as defaults.
  EXPECT_FALSE(pen.set);
  EXPECT_EQ(pen.color, (Color{255, 0, 0}));
  EXPECT_EQ(pen.width, 1);
  EXPECT_EQ(pen.pattern, plat::PenPattern::Solid);
}

TEST_F(StyleTest, AStrokeSwitchesTheOutlineOnAndNamesItsColourOnlyWhenItIsOne) {
  const PenSpec named = PenOf(styled(u"{stroke = \"blue\"}"));
  EXPECT_TRUE(named.set);
  EXPECT_EQ(named.color, (Color{0, 0, 255}));
  EXPECT_FALSE(HasFill(styled(u"{stroke = \"blue\"}")));

  // A stroke that is no colour still turns the outline on; the pen then keeps the colour it took
  // from the fill.
  const PenSpec unnamed = PenOf(styled(u"{fill = \"red\", stroke = \"nothing\"}"));
  EXPECT_TRUE(unnamed.set);
  EXPECT_EQ(unnamed.color, (Color{255, 0, 0}));

  // The outline is switched on here without any stroke member. The thickness 3.7 is truncated to
  // 3, and with neither stroke nor fill to name a colour the pen is black.
  const PenSpec dashed = PenOf(styled(u"{strokeStyle = \"dash\", strokeThickness = 3.7}"));
  EXPECT_TRUE(dashed.set);
  EXPECT_EQ(dashed.pattern, plat::PenPattern::Dash);
  EXPECT_EQ(dashed.width, 3);
  EXPECT_EQ(dashed.color, plat::kBlack);

  EXPECT_TRUE(PenOf(styled(u"{strokeStyle = \"solid\"}")).set);
  // An unknown pattern name and a thickness given as text are both ignored, so nothing switches
  // the outline on.
  EXPECT_FALSE(PenOf(styled(u"{strokeStyle = \"dotted\", strokeThickness = \"3\"}")).set);
}

TEST_F(StyleTest, AFillThatIsNoColourStillFillsInBlack) {
  // HasFill asks whether the member is there, not whether it names a colour. "Red" fails the
  // case-sensitive lookup, so the fill falls back to black.
  View& view = styled(u"{fill = \"Red\"}");
  EXPECT_TRUE(HasFill(view));
  EXPECT_EQ(FillColor(view), plat::kBlack);
  // The color member concerns the text alone and does not make the view filled.
  EXPECT_FALSE(HasFill(styled(u"{color = \"red\"}")));
  EXPECT_EQ(TextColor(styled(u"{color = \"red\"}")), (Color{255, 0, 0}));
  EXPECT_EQ(TextColor(styled(u"{color = \"Red\"}")), plat::kBlack);
}

TEST_F(StyleTest, GradientsDefaultToHorizontalBlackToBlue) {
  // An empty table is enough to make a gradient. The plain fill beside it does not leak into the
  // start colour, which stays black.
  const GradientSpec empty = GradientOf(styled(u"{gradientFill = {}, fill = \"red\"}"));
  EXPECT_TRUE(empty.present);
  EXPECT_TRUE(empty.horizontal);
  EXPECT_EQ(empty.start, plat::kBlack);
  EXPECT_EQ(empty.end, (Color{0, 0, 255}));

  const GradientSpec given = GradientOf(
      styled(u"{gradientFill = {startColor = \"white\", endColor = {1, 2, 3}, direction = \"vertical\"}}"));
  EXPECT_FALSE(given.horizontal);
  EXPECT_EQ(given.start, plat::kWhite);
  EXPECT_EQ(given.end, (Color{1, 2, 3}));

  // The direction is compared case-sensitively, and an unknown one leaves the gradient horizontal.
  EXPECT_TRUE(GradientOf(styled(u"{gradientFill = {direction = \"Vertical\"}}")).horizontal);
  // Only a table makes a gradient; a string in its place is ignored, even one that would be a
  // valid direction.
  EXPECT_FALSE(GradientOf(styled(u"{gradientFill = \"vertical\"}")).present);
  EXPECT_TRUE(HasFill(styled(u"{gradientFill = {}}")));
}

TEST_F(StyleTest, FontsTakeValidMembersAndKeepTheirDefaultsOtherwise) {
  const plat::Font plain = FontOf(view(u"{}"));
  EXPECT_EQ(plain.family, "Arial");
  // Height 0 stands for no chosen size, and cellHeight() then answers 15.
  EXPECT_EQ(plain.height, 0);
  EXPECT_EQ(plain.cellHeight(), 15);
  EXPECT_EQ(plain.weight, 400);
  EXPECT_FALSE(plain.italic || plain.underline);

  EXPECT_EQ(FontOf(styled(u"{fontSize = 200}")).height, 0);  // more than 100 pixels at 96 dpi
  // The limit of 100 pixels binds plain numbers only; a size given as pixel text may exceed it.
  EXPECT_EQ(FontOf(styled(u"{fontSize = \"200px\"}")).height, 200);
  // The fraction is dropped before the limit is applied, so 100.9 passes as 100. By the same
  // truncation 0.5 becomes 0, the default height.
  EXPECT_EQ(FontOf(styled(u"{fontSize = 100.9}")).height, 100);
  EXPECT_EQ(FontOf(styled(u"{fontSize = 0.5}")).height, 0);
  EXPECT_EQ(FontOf(styled(u"{fontSize = \"0px\"}")).height, 0);

  struct WeightCase {
    const char16_t* member;
    int weight;
  };
  // Names are case-sensitive, and "bold" is 600 here while "bolder" is 700. Numbers count from 100
  // to 900 with the fraction dropped; outside that range the weight stays 400, as for 950 and 99.
  const WeightCase weights[] = {
      {u"\"normal\"", 400}, {u"\"bold\"", 600}, {u"\"bolder\"", 700}, {u"\"lighter\"", 300}, {u"\"Bold\"", 400},
      {u"100", 100},        {u"900", 900},      {u"950", 400},        {u"99", 400},          {u"550.5", 550},
  };
  for (const WeightCase& c : weights) {
    EXPECT_EQ(FontOf(styled(u"{fontWeight = " + std::u16string(c.member) + u"}")).weight, c.weight);
  }

  const plat::Font italic = FontOf(styled(u"{fontStyle = \"italic\", fontFamily = \"Tahoma\"}"));
  EXPECT_TRUE(italic.italic);
  EXPECT_FALSE(italic.underline);
  EXPECT_EQ(italic.family, "Tahoma");
  EXPECT_TRUE(FontOf(styled(u"{fontStyle = \"underline\"}")).underline);
  EXPECT_EQ(FontOf(styled(u"{fontFamily = 12}")).family, "Arial");
}

TEST_F(StyleTest, SideMarginsOverrideTheCommonOneAndZeroPixelsIsNoLength) {
  // The common margin of 4 reaches only the sides without a member of their own, top and right.
  // The bottom 2.5 is truncated to 2.
  View& mixed = view(u"{style = {margin = 4, marginLeft = \"1px\", marginBottom = 2.5}}");
  const Margins margins = MarginsOf(mixed);
  EXPECT_EQ(margins.left, 1);
  EXPECT_EQ(margins.top, 4);
  EXPECT_EQ(margins.right, 4);
  EXPECT_EQ(margins.bottom, 2);
  mixed.setRect({10, 20, 109, 69});
  // The margins move each inclusive edge inwards: 10 + 1, 20 + 4, 109 - 4 and 69 - 2.
  EXPECT_EQ(mixed.contentRect(), (Rect{11, 24, 105, 67}));

  const Margins zero = MarginsOf(styled(u"{margin = \"0px\", marginTop = true}"));
  EXPECT_EQ(zero.left + zero.top + zero.right + zero.bottom, 0);
  // A negative pixel length is valid and replaces the common margin on its side.
  const Margins pixels = MarginsOf(styled(u"{margin = \"3px\", marginRight = \"-2px\"}"));
  EXPECT_EQ(pixels.left, 3);
  EXPECT_EQ(pixels.top, 3);
  EXPECT_EQ(pixels.bottom, 3);
  EXPECT_EQ(pixels.right, -2);
}

TEST_F(StyleTest, LengthsInDipsFollowTheFormsResolution) {
  HighDpiForm* form = interpreter.collector.MakeNative<HighDpiForm>(interpreter);
  // The number is truncated before it is scaled: 4.9 becomes 4 and then 8, where scaling first
  // would give 9. Pixel text is not scaled, so the top stays 3. The font size reaches exactly 100
  // pixels, the largest allowed.
  View& margins = view(u"{style = {margin = 4.9, marginTop = \"3px\", fontSize = 50}}", u"", form);
  const Margins sides = MarginsOf(margins);
  EXPECT_EQ(sides.left, 8);
  EXPECT_EQ(sides.right, 8);
  EXPECT_EQ(sides.bottom, 8);
  EXPECT_EQ(sides.top, 3);
  EXPECT_EQ(FontOf(margins).height, 100);
  EXPECT_EQ(FontOf(view(u"{style = {fontSize = 51}}", u"", form)).height, 0);  // 102 pixels: too large
  EXPECT_EQ(FontOf(styled(u"{fontSize = 51}")).height, 51);
}

TEST_F(StyleTest, AlignmentDefaultsToLeftAndVerticallyCentred) {
  View& bare = view(u"{}");
  EXPECT_EQ(HAlignOf(bare), HAlign::Left);
  EXPECT_EQ(VAlignOf(bare), VAlign::Center);
  // A view with an empty style and one with no style at all must give the same defaults.
  View& empty = styled(u"{}");
  EXPECT_EQ(HAlignOf(empty), HAlign::Left);
  EXPECT_EQ(VAlignOf(empty), VAlign::Center);
  View& set = styled(u"{align = \"right\", valign = \"bottom\"}");
  EXPECT_EQ(HAlignOf(set), HAlign::Right);
  EXPECT_EQ(VAlignOf(set), VAlign::Bottom);
  View& other = styled(u"{align = \"center\", valign = \"top\"}");
  EXPECT_EQ(HAlignOf(other), HAlign::Center);
  EXPECT_EQ(VAlignOf(other), VAlign::Top);
  // "Right" fails on its case and "middle" is no known name, so each falls back to its own
  // default.
  View& unknown = styled(u"{align = \"Right\", valign = \"middle\"}");
  EXPECT_EQ(HAlignOf(unknown), HAlign::Left);
  EXPECT_EQ(VAlignOf(unknown), VAlign::Center);
}

TEST_F(StyleTest, TheStyleIsAPropertyFoundThroughTheParentChainOrComputed) {
  // The view's own table has no style, so the lookup goes on to its parent and finds the one in
  // shared.
  View& inherited = view(u"{parent = shared}", u"shared = {style = {fill = \"lime\"}}");
  EXPECT_EQ(FillColor(inherited), (Color{0, 255, 0}));
  // A function under the name style is called, and the table it returns serves as the style.
  View& computed = view(u"{function style()\n return {fill = \"navy\"}\n end}");
  EXPECT_EQ(FillColor(computed), (Color{0, 0, 128}));
  // Members of the style are read from the style table itself, not its parents.
  View& chained = view(u"{style = {parent = {fill = \"red\"}}}");
  EXPECT_FALSE(HasFill(chained));
  // A style that is not a table counts as no style.
  EXPECT_EQ(StyleOf(view(u"{style = \"red\"}")), nullptr);
}

}  // namespace
}  // namespace orv::views
