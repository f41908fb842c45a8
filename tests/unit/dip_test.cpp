// Conversions between device-independent pixels and device pixels.
#include "views/dip.h"

#include <gtest/gtest.h>

namespace orv::views {
namespace {

// Fixed tables check each direction by itself, without round trips. At 96 dpi both units are
// equal, and the signed pairs tell truncation toward zero from rounding down.
TEST(Dip, ToPixelsTakesTheWholePartThenScalesTruncatingTowardZero) {
  struct Case {
    double dips;
    int dpi, pixels;
  };
  // 10.9 at 192 dpi is 10 * 192 / 96 = 20; scaling before truncating would give 21. -7 at 120 dpi
  // is -8.75, cut to -8.
  const Case cases[] = {
      {10, 96, 10},   {10, 192, 20},  {10.9, 192, 20}, {-10.9, 192, -20}, {0.99, 192, 0},
      {-0.99, 192, 0}, {7, 120, 8},    {-7, 120, -8},   {1, 144, 1},       {-1, 144, -1},
      {3, 72, 2},     {-3, 72, -2},   {0, 192, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToPixels(c.dips, c.dpi), c.pixels) << c.dips << " at " << c.dpi;
}

TEST(Dip, ToDipsScalesBackTruncatingTowardZero) {
  struct Case {
    int pixels, dpi, dips;
  };
  const Case cases[] = {
      {10, 96, 10}, {10, 192, 5}, {11, 192, 5}, {-11, 192, -5}, {1, 192, 0}, {-1, 192, 0}, {10, 120, 8}, {-10, 120, -8},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDips(c.pixels, c.dpi), c.dips) << c.pixels << " at " << c.dpi;
}

TEST(Dip, LengthsNoScreenHasGiveZeroAndLargeOnesDoNotOverflow) {
  // Neither these values nor NaN fit an int, so zero is expected instead.
  EXPECT_EQ(ToPixels(1e300, 96), 0);
  EXPECT_EQ(ToPixels(-1e300, 192), 0);
  EXPECT_EQ(ToPixels(std::nan(""), 96), 0);
  EXPECT_EQ(ToPixels(2147483647, 96), 2147483647);  // the product is formed in 64 bits
  EXPECT_EQ(ToDips(2147483647, 96), 2147483647);
}

}  // namespace
}  // namespace orv::views
