// Shape and text views painted into a bitmap without a window, checked pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/view_canvas.h"

namespace orv::views::test {
namespace {

// Builds shape and text views from script tables, paints them into a bitmap and compares pixels,
// or the bounds of everything not white, with worked-out positions. Rectangles include their right
// and bottom edges, so {10, 10, 29, 29} is 20 pixels wide. The text tests cannot know the glyph
// shapes, so they measure the text with the same font size or compare two paintings with each
// other.
class ShapesTest : public ViewCanvasTest {};

struct PixelCheck {
  int x, y;
  Color color;
};

TEST_F(ShapesTest, RectanglesDrawTheirBackgroundWithABorderInTheFillColour) {
  struct Case {
    std::u16string_view style;
    std::vector<PixelCheck> pixels;
  };
  // A fill without a stroke, or with an unknown stroke colour, gives a border in the fill colour.
  // The gradient runs from left to right, as the left column is red down to its last row. A margin
  // of 5px shrinks 10 to 29 down to 15 to 24.
  const Case cases[] = {
      {u"{fill = {255, 0, 0}}",
       {{10, 10, kRed}, {29, 29, kRed}, {20, 20, kRed}, {30, 30, kWhite}, {9, 10, kWhite}}},
      {u"{fill = \"red\", stroke = \"blue\"}",
       {{10, 10, kBlue}, {29, 20, kBlue}, {11, 11, kRed}, {30, 20, kWhite}}},
      {u"{fill = \"red\", stroke = \"nocolour\"}", {{10, 10, kRed}, {20, 29, kRed}, {20, 20, kRed}}},
      {u"{stroke = \"blue\"}",
       {{10, 10, kBlue}, {29, 29, kBlue}, {10, 29, kBlue}, {20, 20, kWhite}, {30, 29, kWhite}}},
      {u"{gradientFill = {startColor = \"red\", endColor = \"lime\"}}",
       {{10, 10, kRed}, {10, 29, kRed}, {29, 10, kLime}, {30, 10, kWhite}}},
      {u"{fill = \"red\", margin = \"5px\"}",
       {{14, 14, kWhite}, {15, 15, kRed}, {24, 24, kRed}, {25, 25, kWhite}}},
      {u"{}", {{10, 10, kWhite}, {20, 20, kWhite}}},
  };
  for (const Case& c : cases) {
    // The last case expects white where earlier ones painted, so it relies on each painting
    // starting from a white canvas.
    paint(make(u"{parent = TRectangle, style = " + std::u16string(c.style) + u"}", {10, 10, 29, 29}));
    for (const PixelCheck& p : c.pixels) {
      EXPECT_EQ(at(p.x, p.y), p.color) << utf8(c.style) << " at " << p.x << ", " << p.y;
    }
  }
}

TEST_F(ShapesTest, LinesRunFromTheContentCornerAndLeaveOutTheirEndPixel) {
  struct Case {
    std::u16string_view table;
    Rect ink;
    Color color;
  };
  // Ink is one pixel shorter than the line because the end pixel is left out. In the second case
  // the content starts at 10 + 2 = 12, so the line runs from 12 + 45 = 57 to 12 + 10 = 22, and 23
  // is the last pixel drawn. In the third the content is 32 wide and starts at 14; less 8 for the
  // margins that leaves 24, so the ink ends at 37.
  const Case cases[] = {
      // Along the top edge across the whole width.
      {u"{}", {10, 20, 49, 20}, kBlack},
      // x1 50, x2 10, margins 2 and 3: the larger end is pulled in by 5, so from R.left + 45 to R.left + 10.
      {u"{x1 = 50, x2 = 10, style = {marginLeft = \"2px\", marginRight = \"3px\"}}",
       {23, 20, 57, 20},
       kBlack},
      // Margins on every side: the width end is pulled in, the line stays on the content's top edge.
      {u"{style = {margin = \"4px\", stroke = \"blue\"}}", {14, 24, 37, 24}, kBlue},
      {u"{x1 = 5, y1 = 2, x2 = 5, y2 = 8, style = {fill = \"green\"}}", {15, 22, 15, 27}, kGreen},
      {u"{x1 = \"5\", y1 = true, x2 = 20.9}", {10, 20, 29, 20}, kBlack},  // non-numbers read as the defaults
  };
  for (const Case& c : cases) {
    std::u16string table(c.table);
    // Inserting after the opening brace turns "{}" into "{parent = TLine, }", so the script must
    // accept a trailing comma.
    table.insert(1, u"parent = TLine, ");
    paint(make(table, {10, 20, 49, 39}));
    EXPECT_EQ(inkBounds(canvas), c.ink) << utf8(c.table);
    EXPECT_EQ(at(c.ink.left, c.ink.top), c.color) << utf8(c.table);
    EXPECT_EQ(at(c.ink.right, c.ink.bottom), c.color) << utf8(c.table);
  }
}

TEST_F(ShapesTest, EllipsesStayInsideTheirBoxLessOnePixelAtRightAndBottom) {
  paint(make(u"{parent = TEllipse, style = {fill = \"red\"}}", {10, 10, 49, 29}));
  EXPECT_EQ(at(30, 20), kRed);
  EXPECT_EQ(at(10, 10), kWhite);
  EXPECT_EQ(at(48, 28), kWhite);
  // The ink reaches 48 and 28 although the box ends at 49 and 29. The corners checked above are
  // white, so it is a curve and not a filled box.
  EXPECT_EQ(inkBounds(canvas), (Rect{10, 10, 48, 28}));

  paint(make(u"{parent = TEllipse, style = {stroke = \"blue\", margin = \"2px\"}}", {10, 10, 49, 29}));
  EXPECT_EQ(at(30, 20), kBlack);  // no fill colour: a black brush
  EXPECT_EQ(at(30, 12), kBlue);
  // The margin of 2 moves the box to 12 to 47 and 12 to 27, and the right and bottom edges again
  // lose one pixel.
  EXPECT_EQ(inkBounds(canvas), (Rect{12, 12, 46, 26}));
}

// Text: pixel sizes keep the glyphs the same from case to case, so only their placement differs.
plat::Size measured(std::u16string_view text, int height = 0) {
  // Measuring only needs a device context, so a bitmap of one pixel is enough.
  plat::Bitmap scratch(1, 1);
  plat::DeviceContext dc(scratch);
  plat::Font font;
  font.height = height;
  dc.setFont(font);
  return dc.measureText(text);
}

bool rowsHaveInk(const plat::Bitmap& bitmap, int top, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (bitmap.pixel(x, y) != kWhite) return true;
    }
  }
  return false;
}

TEST_F(ShapesTest, SingleLineTextIsPlacedByAlignmentInTheContentRectangle) {
  const plat::Size size = measured(u"Hi", 12);
  paint(make(u"{parent = TText, text = \"Hi\", style = {fontSize = \"12px\", valign = \"top\"}}",
             {0, 0, 99, 39}));
  // The ink of top-left text serves as the reference. Later cases compare against it shifted, so
  // the blank space around the glyphs cancels out.
  const Rect origin = inkBounds(canvas);
  ASSERT_FALSE(origin.empty());

  struct Case {
    std::u16string_view alignment;
    int dx, dy;
  };
  // The free space is taken from 39 and 99, the edge differences, not from the sizes 40 and 100.
  // Centring rounds halves up: a text height of 14 leaves 25, and (25 + 1) / 2 puts it at 13.
  const Case cases[] = {
      {u"valign = \"top\"", 0, 0},
      {u"", 0, (39 - size.height + 1) / 2},  // centred by default
      {u"valign = \"bottom\"", 0, 39 - size.height},
      {u"valign = \"top\", align = \"center\"", (99 - size.width + 1) / 2, 0},
      {u"valign = \"top\", align = \"right\"", 99 - size.width, 0},
  };
  for (const Case& c : cases) {
    paint(make(u"{parent = TText, text = \"Hi\", style = {fontSize = \"12px\", " +
                   std::u16string(c.alignment) + u"}}",
               {0, 0, 99, 39}));
    EXPECT_EQ(inkBounds(canvas), origin.offset(c.dx, c.dy)) << utf8(c.alignment);
  }
}

TEST_F(ShapesTest, TextWithoutAFontSizeTakesItsHeightFromTheViewUpTo48) {
  // It needs the canvas's dimensions, because the swap below makes it the canvas for the next
  // painting.
  plat::Bitmap sized(kCanvas.width(), kCanvas.height());
  struct Case {
    int bottom;
    std::u16string_view size;
  };
  // The view ending at 20 must look the same as with 17px, and the one ending at 100 is held at
  // 48px.
  for (const Case& c : {Case{20, u"17px"}, Case{100, u"48px"}}) {
    paint(make(u"{parent = TText, text = \"Hg\", style = {valign = \"top\", fontSize = \"" +
                   std::u16string(c.size) + u"\"}}",
               {0, 0, 119, c.bottom}));
    std::swap(sized, canvas);
    paint(make(u"{parent = TText, text = \"Hg\", style = {valign = \"top\"}}", {0, 0, 119, c.bottom}));
    EXPECT_TRUE(samePixels(canvas, sized)) << utf8(c.size);
  }
}

TEST_F(ShapesTest, AnEmptyTextDrawsNothingButMeasuresAsTheWordText) {
  View& view =
      make(u"{parent = TText, text = \"\", style = {fill = \"red\", margin = \"3px\"}}", {0, 0, 99, 39});
  paint(view);
  EXPECT_EQ(at(50, 20), kRed);
  EXPECT_EQ(at(4, 4), kRed);  // the background only
  const plat::Size word = measured(u"Text");
  // The width gets 4 extra pixels besides the two margins of 3, while the height gets only the
  // margins.
  EXPECT_EQ(view.naturalWidth(), word.width + 4 + 6);
  EXPECT_EQ(view.naturalHeight(), word.height + 6);

  View& absent = make(u"{parent = TText}", {0, 0, 99, 39});
  paint(absent);
  EXPECT_TRUE(inkBounds(canvas).empty());
  // A view with no text at all measures as "Text" too, here without margins.
  EXPECT_EQ(absent.naturalWidth(), word.width + 4);
}

TEST_F(ShapesTest, MultiLineTextDrawsOneLineHeightPerWrappedLine) {
  const int h = measured(u"A", 12).height;
  const std::u16string style = u"style = {fontSize = \"12px\", valign = \"top\"}";

  View& three = make(u"{parent = TText, multiLine = true, " + style + u"}", {0, 0, 99, 99});
  setText(three, u"a\n\nb");
  paint(three);
  EXPECT_TRUE(rowsHaveInk(canvas, 0, h - 1));
  // The empty line between the two newlines takes a full line height without ink, so "b" starts at
  // 2 * h.
  EXPECT_FALSE(rowsHaveInk(canvas, h, 2 * h - 1));
  EXPECT_TRUE(rowsHaveInk(canvas, 2 * h, 3 * h - 1));
  EXPECT_FALSE(rowsHaveInk(canvas, 3 * h, 99));
  EXPECT_EQ(three.naturalHeight(), 3 * h);
  // With several lines the natural width leaves the text out, and only the 4 extra pixels remain.
  EXPECT_EQ(three.naturalWidth(), 4);

  View& one = make(u"{parent = TText, multiLine = true, " + style + u"}", {0, 0, 99, 99});
  setText(one, u"ab\n");
  paint(one);
  EXPECT_TRUE(rowsHaveInk(canvas, 0, h - 1));
  EXPECT_FALSE(rowsHaveInk(canvas, h, 99));

  // The automatic height wraps at the content width.
  View& wrapped =
      make(u"{parent = TText, multiLine = true, text = \"wide words\", " + style + u"}", {0, 0, 99, 99});
  EXPECT_EQ(wrapped.naturalHeight(), h);
  // The view is now three pixels wider than "wide", so that word fits but "words" must wrap to a
  // second line.
  wrapped.setRect({0, 0, measured(u"wide", 12).width + 2, 99});
  EXPECT_EQ(wrapped.naturalHeight(), 2 * h);
}

}  // namespace
}  // namespace orv::views::test
