// The magnified screen in a desktop window of any size, and the pointer mapped back through it.
#include "platform/display/screen_placement.h"

#include <gtest/gtest.h>

namespace orv::plat {
namespace {

TEST(ScreenPlacement, TheLargestWholeZoomThatFitsIsCentred) {
  struct Case {
    Size window;
    int zoom;
    Point origin;
  };
  const Case cases[] = {
      {{240, 320}, 1, {0, 0}},       // exactly the screen
      {{480, 640}, 2, {0, 0}},       // exactly twice
      {{1000, 700}, 2, {260, 30}},   // the height decides; dark bands left and right
      {{500, 2000}, 2, {10, 680}},   // the width decides
      {{719, 959}, 2, {119, 159}},   // a pixel short of three times
      {{100, 100}, 1, {-70, -110}},  // smaller than the screen: unmagnified, centred, cut
  };
  for (const Case& c : cases) {
    const ScreenPlacement placement = placeScreen(c.window, {240, 320});
    EXPECT_EQ(placement.zoom, c.zoom) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(placement.origin, c.origin) << c.window.width << "x" << c.window.height;
    EXPECT_EQ(placement.shown, (Size{240 * c.zoom, 320 * c.zoom}));
  }
}

TEST(ScreenPlacement, ThePointerMapsThroughTheZoomAndOriginRoundingDown) {
  const ScreenPlacement placement = placeScreen({1000, 700}, {240, 320});  // zoom 2 at 260, 30
  EXPECT_EQ(placement.toScreen({260, 30}), (Point{0, 0}));
  EXPECT_EQ(placement.toScreen({261, 31}), (Point{0, 0}));
  EXPECT_EQ(placement.toScreen({262, 32}), (Point{1, 1}));
  EXPECT_EQ(placement.toScreen({739, 669}), (Point{239, 319}));
  EXPECT_EQ(placement.toScreen({259, 29}), (Point{-1, -1}));  // in the band: off the screen
  EXPECT_EQ(placement.toScreen({740, 670}), (Point{240, 320}));
  EXPECT_EQ(placement.toScreen({0, 0}), (Point{-130, -15}));
}

}  // namespace
}  // namespace orv::plat
