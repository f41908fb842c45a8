// Drawing rules at the pixel level: line ends, inclusive fills, outlines, ellipses, gradients, clipping,
// text, copies.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/device_context.h"

namespace orv::plat {
namespace {

// Draws small shapes and text on bitmaps in memory and reads the pixels back, so that an edge off
// by one shows. A typical test makes a white Bitmap and a DeviceContext on it, sets pen, brush,
// font or clip, draws, and checks through pixel, countPixels or inkBounds. A Rect includes its
// right and bottom edges, while the numbers given to rectangle, ellipse and gradient leave them
// out. Settings stay in the context, so later steps of a test inherit them.
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 128, 0};

// Only exact matches count, so the blended pixels at a smoothed edge are left out.
int countPixels(const Bitmap& bitmap, Color color) {
  int count = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) count += bitmap.pixel(x, y) == color;
  }
  return count;
}

// The smallest inclusive rectangle holding every pixel that is not white (empty when none).
Rect inkBounds(const Bitmap& bitmap) {
  // The start is inside out, so the first ink pixel sets all four sides. Without ink, left stays
  // greater than right, which makes the rectangle empty.
  Rect ink{bitmap.width(), bitmap.height(), -1, -1};
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (bitmap.pixel(x, y) == kWhite) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
    }
  }
  return ink;
}

TEST(BitmapTest, StartsOpaqueWhiteAndReadsBlackOutside) {
  Bitmap bitmap(3, 2);
  EXPECT_EQ(bitmap.size(), (Size{3, 2}));
  EXPECT_EQ(countPixels(bitmap, kWhite), 6);
  EXPECT_EQ(bitmap.alpha(2, 1), 255);
  // Outside pixels read as black, like ink; only their alpha of 0 tells them apart.
  EXPECT_EQ(bitmap.pixel(3, 0), kBlack);
  EXPECT_EQ(bitmap.alpha(-1, 0), 0);
}

TEST(DeviceContextTest, LinesLeaveOutTheirEndPixel) {
  struct Case {
    Point from, to;
    std::vector<Point> set;
  };
  // In the fourth case the line goes six columns left and three rows down. At column 5 the exact
  // row is 1.5 and becomes 2, at column 3 it is 2.5 and becomes 3: a half goes towards the end.
  // The last case has equal ends and draws nothing.
  const Case cases[] = {
      {{0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {{3, 9}, {3, 6}, {{3, 9}, {3, 8}, {3, 7}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{6, 1}, {0, 4}, {{6, 1}, {5, 2}, {4, 2}, {3, 3}, {2, 3}, {1, 4}}},
      {{2, 2}, {2, 2}, {}},
  };
  for (const Case& c : cases) {
    Bitmap bitmap(10, 10);
    DeviceContext dc(bitmap);
    dc.setPen(Pen{kBlack});
    dc.line(c.from, c.to);
    SCOPED_TRACE(testing::Message() << "line to " << c.to.x << "," << c.to.y);
    for (Point p : c.set) EXPECT_EQ(bitmap.pixel(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(bitmap.pixel(c.to.x, c.to.y), kWhite);
    // With the listed pixels found black above, an equal count proves that no other pixel was
    // drawn.
    EXPECT_EQ(countPixels(bitmap, kBlack), static_cast<int>(c.set.size()));
  }
}

TEST(DeviceContextTest, ALineFarBeyondTheBitmapDrawsOnlyItsVisiblePart) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  dc.setPen(Pen{kBlack});
  dc.line({0, 5}, {100000000, 5});  // stops walking once it leaves the bitmap
  EXPECT_EQ(countPixels(bitmap, kBlack), 10);
  EXPECT_EQ(bitmap.pixel(9, 5), kBlack);
}

TEST(DeviceContextTest, WideAndDashedLines) {
  Bitmap bitmap(20, 12);
  DeviceContext dc(bitmap);
  dc.setPen(Pen{kBlack, 3});
  dc.line({2, 5}, {8, 5});  // rows 4–6, columns 2–7
  EXPECT_EQ(countPixels(bitmap, kBlack), 18);
  EXPECT_EQ(inkBounds(bitmap), (Rect{2, 4, 7, 6}));

  // Row 10 is clear of the wide line's rows, so neither count disturbs the other.
  dc.setPen(Pen{kRed, 1, PenPattern::Dash});
  dc.line({0, 10}, {20, 10});
  const int dashed = countPixels(bitmap, kRed);
  // Limits instead of an exact number leave the lengths of dashes and gaps open, but require both
  // to be there.
  EXPECT_GT(dashed, 8);
  EXPECT_LT(dashed, 20);
  EXPECT_EQ(bitmap.pixel(0, 10), kRed);

  dc.setPen(std::nullopt);
  dc.line({0, 0}, {20, 0});
  // Without a pen nothing is added: 240 pixels less the 18 of the wide line and the dashes are
  // still white.
  EXPECT_EQ(countPixels(bitmap, kWhite), 20 * 12 - 18 - dashed);
}

TEST(DeviceContextTest, FillRectIsInclusive) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  dc.fillRect({2, 3, 6, 8}, kRed);
  EXPECT_EQ(countPixels(bitmap, kRed), 5 * 6);
  EXPECT_EQ(inkBounds(bitmap), (Rect{2, 3, 6, 8}));
  // Left is greater than right. Swapping the sides would paint four pixels, so this shows that
  // they are taken as given.
  dc.fillRect({5, 5, 4, 4}, kBlack);  // empty
  EXPECT_EQ(countPixels(bitmap, kBlack), 0);
}

TEST(DeviceContextTest, RectangleOutlineGrowsInwardAroundTheBrushedInterior) {
  for (int width : {1, 3}) {
    SCOPED_TRACE(width);
    Bitmap bitmap(16, 14);
    DeviceContext dc(bitmap);
    dc.setPen(Pen{kBlack, width});
    dc.setBrush(kRed);
    dc.rectangle(2, 2, 12, 10);  // pixels 2–11 × 2–9
    EXPECT_EQ(inkBounds(bitmap), (Rect{2, 2, 11, 9}));
    // For width 1 this is 8 * 6 = 48 red pixels and 32 black ones; for width 3 it is 4 * 2 = 8 red
    // and 72 black.
    const int interior = (10 - 2 * width) * (8 - 2 * width);
    EXPECT_EQ(countPixels(bitmap, kRed), interior);
    EXPECT_EQ(countPixels(bitmap, kBlack), 10 * 8 - interior);
    // With width 3 the left border takes columns 2 to 4 and red begins at 5; on the right, red
    // ends at 8 and black begins at 9.
    EXPECT_EQ(bitmap.pixel(2 + width - 1, 5), kBlack);
    EXPECT_EQ(bitmap.pixel(2 + width, 5), kRed);
    EXPECT_EQ(bitmap.pixel(11 - width, 5), kRed);
    EXPECT_EQ(bitmap.pixel(12 - width, 5), kBlack);
  }
}

TEST(DeviceContextTest, RectangleWithoutPenOrBrushAndWithDashes) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  dc.setPen(std::nullopt);
  dc.setBrush(kGreen);
  dc.rectangle(1, 1, 5, 4);
  // Columns 1 to 4 by rows 1 to 3: without a pen the brush reaches the edge of the box.
  EXPECT_EQ(countPixels(bitmap, kGreen), 4 * 3);

  dc.setPen(Pen{kBlack, 1, PenPattern::Dash});
  dc.setBrush(std::nullopt);
  dc.rectangle(0, 6, 12, 12);
  const int outline = countPixels(bitmap, kBlack);
  EXPECT_GT(outline, 0);
  // A solid outline of this box, 12 wide and 6 high, would have 24 + 8 = 32 pixels.
  EXPECT_LT(outline, 2 * 12 + 2 * 4);  // gaps along the perimeter
  EXPECT_EQ(inkBounds(bitmap).bottom, 11);
}

TEST(DeviceContextTest, EllipseStaysInsideItsBox) {
  for (int width : {1, 3}) {
    SCOPED_TRACE(width);
    Bitmap bitmap(30, 20);
    DeviceContext dc(bitmap);
    dc.setPen(Pen{kBlack, width});
    dc.setBrush(kRed);
    dc.ellipse(3, 3, 23, 15);  // pixels 3–22 × 3–14
    // The outline touches all four sides of the box and goes beyond none of them, also with the
    // wide pen.
    EXPECT_EQ(inkBounds(bitmap), (Rect{3, 3, 22, 14}));
    EXPECT_EQ(bitmap.pixel(13, 9), kRed);
    EXPECT_EQ(bitmap.pixel(3, 9), kBlack);
    EXPECT_EQ(bitmap.pixel(22, 9), kBlack);
    EXPECT_EQ(bitmap.pixel(3, 3), kWhite);  // the box's corners lie outside the ellipse
    EXPECT_EQ(bitmap.pixel(3 + width, 9), kRed);
  }
}

TEST(DeviceContextTest, GradientRunsExactlyFromStartToEnd) {
  const Color start{0, 0, 0};
  const Color end{200, 100, 50};
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  dc.gradient(1, 1, 11, 5, start, end, true);  // columns 1–10, rows 1–4
  EXPECT_EQ(bitmap.pixel(1, 1), start);
  EXPECT_EQ(bitmap.pixel(1, 4), start);
  EXPECT_EQ(bitmap.pixel(10, 2), end);
  EXPECT_EQ(bitmap.pixel(11, 2), kWhite);
  EXPECT_EQ(bitmap.pixel(5, 5), kWhite);
  // Red climbs from 0 to 200 in nine steps of about 22, so each column must be brighter than the
  // one before.
  for (int x = 2; x <= 10; ++x) EXPECT_GT(bitmap.pixel(x, 3).red, bitmap.pixel(x - 1, 3).red);

  // The last argument turns the gradient: false runs it from top to bottom. The colours are
  // swapped, so it starts with the bright one.
  dc.gradient(0, 6, 3, 12, end, start, false);  // rows 6–11
  EXPECT_EQ(bitmap.pixel(0, 6), end);
  EXPECT_EQ(bitmap.pixel(2, 6), end);
  EXPECT_EQ(bitmap.pixel(0, 11), start);
  EXPECT_EQ(bitmap.pixel(3, 8), kWhite);
}

TEST(DeviceContextTest, ClipNarrowsAndTheSaverRestoresIt) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  EXPECT_EQ(dc.clip(), (Rect{0, 0, 11, 11}));
  dc.clipTo({5, 5, 9, 9});
  {
    DeviceContext::StateSaver saver(dc);
    // A new clip is intersected with the present one: columns and rows 5 to 6 remain, which are
    // the four green pixels counted below.
    dc.clipTo({0, 0, 6, 6});
    EXPECT_EQ(dc.clip(), (Rect{5, 5, 6, 6}));
    dc.setPen(std::nullopt);
    dc.setBrush(kGreen);
    dc.rectangle(0, 0, 12, 12);
    EXPECT_EQ(countPixels(bitmap, kGreen), 4);
  }
  EXPECT_EQ(dc.clip(), (Rect{5, 5, 9, 9}));
  dc.rectangle(5, 5, 10, 10);  // the saver restored the black pen and the white brush too
  EXPECT_EQ(inkBounds(bitmap), (Rect{5, 5, 9, 9}));
  // The box is 5 × 5 and its interior 3 × 3, so the outline has 25 - 9 = 16 pixels. Outline and
  // white interior together cover the four green pixels.
  EXPECT_EQ(countPixels(bitmap, kBlack), 16);
  EXPECT_EQ(countPixels(bitmap, kGreen), 0);

  // This rectangle lies outside the present clip, so nothing remains. clipTo cannot widen a clip;
  // restoring a saved state can.
  dc.clipTo({20, 20, 30, 30});
  EXPECT_TRUE(dc.clip().empty());
  dc.fillRect({0, 0, 11, 11}, kRed);
  EXPECT_EQ(countPixels(bitmap, kRed), 0);
}

TEST(DeviceContextTest, TextFillsItsCellHeight) {
  for (int height : {15, 30}) {
    SCOPED_TRACE(height);
    Bitmap bitmap(200, 60);
    DeviceContext dc(bitmap);
    dc.setFont(Font{"Arial", height});
    EXPECT_EQ(dc.measureText(u"Ég").height, height);
    // The clip spans the whole bitmap, so the limits checked below come from the font alone.
    dc.drawText(10, 10, u"ÉgÁjy", {0, 0, 199, 59});
    const Rect ink = inkBounds(bitmap);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + height - 1);
    // In whole numbers this is 10 rows for height 15 and 21 for height 30.
    EXPECT_GE(ink.height(), height * 7 / 10);  // accents to descenders span most of the cell
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + dc.measureText(u"ÉgÁjy").width);
  }
}

TEST(DeviceContextTest, TextWidthFollowsFaceSizeAndWeight) {
  // One pixel is enough, because this test only measures and never draws.
  Bitmap bitmap(1, 1);
  DeviceContext dc(bitmap);
  // The font is set on the shared context and stays there after the call, so later measurements
  // must set their own.
  const auto width = [&dc](Font font, std::u16string_view text) {
    dc.setFont(font);
    return dc.measureText(text).width;
  };
  EXPECT_EQ(width(Font{}, u""), 0);
  dc.setFont(Font{});
  EXPECT_EQ(dc.measureText(u"").height, 15);  // height 0 means the 15-pixel cell
  const int narrow = width(Font{"Arial", 20}, u"iiii");
  const int wide = width(Font{"Arial", 20}, u"WWWW");
  EXPECT_LT(narrow * 2, wide);
  // In a fixed-pitch face, narrow and wide letters advance equally.
  EXPECT_EQ(width(Font{"Courier New", 20}, u"iiii"), width(Font{"Courier New", 20}, u"WWWW"));
  // Twice the height gives about twice the width; the tolerance is a tenth of the smaller width.
  EXPECT_NEAR(width(Font{"Arial", 40}, u"WWWW"), 2 * wide, wide / 10);
  EXPECT_GT(width(Font{"Arial", 20, 700}, u"nnnn"), width(Font{"Arial", 20}, u"nnnn"));
  // Line breaks are measured as part of the one line, not as a second line.
  EXPECT_GT(width(Font{"Arial", 20}, u"WW\nWW"), width(Font{"Arial", 20}, u"WW"));
}

TEST(DeviceContextTest, TextDarkensOnlyInsideItsClip) {
  Bitmap bitmap(120, 40);
  DeviceContext dc(bitmap);
  dc.setFont(Font{"Tahoma", 20});
  dc.setTextColor(kBlack);
  dc.drawText(5, 5, u"Clipped text", {0, 0, 40, 39});
  const Rect ink = inkBounds(bitmap);
  EXPECT_FALSE(ink.empty());
  EXPECT_LE(ink.right, 40);

  dc.clipTo({0, 0, 119, 12});  // the device context's own clip applies as well
  dc.setTextColor(kRed);
  // Both clips would have to let a pixel through: the one given here allows all rows, the
  // context's own only those up to 12.
  dc.drawText(60, 5, u"More", {0, 0, 119, 39});
  int reddish = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 60; x < 120; ++x) {
      const Color c = bitmap.pixel(x, y);
      // Red ink on white lowers green from 255, at smoothed edges only in part. The limit catches
      // those pixels too, where a comparison with pure red would miss them. Starting at column 60
      // keeps the black text out.
      if (c.green < 200) {
        ++reddish;
        EXPECT_LE(y, 12);
      }
    }
  }
  EXPECT_GT(reddish, 0);
}

TEST(DeviceContextTest, UnderlineAddsARowBelowTheLetters) {
  // Each call draws on a fresh bitmap and only the underline differs. The letters have no
  // descenders, so the plain text ends at their feet.
  const auto ink = [](bool underline) {
    Bitmap bitmap(100, 30);
    DeviceContext dc(bitmap);
    dc.setFont(Font{"Arial", 20, 400, false, underline});
    dc.drawText(0, 0, u"ooo", {0, 0, 99, 29});
    return inkBounds(bitmap);
  };
  EXPECT_GT(ink(true).bottom, ink(false).bottom);
}

TEST(DeviceContextTest, BitmapCopiesAreExactAtOneToOneAndStretchToTheirBox) {
  // The source is red at the top left, green at the bottom right and white in the other two
  // corners, so a flipped or shifted copy would show.
  Bitmap source(2, 2);
  {
    DeviceContext dc(source);
    dc.fillRect({0, 0, 0, 0}, kRed);
    dc.fillRect({1, 1, 1, 1}, kGreen);
  }
  Bitmap target(12, 12);
  DeviceContext dc(target);
  dc.drawBitmap(source, {0, 0, 1, 1}, {1, 1, 2, 2});
  EXPECT_EQ(target.pixel(1, 1), kRed);
  EXPECT_EQ(target.pixel(2, 2), kGreen);
  EXPECT_EQ(target.pixel(2, 1), kWhite);

  // Two pixels are stretched to eight, so each covers four. Blending begins past the centre of the
  // corner pixel, so only the outer two columns and rows keep its exact colour.
  dc.drawBitmap(source, {0, 0, 1, 1}, {4, 4, 11, 11});
  EXPECT_EQ(target.pixel(4, 4), kRed);
  EXPECT_EQ(target.pixel(11, 11), kGreen);
  EXPECT_EQ(target.pixel(11, 4), kWhite);
  EXPECT_EQ(countPixels(target, kRed), 1 + 2 * 2);  // the stretched corner keeps a solid 2 × 2 block

  // A source part reaching past the source is cut where it ends.
  Bitmap small(6, 6);
  DeviceContext smallDc(small);
  // Three by three pixels are asked for but only (1, 1) exists in the source. The target box
  // shrinks with the part, so the pixel is copied once and not stretched over the box.
  smallDc.drawBitmap(source, {1, 1, 3, 3}, {0, 0, 2, 2});
  EXPECT_EQ(small.pixel(0, 0), kGreen);
  EXPECT_EQ(countPixels(small, kGreen), 1);
}

TEST(DeviceContextTest, ConstantAlphaBlendsAndSourceAlphaIsKept) {
  Bitmap black(4, 4);
  DeviceContext(black).fillRect({0, 0, 3, 3}, kBlack);
  Bitmap target(4, 4);
  DeviceContext dc(target);
  dc.drawBitmap(black, {0, 0, 3, 3}, {0, 0, 3, 3}, 127);
  const Color half = target.pixel(2, 2);
  // White under black at 127 of 255 leaves 255 - 127 = 128, give or take one for rounding.
  EXPECT_NEAR(half.red, 128, 1);
  EXPECT_EQ(half.red, half.blue);
  // A constant alpha of 0 draws nothing, so the grey from before must stay.
  dc.drawBitmap(black, {0, 0, 3, 3}, {0, 0, 3, 3}, 0);
  EXPECT_EQ(target.pixel(2, 2), half);

  // A fully transparent source pixel leaves the target as it was.
  cairo_surface_t* surface = black.surface();
  // Cairo may still hold pending drawing; flushing writes it out before the pixel memory is
  // changed directly.
  cairo_surface_flush(surface);
  *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)) = 0;
  // Tells cairo that the pixels were changed behind its back, so that it does not use an older
  // copy.
  cairo_surface_mark_dirty(surface);
  Bitmap white(4, 4);
  DeviceContext(white).drawBitmap(black, {0, 0, 3, 3}, {0, 0, 3, 3});
  EXPECT_EQ(white.pixel(0, 0), kWhite);
  // The neighbour is still opaque and is copied, so the white pixel beside it comes from its own
  // alpha and not from a copy that did nothing.
  EXPECT_EQ(white.pixel(1, 0), kBlack);
}

}  // namespace
}  // namespace orv::plat
