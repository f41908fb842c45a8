// The window system's windows, loops, timers, focus, painting and screen areas, on a scripted display.
#include "platform/wm/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/gfx/device_context.h"
#include "tests/unit/window_system_fixture.h"

namespace orv::plat::test {
namespace {

using Kind = MessageKind;

// Exercises the window system through logging probes: a test opens windows, calls the system or
// posts messages, runs the loop, and compares the log with the exact order expected. A loop ends
// by a posted quit, or by the display's own quit once its steps are used up, which needs
// endWhenDone to pass. Tests clear the log between phases, so later checks see new messages only.
// Times come from the display's manual clock, except in the precise timer test, which runs on real
// time.
TEST_F(WindowSystemTest, CreateComesBeforeCreateWindowReturnsAndDestroyTakesOwnedWindowsThenChildren) {
  Probe& owner = open("owner");
  Probe& dialog = open("dialog", {.owner = owner.id});
  Probe& child = open("child", {.owner = owner.id, .child = true, .rect = {10, 10, 59, 39}});
  Probe& grandchild = open("grandchild", {.owner = child.id, .child = true, .rect = {0, 0, 9, 9}});
  EXPECT_EQ(logOf({Kind::Create, Kind::Size}),
            (std::vector<std::string>{"owner Create", "owner Size", "dialog Create", "dialog Size",
                                      "child Create", "child Size", "grandchild Create", "grandchild Size"}));
  EXPECT_EQ(system.parent(grandchild.id), child.id);
  EXPECT_EQ(system.owner(dialog.id), owner.id);
  // Window rectangles are given with inclusive edges and client rectangles come back with
  // exclusive ones: 10 to 59 is 50 pixels wide, 10 to 39 is 30 high.
  EXPECT_EQ(system.clientRect(child.id), (Rect{0, 0, 50, 30}));

  log.clear();
  system.destroyWindow(owner.id);
  // An owned top-level window goes before its owner hears Destroy, while children hear it after
  // their parent, from the top down.
  EXPECT_EQ(logOf({Kind::Destroy}), (std::vector<std::string>{"dialog Destroy", "owner Destroy",
                                                              "child Destroy", "grandchild Destroy"}));
  for (const Probe* probe : {&owner, &dialog, &child, &grandchild}) EXPECT_FALSE(system.exists(probe->id));

  // Stale ids find nothing, and new windows never reuse them.
  system.setTitle(owner.id, u"gone");
  system.invalidate(child.id);
  EXPECT_EQ(system.title(owner.id), u"");
  EXPECT_EQ(system.clientRect(owner.id), (Rect{0, 0, 0, 0}));
  EXPECT_FALSE(system.setTimer(owner.id, 1, 100));
  EXPECT_GT(open("next").id, grandchild.id);
}

// The first move keeps 50 by 30 and sends nothing, the second makes it 100 by 10 and sends the one
// Size in the log. Calling moveChild on a top-level window has no effect.
TEST_F(WindowSystemTest, AMovedChildHearsSizeOnlyWhenItsSizeChangesAndTopLevelWindowsStay) {
  Probe& parent = open("parent");
  Probe& child = open("child", {.owner = parent.id, .child = true, .rect = {10, 10, 59, 39}});
  log.clear();
  system.moveChild(child.id, {20, 30, 69, 59});  // same size, new place
  EXPECT_EQ(system.toScreen(child.id, {0, 0}), system.toScreen(parent.id, {20, 30}));
  system.moveChild(child.id, {0, 0, 99, 9});
  EXPECT_EQ(system.clientRect(child.id), (Rect{0, 0, 100, 10}));
  const Rect parentClient = system.clientRect(parent.id);
  system.moveChild(parent.id, {0, 0, 9, 9});
  EXPECT_EQ(system.clientRect(parent.id), parentClient);
  EXPECT_EQ(logOf({Kind::Size}), (std::vector<std::string>{"child Size"}));
}

TEST_F(WindowSystemTest, TheWindowExistsWhileItsCreateIsHandled) {
  // The probe is added by hand because open() returns only after Create, too late to install a
  // handler that sees it.
  Probe& probe = probes.emplace_back("early", log);
  bool existed = false;
  probe.handler = [&](Message& message) {
    if (message.kind == Kind::Create) existed = system.exists(message.window);
    return false;
  };
  EXPECT_NE(system.createWindow(&probe, {}), kNoWindow);
  EXPECT_TRUE(existed);
  EXPECT_EQ(system.createWindow(nullptr, {}), kNoWindow);
  EXPECT_EQ(system.createWindow(&probe, {.owner = 999, .child = true}), kNoWindow);  // no such parent
}

// Command 10 starts a nested loop, which takes command 11. That posts quit 7 and then command 12,
// so the nested loop returns 7 with 12 still queued. The outer loop goes on, takes 12 and ends
// with its quit 3. A quit is thus used up by one loop and does not reach the loop around it.
TEST_F(WindowSystemTest, AQuitEndsTheInnermostLoop) {
  Probe& window = open("w");
  std::vector<std::string> order;
  window.handler = [&](Message& message) {
    if (message.kind != Kind::Command) return false;
    switch (message.commandId) {
      case 10:
        system.post({.kind = Kind::Command, .window = window.id, .commandId = 11});
        order.push_back("inner loop ended with " + std::to_string(system.runLoop()));
        break;
      case 11:
        system.postQuit(7);
        system.post({.kind = Kind::Command, .window = window.id, .commandId = 12});
        break;
      case 12:
        order.push_back("outer loop runs 12");
        system.postQuit(3);
        break;
    }
    return true;
  };
  system.post({.kind = Kind::Command, .window = window.id, .commandId = 10});
  EXPECT_EQ(system.runLoop(), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"inner loop ended with 7", "outer loop runs 12"}));
}

TEST_F(WindowSystemTest, CloseDestroysUnlessHandledAndTheDoneCommandsCloseByDefault) {
  Probe& refuses = open("refuses");
  refuses.handler = [](Message& message) { return message.kind == Kind::Close; };
  // These two must not post a quit on Destroy: the only quit is the one posted after the three
  // messages, so the loop gets through all of them.
  Probe& ok = open("ok", {}, false);
  Probe& cancel = open("cancel", {}, false);
  system.post({.kind = Kind::Close, .window = refuses.id});
  system.post({.kind = Kind::Command, .window = ok.id, .commandId = 1});
  system.post({.kind = Kind::Command, .window = cancel.id, .commandId = 2});
  system.postQuit(0);
  EXPECT_EQ(system.runLoop(), 0);
  EXPECT_TRUE(system.exists(refuses.id));
  EXPECT_FALSE(system.exists(ok.id));
  EXPECT_FALSE(system.exists(cancel.id));
  EXPECT_EQ(logOf({Kind::Command, Kind::Close, Kind::Destroy}),
            (std::vector<std::string>{"refuses Close", "ok Command 1", "ok Close", "ok Destroy",
                                      "cancel Command 2", "cancel Close", "cancel Destroy"}));
}

// One wait of 1000 ms holds all the ticks. The 100 ms timer ticks ten times and the 250 ms timer
// four times, at 250, 500, 750 and 1000, which makes the 14 entries in both lists.
TEST_F(WindowSystemTest, TimersTickInVirtualTimeInOrder) {
  Probe& window = open("w");
  std::vector<uint64_t> times;
  window.handler = [&](Message& message) {
    if (message.kind == Kind::Timer) times.push_back(display->now());
    return false;
  };
  ASSERT_TRUE(system.setTimer(window.id, 1, 100));
  ASSERT_TRUE(system.setTimer(window.id, 2, 250));
  display->wait(1000);
  display->endWhenDone = true;
  system.runLoop();
  std::string order;
  // The last character of a line is the timer id, which works because the ids here have one digit.
  for (const std::string& line : logOf({Kind::Timer})) order += line.back();
  // Both due at 500 and 1000: the one set first ticks first.
  EXPECT_EQ(order, "11211121121112");
  EXPECT_EQ(times,
            (std::vector<uint64_t>{100, 200, 250, 300, 400, 500, 500, 600, 700, 750, 800, 900, 1000, 1000}));
}

TEST_F(WindowSystemTest, KillingStopsATimerAndSettingAgainRestartsIt) {
  Probe& window = open("w");
  window.handler = [&](Message& message) {
    // At 300 both timers are due, and timer 1 ticks first because it was set first. Its handler
    // can therefore still stop timer 2, whose only tick remains the one at 150.
    if (message.kind == Kind::Timer && message.timerId == 1 && display->now() == 300) {
      system.killTimer(window.id, 2);  // due at 300 too, and already queued: it must not tick
    }
    return false;
  };
  system.setTimer(window.id, 1, 100);
  system.setTimer(window.id, 2, 150);
  system.setTimer(window.id, 3, 100);
  system.setTimer(window.id, 3, 40);       // replaces the 100 ms timer 3
  system.setTimer(window.id, 4, 0);        // at least 10 ms apart
  system.setTimer(window.id, 5, 5, true);  // precise: headless, on the virtual clock
  system.setTimer(window.id, 6, 50);
  display->wait(400);
  display->endWhenDone = true;
  system.runLoop();
  const auto count = [&](uint32_t id) {
    const std::vector<std::string> ticks = logOf({Kind::Timer});
    return std::count(ticks.begin(), ticks.end(), "w Timer " + std::to_string(id));
  };
  // Over 400 ms the 100 ms timer ticks 4 times, the 40 ms one 10 times and the 50 ms one 8 times.
  // An interval of 0 is raised to 10 ms and gives 40 ticks, but the precise timer keeps its 5 ms
  // and gives 80.
  EXPECT_EQ(count(1), 4);
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(3), 10);
  EXPECT_EQ(count(4), 40);
  EXPECT_EQ(count(5), 80);
  EXPECT_EQ(count(6), 8);
  system.killTimer(window.id, 6);
  log.clear();
  // The clock goes on from 400, so timer 1 ticks at 500, 600, 700 and 800.
  display->wait(400);
  system.runLoop();
  EXPECT_EQ(count(1), 4);
  EXPECT_EQ(count(6), 0);
}

class PreciseTimerTest : public WindowSystemTest {
 protected:
  // Not headless, so the display blocks in real time until wake() is called, as a precise timer
  // needs.
  PreciseTimerTest() : WindowSystemTest(false) {}
};

TEST_F(PreciseTimerTest, TicksWaitingWhileAHandlerRunsCoalesceIntoOne) {
  Probe& window = open("w");
  int ticks = 0;
  window.handler = [&](Message& message) {
    if (message.kind == Kind::Timer) {
      // The timer thread fires many times meanwhile; one tick waits.
      if (++ticks == 1) std::this_thread::sleep_for(std::chrono::milliseconds(60));
      // Posted after the sleep, so the command queues behind the tick already waiting. The order
      // is tick 1, tick 2, command, and the count stays at 2 however often the timer fired.
      if (ticks == 1) system.post({.kind = Kind::Command, .window = window.id, .commandId = 5});
      return true;
    }
    if (message.kind == Kind::Command) {
      system.killTimer(window.id, 1);  // drops a tick queued behind this command
      system.postQuit(0);
      return true;
    }
    return false;
  };
  ASSERT_TRUE(system.setTimer(window.id, 1, 1, true));
  EXPECT_EQ(system.runLoop(), 0);
  EXPECT_EQ(ticks, 2);
  EXPECT_GE(display->wakes, 1);
}

TEST_F(WindowSystemTest, ActivationAndFocusMoveInPairs) {
  Probe& a = open("a");
  WindowId focusDuringKill = kNoWindow;
  a.handler = [&](Message& message) {
    if (message.kind == Kind::KillFocus) focusDuringKill = system.focus();
    return false;
  };
  Probe& b = open("b");
  // The old window is deactivated before the new one is activated, and only then does focus move.
  // During KillFocus the system already reports the new focus, so a handler can see where it went.
  EXPECT_EQ(logOf({Kind::Activate, Kind::SetFocus, Kind::KillFocus}),
            (std::vector<std::string>{"a Activate", "a SetFocus", "a Deactivate", "b Activate", "a KillFocus",
                                      "b SetFocus"}));
  EXPECT_EQ(focusDuringKill, b.id);
  EXPECT_EQ(system.activeWindow(), b.id);

  log.clear();
  Probe& child = open("child", {.owner = a.id, .child = true, .rect = {0, 0, 9, 9}});
  system.setFocus(child.id);  // a's child: a becomes active first
  EXPECT_EQ(logOf({Kind::Activate, Kind::SetFocus, Kind::KillFocus}),
            (std::vector<std::string>{"b Deactivate", "a Activate", "b KillFocus", "child SetFocus"}));
  system.setFocus(child.id);

  log.clear();
  system.activate(b.id);
  system.destroyWindow(b.id);  // the next window takes over
  // A window being destroyed logs neither Deactivate nor KillFocus here. Focus passes to the
  // window a itself, not back to the child that had it earlier.
  EXPECT_EQ(logOf({Kind::Activate, Kind::SetFocus, Kind::KillFocus}),
            (std::vector<std::string>{"a Deactivate", "b Activate", "child KillFocus", "b SetFocus",
                                      "a Activate", "a SetFocus"}));
  EXPECT_EQ(system.activeWindow(), a.id);
  EXPECT_EQ(system.focus(), a.id);
}

TEST_F(WindowSystemTest, PaintComesWhenIdleWithTheInvalidBoundsAsClip) {
  Probe& window = open("w");
  display->endWhenDone = true;
  system.runLoop();
  system.invalidate(window.id, Rect{10, 10, 21, 21});  // right and bottom exclusive
  system.invalidate(window.id, Rect{30, 5, 41, 16});
  system.invalidate(window.id, Rect{-5, 400, 0, 500});  // outside the client area: nothing
  system.runLoop();
  // The first run paints the whole new window. The two later rectangles are joined to 10,5 to
  // 41,21 and painted once; the clip has inclusive edges, hence 40,20.
  EXPECT_EQ(logOf({Kind::Paint}), (std::vector<std::string>{"w Paint 0,0-239,293", "w Paint 10,5-40,20"}));
  system.show(window.id, false);
  system.invalidate(window.id);
  log.clear();
  system.runLoop();
  EXPECT_EQ(logOf({Kind::Paint}), std::vector<std::string>{});  // hidden windows are not painted
}

TEST_F(WindowSystemTest, TheMenuBarAndFullScreenMoveTheClientEdgeButTheInputPanelCoversIt) {
  Probe& a = open("a");
  Probe& b = open("b");
  // The screen is 320 high and the title bar takes 26, which leaves 294. The menu bar takes
  // another 26 and leaves 268, while the visible desktop still reaches down to 319.
  EXPECT_EQ(system.clientRect(b.id), (Rect{0, 0, 240, 294}));
  EXPECT_EQ(system.toScreen(b.id, {0, 0}), (Point{0, 26}));
  log.clear();
  system.setMenuBar(b.id, std::make_shared<Menu>());
  EXPECT_EQ(system.clientRect(b.id), (Rect{0, 0, 240, 268}));
  EXPECT_EQ(logOf({Kind::Size}), std::vector<std::string>{"b Size"});
  EXPECT_EQ(system.visibleDesktop(), (Rect{0, 26, 239, 319}));

  system.setInputPanel(b.id, true);
  EXPECT_TRUE(system.inputPanelRaised());
  // The bottom edge is 319 - 26 - 80 = 213. The client rectangle stays as it was, so a form has to
  // ask for the visible desktop to keep clear of the panel.
  EXPECT_EQ(system.visibleDesktop(), (Rect{0, 26, 239, 213}));  // the 80-pixel panel sits on the menu bar
  EXPECT_EQ(system.clientRect(b.id), (Rect{0, 0, 240, 268}));
  system.setInputPanel(b.id, true);  // no change: no second notice
  // The notices wait in the queue until a loop runs, and this quit, posted after them, does not
  // cut them off.
  system.postQuit(0);
  system.runLoop();
  EXPECT_EQ(logOf({Kind::SettingChange}), (std::vector<std::string>{"a SettingChange", "b SettingChange"}));
  system.setInputPanel(b.id, false);
  EXPECT_EQ(system.visibleDesktop(), (Rect{0, 26, 239, 319}));

  log.clear();
  system.setFullScreen(b.id, true);
  // Full screen gives the client both bars' space, 268 + 26 + 26 = 320, although the menu bar is
  // still set.
  EXPECT_EQ(system.clientRect(b.id), (Rect{0, 0, 240, 320}));
  EXPECT_EQ(logOf({Kind::Size}), std::vector<std::string>{"b Size"});
  Probe& dialog = open("dialog", {.owner = a.id, .rect = {20, 100, 219, 199}});
  // A window with its own rectangle loses nothing to bars: the client is the full 200 by 100 and
  // starts at 20,100.
  EXPECT_EQ(system.clientRect(dialog.id), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(system.toScreen(dialog.id, {1, 2}), (Point{21, 102}));
}

// Going from 96 to 192 doubles the bars, 26 to 52 and 80 to 160.
TEST(ScreenMetrics, BarsScaleWithTheResolution) {
  const ScreenMetrics vga = ScreenMetrics::forScreen({480, 640}, 192);
  EXPECT_EQ(vga.titleBarHeight, 52);
  EXPECT_EQ(vga.menuBarHeight, 52);
  EXPECT_EQ(vga.inputPanelHeight, 160);
  const ScreenMetrics qvga = ScreenMetrics::forScreen({240, 320}, 96);
  EXPECT_EQ(qvga.titleBarHeight, 26);
  EXPECT_EQ(qvga.inputPanelHeight, 80);
}

TEST_F(WindowSystemTest, CursorsAreKeptAndTheOldOneReturned) {
  EXPECT_EQ(system.cursor(), Cursor::Arrow);
  EXPECT_EQ(system.setCursor(Cursor::Wait), Cursor::Arrow);
  EXPECT_EQ(system.setCursor(Cursor::Hand), Cursor::Wait);
  EXPECT_EQ(system.cursor(), Cursor::Hand);
}

}  // namespace
}  // namespace orv::plat::test
