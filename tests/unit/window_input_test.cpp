// The window system's input: pen routing and capture, keys, the done button, soft keys and popups,
// the input panel and screenshots, on a scripted display.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/chrome.h"
#include "platform/wm/screen_layout.h"
#include "tests/unit/scratch_folder.h"
#include "tests/unit/window_system_fixture.h"

namespace orv::plat::test {
namespace {

using Kind = MessageKind;
using Lines = std::vector<std::string>;

// Edges are inclusive and halves round down for screen coordinates: {0, 294, 103, 319} gives 51,
// 306.
Point centre(const Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

MenuItem command(std::u16string text, int id, bool enabled = true) {
  return {.kind = MenuItem::Kind::Command, .text = std::move(text), .id = id, .enabled = enabled};
}

// The submenu is held by shared pointer, so copies of the item refer to one and the same Menu.
MenuItem submenu(std::u16string text, std::vector<MenuItem> items) {
  return {.kind = MenuItem::Kind::Submenu,
          .text = std::move(text),
          .submenu = std::make_shared<Menu>(Menu{items})};
}

TEST_F(WindowSystemTest, PenEventsGoToTheDeepestWindowInClientPixelsAndFollowTheCapture) {
  Probe& parent = open("parent");
  // A child's rectangle counts from its parent's client area, so the press at 20,15 in the parent
  // reaches the child as 10,5.
  Probe& child = open("child", {.owner = parent.id, .child = true, .rect = {10, 10, 59, 39}});
  child.handler = [&](Message& message) {
    // The capture keeps the pen with the child once it leaves the child's rectangle. Without it,
    // the move to 5,200 would belong to the parent instead of arriving as -5,190.
    if (message.kind == Kind::PenDown) system.setCapture(child.id);
    if (message.kind == Kind::PenUp) system.releaseCapture();
    return false;
  };
  display->tap(at(parent, {100, 100}));
  display->event({.kind = InputEvent::Kind::PenDown, .point = at(parent, {20, 15})});
  display->event(
      {.kind = InputEvent::Kind::PenMove, .point = at(parent, {5, 200})});  // outside: still the child's
  display->event({.kind = InputEvent::Kind::PenUp, .point = at(parent, {5, 200})});
  display->event({.kind = InputEvent::Kind::PenDown, .point = {100, 10}});  // the title bar: no window's
  // The press before this hit the title bar, so this release belongs to no window's press, and the
  // expected log has no parent PenUp 1,1.
  display->event({.kind = InputEvent::Kind::PenUp, .point = at(parent, {1, 1})});
  display->endWhenDone = true;
  system.runLoop();
  EXPECT_EQ(logOf({Kind::PenDown, Kind::PenMove, Kind::PenUp, Kind::SetFocus, Kind::KillFocus}),
            (Lines{"parent SetFocus", "parent PenDown 100,100", "parent PenUp 100,100", "parent KillFocus",
                   "child SetFocus", "child PenDown 10,5", "child PenMove -5,190", "child PenUp -5,190"}));
}

TEST_F(WindowSystemTest, ADisabledOwnerGetsNoInputUntilEnabled) {
  Probe& owner = open("owner");
  // An owned window that is not a child is placed in screen pixels: the tap at 30,110 arrives as
  // 10,10.
  open("dialog", {.owner = owner.id, .rect = {20, 100, 219, 199}});
  // Disabling the owner leaves the dialog active. A tap on the owner is then dropped without
  // activating anything, while keys and text still go to the dialog.
  system.setEnabled(owner.id, false);
  EXPECT_FALSE(system.isEnabled(owner.id));
  log.clear();
  display->tap({5, 50});  // on the owner, beside the dialog
  display->tap({30, 110});
  display->event({.kind = InputEvent::Kind::Key, .key = 13});
  // A text event is split into one Char message per character.
  display->event({.kind = InputEvent::Kind::Text, .text = u"ab"});
  display->endWhenDone = true;
  system.runLoop();
  EXPECT_EQ(logOf({Kind::PenDown, Kind::Activate, Kind::KeyDown, Kind::Char}),
            (Lines{"dialog PenDown 10,10", "dialog KeyDown 13", "dialog Char a", "dialog Char b"}));

  system.setEnabled(owner.id, true);
  log.clear();
  display->tap({5, 50});
  system.runLoop();
  // The activation change comes before the press that caused it. The client area starts at row 26,
  // so the tap at row 50 arrives as 24.
  EXPECT_EQ(logOf({Kind::PenDown, Kind::Activate}),
            (Lines{"dialog Deactivate", "owner Activate by click", "owner PenDown 5,24"}));
  EXPECT_EQ(system.activeWindow(), owner.id);
}

TEST_F(WindowSystemTest, TheDoneButtonSendsItsCommandAndClosesByDefault) {
  // The ok button sends command 1 and the cancel button command 2. The window has no handler, so
  // the default action turns the command into Close, and Close into Destroy.
  const std::pair<DoneButton, Lines> cases[] = {
      {DoneButton::Ok, {"w Command 1", "w Close", "w Destroy"}},
      {DoneButton::Cancel, {"w Command 2", "w Close", "w Destroy"}},
      {DoneButton::None, {}},
  };
  for (const auto& [button, expected] : cases) {
    log.clear();
    Probe& window = open("w");
    system.setDoneButton(window.id, button);
    display->tap(centre(doneButtonRect(system.metrics())));
    display->endWhenDone = true;
    system.runLoop();
    EXPECT_EQ(logOf({Kind::Command, Kind::Close, Kind::Destroy, Kind::PenDown}), expected);
    system.destroyWindow(window.id);
  }
}

TEST_F(WindowSystemTest, CloseGoesToTheActiveWindowAndQuitDestroysIt) {
  Probe& first = open("first");
  Probe& second = open("second");
  // Returning true marks Close as handled, which stops the default destruction.
  second.handler = [](Message& message) { return message.kind == Kind::Close; };  // refuses
  display->event({.kind = InputEvent::Kind::Close});
  display->event({.kind = InputEvent::Kind::Quit});
  display->endWhenDone = true;
  // Quit destroys the active window without asking it through Close, so the refusal has no effect
  // there. The loop then runs on until the script is used up and answers -1, unlike the 0 of a
  // real quit.
  EXPECT_EQ(system.runLoop(), -1);
  EXPECT_EQ(logOf({Kind::Close, Kind::Destroy}), (Lines{"second Close", "second Destroy"}));
  EXPECT_EQ(system.activeWindow(), first.id);
}

TEST_F(WindowSystemTest, QuitWithoutAnActiveWindowEndsTheLoop) {
  display->event({.kind = InputEvent::Kind::Quit});  // nothing is open: the loop itself must end
  // endWhenDone is not set here, so the answer 0 comes from the quit event itself.
  EXPECT_EQ(system.runLoop(), 0);
}

class MenuTest : public WindowSystemTest {
 protected:
  // A one-pixel bitmap is enough, as the context serves to measure text and nothing is drawn on
  // it. `more` must be filled before the menu is built, because the menu takes a copy of it.
  MenuTest() : measureTarget(1, 1), measure(measureTarget) {
    more = submenu(u"More", {command(u"Deep", 103)});
    menu->items = {command(u"Done", 100),
                   submenu(u"Menu", {command(u"One", 101), MenuItem{.kind = MenuItem::Kind::Separator},
                                     command(u"Grey", 102, false), more})};
  }
  // Measures with the window system's own metrics, so that the positions the tests compute match
  // the popups on the screen.
  TextWidth width() { return menuTextWidth(measure, system.metrics()); }
  Rect softKey(int index) { return layoutSoftKeys(system.metrics(), 2, true).keys[index]; }
  // The layout's items follow the menu's order: 0 is One, 1 the separator, 2 Grey and 3 More. It
  // holds for a bar with two soft keys and the input panel button.
  PopupLayout menuPopup() {
    return layoutPopupAbove(system.metrics(), *menu->items[1].submenu, softKey(1), width());
  }

  std::shared_ptr<Menu> menu = std::make_shared<Menu>();
  MenuItem more;
  // Must stay declared before `measure`, which is constructed on this bitmap and destroyed before
  // it.
  Bitmap measureTarget;
  DeviceContext measure;
};

TEST_F(MenuTest, SoftKeysSendCommandsOrOpenPopupsWhoseChoiceIsSent) {
  Probe& window = open("w");
  system.setMenuBar(window.id, menu);
  const PopupLayout popup = menuPopup();
  // The cascade is placed beside the row of More, so its layout starts from that item's rectangle
  // in the first popup.
  const PopupLayout cascade = layoutPopupBeside(system.metrics(), *more.submenu, popup.items[3], width());
  display->tap(centre(softKey(0)));
  display->tap(centre(softKey(1)));
  display->tap(centre(popup.items[2]));  // greyed: the popup stays open
  display->tap(centre(popup.items[1]));  // the separator: likewise
  display->tap(centre(popup.items[0]));
  display->tap(centre(softKey(1)));
  display->tap(centre(popup.items[3]));  // opens the cascade
  display->tap(centre(cascade.items[0]));
  display->tap(centre(softKey(1)));
  display->tap({100, 100});  // outside: dismissed, and the press goes nowhere
  display->endWhenDone = true;
  system.runLoop();
  // The right soft key is tapped three times to open the popup, and InitMenuPopup comes three
  // times: opening the cascade adds none. Command 101 after the taps on Grey and the separator
  // shows that the popup had stayed open.
  EXPECT_EQ(logOf({Kind::Command, Kind::InitMenuPopup, Kind::PenDown, Kind::PenUp}),
            (Lines{"w Command 100", "w InitMenuPopup", "w Command 101", "w InitMenuPopup", "w Command 103",
                   "w InitMenuPopup"}));
}

TEST_F(MenuTest, GreyedSoftKeysAndItemsGreyedWhenThePopupOpensAreIgnored) {
  Probe& window = open("w");
  window.handler = [&](Message& message) {
    // InitMenuPopup arrives before choices are made, so a window can still change its items here,
    // and the tap on One that follows is ignored.
    if (message.kind == Kind::InitMenuPopup) menu->find(101)->enabled = false;
    return false;
  };
  menu->items[0].enabled = false;
  system.setMenuBar(window.id, menu);
  display->tap(centre(softKey(0)));
  display->tap(centre(softKey(1)));
  display->tap(centre(menuPopup().items[0]));
  display->event({.kind = InputEvent::Kind::Key, .key = 0x1B});  // Escape dismisses
  display->endWhenDone = true;
  system.runLoop();
  EXPECT_EQ(logOf({Kind::Command, Kind::InitMenuPopup, Kind::KeyDown}), (Lines{"w InitMenuPopup"}));
}

TEST_F(MenuTest, TrackPopupAnswersTheChosenIdOrZeroWithoutSendingCommands) {
  Probe& window = open("w");
  const Menu& popupMenu = *menu->items[1].submenu;
  std::vector<int> answers;
  window.handler = [&](Message& message) {
    if (message.kind == Kind::Command && message.commandId == 50) {
      // trackPopup runs inside the handler and takes input until the popup closes. The first call
      // gets the tap on One and answers 101; the second gets the tap at 5,300, outside its frame,
      // and answers 0.
      answers.push_back(system.trackPopup(window.id, popupMenu, {20, 60}));
      answers.push_back(system.trackPopup(window.id, popupMenu, {20, 60}));
      // Ends the outer loop once both answers are in, which is why this test does not set
      // endWhenDone.
      system.postQuit(0);
      return true;
    }
    return false;
  };
  const PopupLayout popup = layoutPopupAt(system.metrics(), popupMenu, {20, 60}, width());
  EXPECT_EQ(popup.frame.left, 20);
  EXPECT_EQ(popup.frame.top, 60);
  display->tap(centre(popup.items[0]));
  display->tap({5, 300});
  // The posted command is handled before the queued taps, so they fall to the popups. Otherwise
  // the window would log a PenDown.
  system.post({.kind = Kind::Command, .window = window.id, .commandId = 50});
  EXPECT_EQ(system.runLoop(), 0);
  EXPECT_EQ(answers, (std::vector<int>{101, 0}));
  EXPECT_EQ(logOf({Kind::Command, Kind::PenDown}), (Lines{"w Command 50"}));
}

TEST_F(MenuTest, KeysMoveThroughAPopupChooseAndClose) {
  Probe& window = open("w");
  system.setMenuBar(window.id, menu);
  const auto key = [&](int code) { display->event({.kind = InputEvent::Kind::Key, .key = code}); };
  // Down lights One; Down again skips the separator to Grey, which Return cannot choose;
  // Down to More, Right opens it on Deep, and Return chooses Deep.
  display->tap(centre(softKey(1)));
  for (const int code : {kKeyDown, kKeyDown, kKeyReturn, kKeyDown, kKeyRight, kKeyReturn}) key(code);
  // Up from no highlight wraps to the last item, More; Left closes its cascade; Up, Up to One.
  display->tap(centre(softKey(1)));
  // The first of the two last Ups lands on Grey, and the second skips the separator to reach One.
  for (const int code : {kKeyUp, kKeyRight, kKeyLeft, kKeyUp, kKeyUp, kKeyReturn}) key(code);
  // Right on a command does nothing; Escape closes the popup, and the next Escape is the window's.
  display->tap(centre(softKey(1)));
  for (const int code : {kKeyDown, kKeyRight, kKeyEscape, kKeyEscape}) key(code);
  display->endWhenDone = true;
  system.runLoop();
  // Keys used by an open popup do not reach the window. The one KeyDown, 27, is the second Escape,
  // sent after the popup had closed.
  EXPECT_EQ(logOf({Kind::Command, Kind::KeyDown}), (Lines{"w Command 103", "w Command 101", "w KeyDown 27"}));
}

TEST_F(MenuTest, TheInputPanelButtonTogglesThePanelWhoseKeysType) {
  Probe& window = open("w");
  system.setMenuBar(window.id, menu);
  const SoftKeyLayout keys = layoutSoftKeys(system.metrics(), 2, true);
  const std::vector<PanelKey> panel = layoutPanelKeys(inputPanelRect(system.metrics(), true));
  // Finds a key by action and character together. Keys that type nothing, such as Shift, are
  // looked up with the unit 0.
  const auto key = [&](PanelKey::Action action, char16_t unit = 0) {
    return centre(std::find_if(panel.begin(), panel.end(), [&](const PanelKey& k) {
                    return k.action == action && k.unit == unit;
                  })->rect);
  };
  using Action = PanelKey::Action;
  display->tap(centre(*keys.inputPanelButton));
  display->tap(key(Action::Type, u'q'));
  display->tap(key(Action::Shift));  // for the next character only
  display->tap(key(Action::Type, u'q'));
  display->tap(key(Action::Type, u'1'));
  display->tap(key(Action::Shift));
  display->tap(key(Action::Type, u'1'));
  display->tap(key(Action::Type, u' '));
  display->tap(key(Action::Back));
  display->tap(key(Action::Return));
  display->tap(centre(*keys.inputPanelButton));
  display->endWhenDone = true;
  system.runLoop();
  EXPECT_FALSE(system.inputPanelRaised());
  // The first and last SettingChange come from raising and lowering the panel. Back and Return
  // arrive as KeyDown 8 and 13 instead of characters, and taps on the panel give the window no
  // PenDown.
  EXPECT_EQ(logOf({Kind::Char, Kind::KeyDown, Kind::SettingChange, Kind::PenDown}),
            (Lines{"w SettingChange", "w Char q", "w Char Q", "w Char 1", "w Char !", "w Char  ",
                   "w KeyDown 8", "w KeyDown 13", "w SettingChange"}));

  log.clear();
  system.showInputPanelButton(window.id, false);
  // This point lay on the button's last column. With the button hidden, the right soft key covers
  // it, so the tap opens the popup and the panel stays down.
  display->tap({keys.inputPanelButton->right, 306});  // now the right soft key's
  system.runLoop();
  EXPECT_FALSE(system.inputPanelRaised());
  EXPECT_EQ(logOf({Kind::InitMenuPopup}), Lines{"w InitMenuPopup"});
}

TEST(InputPanel, KeysFillTheirRowsCentredWithoutOverlapping) {
  const Rect panel{0, 214, 239, 293};
  const std::vector<PanelKey> keys = layoutPanelKeys(panel);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(panel.contains({keys[i].rect.left, keys[i].rect.top})) << i;
    EXPECT_TRUE(panel.contains({keys[i].rect.right, keys[i].rect.bottom})) << i;
    // Keys with the same top form a row, and neighbours in the list are neighbours in the row.
    // Right edges are inclusive, so the next key must start strictly beyond.
    if (i > 0 && keys[i].rect.top == keys[i - 1].rect.top) {
      EXPECT_GT(keys[i].rect.left, keys[i - 1].rect.right);
    }
  }
  const auto space = std::find_if(keys.begin(), keys.end(), [](const PanelKey& k) { return k.unit == u' '; });
  ASSERT_NE(space, keys.end());
  EXPECT_EQ(space->label(false), u"space");
  EXPECT_GT(space->rect.width(), 5 * keys[0].rect.width());
  EXPECT_EQ(keys[0].label(false), u"1");
  EXPECT_EQ(keys[0].label(true), u"!");
}

TEST_F(MenuTest, AScreenshotShowsTheTitleBarTheWindowAndTheMenuBar) {
  Probe& window = open("w", {.title = u"Hello"});
  window.handler = [](Message& message) {
    // The fill reaches further down than the client area. The grey pixel checked at row 300 thus
    // also shows that a window's painting is clipped before the menu bar.
    if (message.kind == Kind::Paint) message.dc->fillRect({0, 0, 239, 299}, Color{255, 0, 0});
    return message.kind == Kind::Paint;
  };
  system.setMenuBar(window.id, menu);
  system.setDoneButton(window.id, DoneButton::Ok);
  orv::test::ScratchFolder folder("wm");
  const std::string path = folder.path() + "/shot.png";
  display->event({.kind = InputEvent::Kind::Screenshot, .path = path});
  display->endWhenDone = true;
  system.runLoop();

  std::ifstream file(path, std::ios::binary);
  char signature[4] = {};
  file.read(signature, 4);
  // A PNG file starts with the byte 0x89 followed by the letters PNG, so the comparison skips the
  // first byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  const Bitmap& screen = system.screen();
  const Color title = screen.pixel(2, 2);
  EXPECT_GT(title.blue, title.red + 80) << "the title bar is blue";
  const Rect done = doneButtonRect(system.metrics());
  EXPECT_EQ(screen.pixel(done.left, (done.top + done.bottom) / 2), kWhite) << "the ok button's edge";
  // The exact shape of the letters depends on the font, so a single near-white pixel in the area
  // of the title is enough.
  bool titleText = false;
  for (int x = 4; x < 60; ++x) {
    for (int y = 4; y < 22; ++y) {
      const Color pixel = screen.pixel(x, y);
      titleText = titleText || (pixel.red > 230 && pixel.green > 230 && pixel.blue > 230);
    }
  }
  EXPECT_TRUE(titleText);
  // Row 26 is the first below the title bar, and 239,293 is the last pixel before the menu bar, so
  // the two checks span the client area.
  EXPECT_EQ(screen.pixel(5, 26), (Color{255, 0, 0}));
  EXPECT_EQ(screen.pixel(239, 293), (Color{255, 0, 0}));
  const Color bar = screen.pixel(2, 300);
  EXPECT_TRUE(bar.red == bar.green && bar.green == bar.blue && bar.red > 150) << "the menu bar is grey";
}

TEST(ScreenLayout, SoftKeysShareTheBarAroundTheInputPanelButton) {
  const ScreenMetrics metrics;
  const SoftKeyLayout two = layoutSoftKeys(metrics, 2, true);
  ASSERT_EQ(two.keys.size(), 2u);
  // On a screen 240 pixels wide, the 32-pixel button sits in the middle and leaves 104 for each
  // soft key. Three keys without the button get 80 each.
  EXPECT_EQ(*two.inputPanelButton, (Rect{104, 294, 135, 319}));
  EXPECT_EQ(two.keys[0], (Rect{0, 294, 103, 319}));
  EXPECT_EQ(two.keys[1], (Rect{136, 294, 239, 319}));
  const SoftKeyLayout three = layoutSoftKeys(metrics, 3, false);
  EXPECT_EQ(three.keys[0], (Rect{0, 294, 79, 319}));
  EXPECT_EQ(three.keys[2], (Rect{160, 294, 239, 319}));
  EXPECT_FALSE(three.inputPanelButton);
}

TEST(ScreenLayout, PopupsStayOnTheScreen) {
  const ScreenMetrics metrics;
  const Menu menu{{command(u"a", 1), MenuItem{.kind = MenuItem::Kind::Separator}, command(u"b", 2)}};
  // A fixed 7 pixels per character keeps the expected sizes independent of fonts.
  const TextWidth width = [](std::u16string_view text) { return static_cast<int>(text.size()) * 7; };
  const PopupLayout corner = layoutPopupAt(metrics, menu, {230, 310}, width);
  EXPECT_EQ(corner.frame.right, 239);
  EXPECT_EQ(corner.frame.bottom, 319);
  // Two border rows, two commands of 22 rows and a separator of 7 make 53. The separator starts
  // after one border row and the first command, at top + 23, and ends at top + 29.
  EXPECT_EQ(corner.frame.height(), 2 + 22 + 7 + 22);
  EXPECT_EQ(corner.items[1], (Rect{corner.frame.left + 1, corner.frame.top + 23, corner.frame.right - 1,
                                   corner.frame.top + 29}));
  const PopupLayout above = layoutPopupAbove(metrics, menu, {200, 294, 239, 319}, width);
  // The soft key starts at row 294, so the popup ends on the row just above it.
  EXPECT_EQ(above.frame.bottom, 293);
  EXPECT_EQ(above.frame.right, 239);
}

}  // namespace
}  // namespace orv::plat::test
