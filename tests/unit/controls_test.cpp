// The button, scroll bar and combo box controls on a scripted screen: pen, keys and the notices their
// parent window hears.
#include <gtest/gtest.h>

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/scroll_bar.h"
#include "platform/display/virtual_keys.h"
#include "tests/unit/window_system_fixture.h"

namespace orv::plat::test {
namespace {

Point centre(const Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A form window that records its controls' notices.
class ControlsTest : public WindowSystemTest {
 protected:
  ControlsTest() : form(open("form")) {
    form.handler = [this](Message& message) {
      if (message.kind == MessageKind::Notify) notices.push_back(message.notice);
      if (message.kind == MessageKind::Destroy) system.postQuit(0);
      return message.kind == MessageKind::Notify;
    };
  }
  // The screen point of a control's client point.
  Point on(const Control& control, Point point) const { return system.toScreen(control.window(), point); }
  void key(int code, int modifiers = 0) {
    display->event({.kind = InputEvent::Kind::Key, .key = code, .modifiers = modifiers});
  }
  void run() {
    display->endWhenDone = true;
    system.runLoop();
  }
  int count(Notice notice) const {
    return static_cast<int>(std::count(notices.begin(), notices.end(), notice));
  }

  Probe& form;
  std::vector<Notice> notices;
};

TEST_F(ControlsTest, AButtonClicksWhenThePenComesUpOnItOrReturnOrSpaceIsPressed) {
  Button button(system);
  ASSERT_TRUE(button.create(form.id, {10, 10, 89, 39}));
  display->tap(on(button, {5, 5}));
  display->event({.kind = InputEvent::Kind::PenDown, .point = on(button, {5, 5})});
  display->event({.kind = InputEvent::Kind::PenMove, .point = on(button, {200, 5})});  // slid off: no click
  display->event({.kind = InputEvent::Kind::PenUp, .point = on(button, {200, 5})});
  key(kKeyReturn);  // the tap gave it the focus
  key(kKeySpace);
  key('A');  // not the button's: on to the form
  run();
  EXPECT_EQ(count(Notice::Clicked), 3);
  EXPECT_EQ(logOf({MessageKind::KeyDown}), (std::vector<std::string>{"form KeyDown 65"}));
  EXPECT_FALSE(button.pressed());
}

TEST_F(ControlsTest, AButtonShowsItsPressWhileThePenIsOverIt) {
  Button button(system);
  ASSERT_TRUE(button.create(form.id, {10, 10, 89, 39}));
  std::vector<bool> seen;
  display->event({.kind = InputEvent::Kind::PenDown, .point = on(button, {5, 5})});
  display->event({.kind = InputEvent::Kind::PenMove, .point = on(button, {200, 5})});
  display->event({.kind = InputEvent::Kind::PenMove, .point = on(button, {6, 6})});
  display->event({.kind = InputEvent::Kind::PenUp, .point = on(button, {6, 6})});
  form.handler = [&](Message& message) {
    if (message.kind == MessageKind::Notify) notices.push_back(message.notice);
    seen.push_back(button.pressed());
    return false;
  };
  run();
  EXPECT_EQ(count(Notice::Clicked), 1);
  EXPECT_NE(std::find(seen.begin(), seen.end(), true), seen.end());
}

TEST_F(ControlsTest, ScrollCodesMoveThePositionWithinTheRangeLessThePage) {
  struct Case {
    bool vertical;
    ScrollCode code;
    int track;
    int position;  // from 85
  };
  const Case cases[] = {
      {true, ScrollCode::LineUp, 0, 84},
      {true, ScrollCode::LineDown, 0, 86},
      {true, ScrollCode::PageUp, 0, 75},
      {true, ScrollCode::PageDown, 0, 90},  // clamped to 100 − 10
      {true, ScrollCode::ThumbTrack, 40, 40},
      {true, ScrollCode::ThumbTrack, 95, 90},
      {true, ScrollCode::Top, 0, 0},
      {true, ScrollCode::Bottom, 0, 90},
      {true, ScrollCode::ThumbPosition, 0, 85},
      {true, ScrollCode::EndScroll, 0, 85},
      {false, ScrollCode::Top, 0, 85},
      {false, ScrollCode::Bottom, 0, 85},  // only vertical bars
      {false, ScrollCode::PageUp, 0, 75},
  };
  for (const Case& c : cases) {
    ScrollBar bar(system, c.vertical);
    ASSERT_TRUE(bar.create(form.id, {0, 0, 12, 199}));
    bar.setInfo(100, 10, 85);
    notices.clear();
    bar.scroll(c.code, c.track);
    EXPECT_EQ(bar.position(), c.position) << static_cast<int>(c.code) << " vertical " << c.vertical;
    EXPECT_EQ(count(Notice::Scrolled), c.position != 85 ? 1 : 0) << static_cast<int>(c.code);
  }
  ScrollBar bar(system, true);
  bar.setInfo(100, 10, 200);
  EXPECT_EQ(bar.position(), 90);
  bar.setInfo(-5, 10, 3);
  EXPECT_EQ(bar.range(), 0);
  EXPECT_EQ(bar.position(), 0);
}

TEST_F(ControlsTest, AScrollBarsArrowsStepTapsBesideTheThumbPageAndDraggingTracks) {
  ScrollBar bar(system, true);
  ASSERT_TRUE(bar.create(form.id, {0, 0, 12, 205}));  // a track of 180, a thumb of 18: 18 pixels a step of 10
  bar.setInfo(100, 10, 0);
  const ScrollBarParts parts = bar.parts();
  EXPECT_LE(parts.lessArrow.height(), 20);                     // a tenth of the length at most
  EXPECT_EQ(parts.thumb.height(), parts.track.height() / 10);  // the page's share
  std::vector<int> positions;
  form.handler = [&](Message& message) {
    if (message.kind == MessageKind::Notify) positions.push_back(bar.position());
    return message.kind == MessageKind::Notify;
  };
  display->tap(on(bar, centre(parts.moreArrow)));      // 1
  display->tap(on(bar, {6, parts.track.bottom - 2}));  // pages, it does not jump: 11
  display->tap(on(bar, centre(parts.lessArrow)));      // 10
  // Drag the thumb (at 10 by then) down by ten positions twice, then release.
  const Rect thumb = LayoutScrollBar({0, 0, 12, 205}, true, 100, 10, 10).thumb;
  const int step = (parts.track.height() - parts.thumb.height()) / 9;  // 10 positions a step
  display->event({.kind = InputEvent::Kind::PenDown, .point = on(bar, {6, thumb.top + 2})});
  display->event({.kind = InputEvent::Kind::PenMove, .point = on(bar, {6, thumb.top + 2 + step})});
  display->event(
      {.kind = InputEvent::Kind::PenMove, .point = on(bar, {40, thumb.top + 2 + step})});  // no change
  display->event({.kind = InputEvent::Kind::PenMove, .point = on(bar, {6, thumb.top + 2 + 2 * step})});
  display->event({.kind = InputEvent::Kind::PenUp, .point = on(bar, {6, thumb.top + 2 + 2 * step})});
  key(kKeyDown);
  key(kKeyNext);
  key(kKeyEnd);
  key(kKeyPrior);
  key(kKeyHome);
  key(kKeyLeft);  // across the bar: the form's
  run();
  EXPECT_EQ(positions, (std::vector<int>{1, 11, 10, 20, 30, 31, 41, 90, 80, 0}));
  EXPECT_EQ(logOf({MessageKind::KeyDown}), (std::vector<std::string>{"form KeyDown 37"}));
}

class ComboTest : public ControlsTest {
 protected:
  ComboTest() : combo(system, ComboKind::DropDownList) {
    combo.setFont(Font{.height = 15});
    EXPECT_TRUE(combo.create(form.id, {10, 40, 129, 59}));
    combo.setEntries({u"Red", u"Green", u"Blue", u"Cyan", u"Magenta", u"Yellow", u"Black"});
    combo.setListHeight(3 * ComboList::RowHeight(combo.font()));
  }
  // The screen point of an entry of the list when it opens below the field, not scrolled.
  Point entry(int index) const {
    const int row = ComboList::RowHeight(combo.font());
    return system.toScreen(combo.window(), {20, 20 + 1 + index * row + row / 2});
  }

  ComboBox combo;
};

TEST_F(ComboTest, ATapOpensTheListBelowTheFieldAndATapOnAnEntryChoosesIt) {
  combo.select(1);
  EXPECT_EQ(combo.text(), u"Green");
  EXPECT_TRUE(notices.empty());  // the program's selection tells nobody
  display->tap(on(combo, {20, 10}));
  run();
  ASSERT_TRUE(combo.isOpen());
  const Rect list = system.clientRect(combo.list()->window());
  EXPECT_EQ(system.toScreen(combo.list()->window(), {0, 0}), system.toScreen(combo.window(), {0, 20}));
  EXPECT_EQ(list.bottom, 3 * ComboList::RowHeight(combo.font()) + 2);  // three rows and the frame
  EXPECT_EQ(combo.list()->highlighted(), 1);
  display->tap(entry(2));
  run();
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(combo.selection(), 2);
  EXPECT_EQ(combo.text(), u"Blue");
  EXPECT_EQ(notices, std::vector<Notice>{Notice::SelectionChanged});

  display->tap(on(combo, {20, 10}));
  display->tap(entry(2));  // the same entry: no change, no notice
  display->tap(on(combo, {20, 10}));
  display->tap({200, 300});  // outside: closed without a choice, and the tap goes nowhere
  run();
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_TRUE(logOf({MessageKind::PenDown}).empty());
}

TEST_F(ComboTest, KeysOpenTheListMoveItsLightChooseAndCloseIt) {
  combo.select(0);
  display->tap(on(combo, {20, 10}));
  display->tap(entry(0));  // a tap for the focus; choosing the selected entry changes nothing
  key(kKeyDown);           // closed: the selection moves, with its notice
  key(kKeyUp);
  key(kKeyUp);  // at the first entry already: nothing
  key(kKeyF4);
  for (int i = 0; i < 5; ++i) key(kKeyDown);  // the list scrolls along
  run();
  ASSERT_TRUE(combo.isOpen());
  EXPECT_EQ(combo.list()->highlighted(), 5);
  EXPECT_EQ(combo.list()->topEntry(), 3);
  key(kKeyReturn);
  key(kKeyDown, kModAlt);
  key(kKeyUp);
  key(kKeyEscape);  // closes without a choice
  key(kKeyDown);    // closed again: to the last entry
  key(kKeyDown);
  run();
  EXPECT_FALSE(combo.isOpen());
  EXPECT_EQ(combo.selection(), 6);
  EXPECT_EQ(count(Notice::SelectionChanged), 4);
}

TEST_F(ComboTest, TheListOpensAboveTheFieldWhenThereIsNoRoomBelow) {
  combo.move({10, 250, 129, 269});
  display->tap(on(combo, {20, 10}));
  run();
  ASSERT_TRUE(combo.isOpen());
  const Rect list = system.clientRect(combo.list()->window());
  EXPECT_EQ(system.toScreen(combo.list()->window(), {0, list.bottom}),
            system.toScreen(combo.window(), {0, 0}));
  EXPECT_TRUE(combo.list()->entryAt({5, 1}) >= 0);
}

TEST_F(ComboTest, AnEditableBoxTakesTypingAndOpensOnlyFromItsButton) {
  ComboBox editable(system, ComboKind::Editable);
  ASSERT_TRUE(editable.create(form.id, {10, 100, 129, 119}));
  editable.setEntries({u"One", u"Two"});
  editable.setListHeight(40);
  ASSERT_NE(editable.edit(), nullptr);
  display->tap(on(editable, {20, 10}));
  display->event({.kind = InputEvent::Kind::Text, .text = u"Hi"});
  run();
  EXPECT_FALSE(editable.isOpen());
  EXPECT_EQ(editable.text(), u"Hi");
  display->tap(on(editable, centre(editable.buttonRect())));
  run();
  ASSERT_TRUE(editable.isOpen());
  key(kKeyDown);
  key(kKeyReturn);
  run();
  EXPECT_EQ(editable.text(), u"One");
  EXPECT_EQ(editable.selection(), 0);
}

}  // namespace
}  // namespace orv::plat::test
