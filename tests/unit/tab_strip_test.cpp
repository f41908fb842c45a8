// The tab strip: tab geometry, its labels and selection, pen selection with its notice, moving, and its look.
#include "platform/controls/tab_strip.h"

#include <gtest/gtest.h>

#include "tests/unit/window_system_fixture.h"

namespace orv::plat::test {
namespace {

constexpr TabStripMetrics kMetrics{.padX = 6, .padY = 3, .raise = 2};
constexpr Color kFrame{64, 64, 64};
constexpr Color kFace{220, 220, 220};

TEST(TabLayout, TabsTakeTheirLabelsWidthOrShareAStripTooNarrowForThem) {
  struct Case {
    std::vector<int> labels;
    int stripWidth;
    std::vector<Rect> tabs;
  };
  const Case cases[] = {
      {{20, 30}, 240, {{0, 0, 31, 22}, {32, 0, 73, 22}}},  // label + 2 × 6
      {{20, 30}, 74, {{0, 0, 31, 22}, {32, 0, 73, 22}}},   // exactly fits
      {{20, 30}, 73, {{0, 0, 35, 22}, {36, 0, 72, 22}}},   // shared: 36 and the remaining 37
      {{10, 10, 10}, 10, {{0, 0, 2, 22}, {3, 0, 5, 22}, {6, 0, 9, 22}}},
      {{10}, 0, {{0, 0, -1, 22}}},  // no room: an empty tab that nothing hits
      {{}, 100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutTabs(c.labels, c.stripWidth, 23, kMetrics), c.tabs) << "strip width " << c.stripWidth;
  }
  EXPECT_EQ(kMetrics.stripHeight(15), 23);
  EXPECT_EQ(TabStripMetrics::forDpi(192).stripHeight(30), 30 + 12 + 4);
}

class TabStripTest : public WindowSystemTest {
 protected:
  TabStripTest() : form(open("form")), strip(system, Font{}, kMetrics) {
    EXPECT_TRUE(strip.create(form.id, {0, 0, 239, strip.height() - 1}));
    strip.onUserSelect = [this](int index) { notices.push_back(index); };
    for (const char16_t* label : {u"One", u"Two", u"Three"}) strip.insert(strip.count(), label);
    strip.select(0);
  }
  // The screen point of a point in the strip.
  Point on(Point point) const { return system.toScreen(strip.window(), point); }
  Point centreOf(int tab) const {
    const Rect rect = strip.tabRects()[tab];
    return {(rect.left + rect.right) / 2, rect.bottom - 3};
  }

  Probe& form;
  TabStrip strip;
  std::vector<int> notices;
};

TEST_F(TabStripTest, InsertingAndRemovingKeepTheSelectionOnItsTab) {
  EXPECT_EQ(strip.insert(99, u"Last"), 3);  // clamped to the end
  EXPECT_EQ(strip.insert(0, u"First"), 0);
  EXPECT_EQ(strip.selection(), 1);  // "One" moved along
  EXPECT_EQ(strip.label(1), u"One");
  strip.remove(0);
  EXPECT_EQ(strip.selection(), 0);
  strip.remove(0);  // the selected tab goes: nothing is selected
  EXPECT_EQ(strip.selection(), -1);
  EXPECT_EQ(strip.label(0), u"Two");
  strip.remove(7);  // no such tab
  EXPECT_EQ(strip.count(), 3);
  strip.select(5);
  EXPECT_EQ(strip.selection(), -1);
  strip.setLabel(2, u"Changed");
  EXPECT_EQ(strip.label(2), u"Changed");
  EXPECT_TRUE(notices.empty());  // only the user's choices are told
}

TEST_F(TabStripTest, APenPressOnAnotherTabSelectsItAndTellsTheOwnerOnce) {
  EXPECT_EQ(strip.tabAt(centreOf(2)), 2);
  EXPECT_EQ(strip.tabAt({239, 5}), -1);  // beside the tabs
  display->tap(on(centreOf(2)));
  display->tap(on(centreOf(2)));  // already selected: no notice
  display->tap(on({239, 5}));     // no tab
  display->tap(on(centreOf(0)));
  display->endWhenDone = true;
  system.runLoop();
  EXPECT_EQ(notices, (std::vector<int>{2, 0}));
  EXPECT_EQ(strip.selection(), 0);
}

TEST_F(TabStripTest, TheOwnerMayDestroyTheStripsWindowFromTheNotice) {
  strip.onUserSelect = [this](int index) {
    notices.push_back(index);
    system.destroyWindow(strip.window());
  };
  display->tap(on(centreOf(1)));
  display->tap(on(centreOf(2)));  // lands on the form now
  display->endWhenDone = true;
  system.runLoop();
  EXPECT_EQ(notices, (std::vector<int>{1}));
  EXPECT_FALSE(system.exists(strip.window()));
}

TEST_F(TabStripTest, TheSelectedTabStandsRaisedAndOpenTowardsThePage) {
  strip.move({10, 20, 229, 20 + strip.height() - 1});
  EXPECT_EQ(system.clientRect(strip.window()), (Rect{0, 0, 220, 23}));
  display->endWhenDone = true;
  system.runLoop();  // paints and composes
  const Bitmap& screen = system.screen();
  const Point origin = on({0, 0});
  EXPECT_EQ(origin, system.toScreen(form.id, {10, 20}));
  auto pixel = [&](Point point) { return screen.pixel(origin.x + point.x, origin.y + point.y); };
  const Rect selected = strip.tabRects()[0];
  const Rect other = strip.tabRects()[1];
  EXPECT_EQ(pixel({selected.left + 4, 0}), kFrame);   // the top edge up at the strip's top
  EXPECT_EQ(pixel({selected.left + 2, 22}), kWhite);  // no frame line under it
  EXPECT_EQ(pixel({selected.left, 22}), kFrame);      // its side
  EXPECT_EQ(pixel({other.left + 4, 1}), kWhite);      // the others stand lower
  EXPECT_EQ(pixel({other.left + 4, 2}), kFrame);
  EXPECT_EQ(pixel({other.left + 2, 21}), kFace);
  EXPECT_EQ(pixel({other.left + 2, 22}), kFrame);
  EXPECT_EQ(pixel({219, 5}), kWhite);
  EXPECT_EQ(pixel({219, 22}), kFrame);
}

}  // namespace
}  // namespace orv::plat::test
