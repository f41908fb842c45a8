// The headless backend: events-file steps, their errors, virtual time and the ending of a run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/display/headless.h"
#include "platform/display/virtual_keys.h"
#include "platform/wm/message.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

using Kind = InputEvent::Kind;

// The input events of an events file's steps, waits left out.
std::vector<InputEvent> eventsOf(std::string_view text) {
  // gtest's fatal ASSERT macros need a function that returns void, so this check is an EXPECT.
  // After a parse error the step list is empty, and the size assertions of the callers stop them
  // before they index into it.
  const EventScript script = parseEventScript(text, "steps.txt");
  EXPECT_EQ(script.error, "");
  std::vector<InputEvent> events;
  for (const HeadlessStep& step : script.steps) {
    // Only a wait has no event, so the indexes used by the callers count input events and not
    // lines of the script.
    if (step.event) events.push_back(*step.event);
  }
  return events;
}

TEST(EventScript, EachLineGivesItsEvents) {
  const auto events = eventsOf(
      "# a comment\n"
      "tap 10 20\n"
      "\n"
      "  down 1 2\r\n"
      "move -3 4\n"
      "up 5 6\n"
      "key LEFT\n"
      "key q\n"
      "key 7\n"
      "key 13\n"
      "key 0x1b\n"
      "key f12\n"
      "text  two  spaces ü\n"
      "screenshot out dir/shot.png \n"
      "close\n");
  // Fifteen lines give fourteen events: the comment and the blank line give none, and the tap
  // gives a pen down and a pen up at the same point. The size is asserted because the checks below
  // use fixed indexes.
  ASSERT_EQ(events.size(), 14u);
  const Kind kinds[] = {Kind::PenDown, Kind::PenUp, Kind::PenDown,    Kind::PenMove, Kind::PenUp,
                        Kind::Key,     Kind::Key,   Kind::Key,        Kind::Key,     Kind::Key,
                        Kind::Key,     Kind::Text,  Kind::Screenshot, Kind::Close};
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].kind, kinds[i]) << i;
  EXPECT_EQ(events[0].point, (Point{10, 20}));
  EXPECT_EQ(events[1].point, (Point{10, 20}));
  EXPECT_EQ(events[3].point, (Point{-3, 4}));
  // The codes of events 5 to 10. A single digit names the digit key, so "7" gives '7' (0x37) and
  // not code 7, while "13" and "0x1b" are read as a decimal and a hexadecimal code. Letters give
  // their upper-case code.
  const int keys[] = {0x25, 'Q', '7', 0x0D, 0x1B, 0x7B};
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(events[5 + i].key, keys[i]) << i;
  EXPECT_EQ(events[11].text, u" two  spaces ü");  // the rest of the line after one separator
  // The space inside the path belongs to it; the one at the end of the line is dropped.
  EXPECT_EQ(events[12].path, "out dir/shot.png");
}

TEST(EventScript, AMalformedLineNamesTheFileAndLineAndGivesNoSteps) {
  // Step names must match in letter case, so "Tap" is unknown, although key names such as "LEFT"
  // and "q" are taken in either case. Numbers must be whole and complete: 1.5, a missing Y and a
  // third number all give the same message.
  const std::pair<const char*, const char*> cases[] = {
      {"jump 1 2", "steps.txt:2: unknown step \"jump\""},
      {"tap 1", "steps.txt:2: tap needs X and Y as whole numbers"},
      {"move 1 2 3", "steps.txt:2: move needs X and Y as whole numbers"},
      {"down 1.5 2", "steps.txt:2: down needs X and Y as whole numbers"},
      {"key", "steps.txt:2: key needs one key name or code"},
      {"key leftish", "steps.txt:2: unknown key \"leftish\""},
      {"key 300", "steps.txt:2: unknown key \"300\""},
      {"key f25", "steps.txt:2: unknown key \"f25\""},
      {"text", "steps.txt:2: text needs the text to type"},
      {"wait -5", "steps.txt:2: wait needs the milliseconds as a whole number"},
      {"wait soon", "steps.txt:2: wait needs the milliseconds as a whole number"},
      {"screenshot   ", "steps.txt:2: screenshot needs a file name"},
      {"close now", "steps.txt:2: close takes nothing after it"},
      {"Tap 1 2", "steps.txt:2: unknown step \"Tap\""},
      // Control bytes are shown, never sent to the terminal.
      {"\x1b[2Jtap 1 2", "steps.txt:2: unknown step \"\\x1b[2Jtap\""},
      {"key \x1b]0;title\x07\x7f", "steps.txt:2: unknown key \"\\x1b]0;title\\x07\\x7f\""},
  };
  for (const auto& [line, error] : cases) {
    // The bad line stands between two good ones. The number 2 in the message shows that lines
    // count from one, and the empty step list shows that the valid wait before it is thrown away
    // too, so a script with an error does not run in part.
    const EventScript script = parseEventScript(std::string("wait 5\n") + line + "\ntap 1 1\n", "steps.txt");
    EXPECT_EQ(script.error, error) << line;
    EXPECT_TRUE(script.steps.empty()) << line;
  }
}

TEST(EventScript, ReadsAFileAndReportsOneThatCannotBeRead) {
  test::ScratchFolder folder("events");
  const std::string path = folder.path() + "/steps.txt";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << "tap 1 2\nbogus\n";
  EXPECT_EQ(readEventScript(path).error, path + ":2: unknown step \"bogus\"");
  std::ofstream(path, std::ios::trunc) << "";
  const EventScript empty = readEventScript(path);
  EXPECT_EQ(empty.error, "");
  EXPECT_TRUE(empty.steps.empty());
  // The second path is the folder itself. It has to be reported as unreadable and must not pass
  // for an empty script, which is valid and gives no error.
  for (const std::string& bad : {folder.path() + "/missing.txt", folder.path()}) {
    EXPECT_EQ(readEventScript(bad).error, bad + ": cannot read the events file");
  }
}

HeadlessDisplay displayFor(std::string_view text, std::optional<std::string> screenshot = std::nullopt) {
  EventScript script = parseEventScript(text, "steps.txt");
  // A script with an error would leave a display without steps, which goes straight to its ending;
  // this check shows the real cause first.
  EXPECT_EQ(script.error, "");
  return HeadlessDisplay(std::move(script.steps), std::move(screenshot));
}

// A loop with a timer every 30 ms sees each wait in slices that end on its ticks.
TEST(HeadlessDisplay, WaitsAdvanceVirtualTimeOnlyUpToEachTimeout) {
  HeadlessDisplay display = displayFor("tap 1 1\nwait 100\nkey up\nwait 0\nwait 20\nclose\n");
  EXPECT_EQ(display.now(), 0u);
  EXPECT_EQ(display.nextEvent(30)->kind, Kind::PenDown);
  EXPECT_EQ(display.nextEvent(30)->kind, Kind::PenUp);
  EXPECT_EQ(display.now(), 0u);  // input takes no time
  // The wait of 100 ms is used up in slices of 30, 30, 30 and 10. The fourth call stops where the
  // wait ends and not at its timeout, so the clock shows 100 and not 120. An empty result means
  // that a call brought no input.
  for (uint64_t expected : {30, 60, 90, 100}) {
    EXPECT_FALSE(display.nextEvent(30));
    EXPECT_EQ(display.now(), expected);
  }
  EXPECT_EQ(display.nextEvent(30)->key, 0x26);
  EXPECT_FALSE(display.nextEvent(0));  // a due timer: no time passes
  EXPECT_EQ(display.now(), 100u);
  EXPECT_FALSE(display.nextEvent(-1));  // no timer: the whole wait at once
  // The wait of 0 adds nothing to the clock: 100 and the wait of 20 give 120.
  EXPECT_EQ(display.now(), 120u);
  EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Close);
  EXPECT_EQ(display.now(), 120u);
}

TEST(HeadlessDisplay, EndsWithTheScreenshotThenClosesRetriedWhileRefusedThenQuit) {
  uint32_t active = 7;
  HeadlessDisplay display = displayFor("key return\n", "shot.png");
  // The probe captures the variable by reference, so the assignments below change the active
  // window between two calls.
  display.setActiveWindowProbe([&active] { return active; });
  EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Key);
  const std::optional<InputEvent> shot = display.nextEvent(-1);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->kind, Kind::Screenshot);
  EXPECT_EQ(shot->path, "shot.png");
  // The form closed at the first Close: the next form (a modal's owner) gets a full set of tries.
  EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Close);
  active = 3;
  // Window 3 gets four tries of its own before the Quit. If the Close already sent to window 7
  // counted too, only three would come.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Close) << i;
  EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Quit);
  // Quit is repeated for as long as the same window stays active.
  EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Quit);
  active = 2;  // the quit destroyed it; another window is tried again
  EXPECT_EQ(display.nextEvent(-1)->kind, Kind::Close);
  // The whole ending takes no virtual time, even though its calls set no timeout.
  EXPECT_EQ(display.now(), 0u);
}

TEST(HeadlessDisplay, WithoutStepsOrScreenshotTheFirstIdleClosesTheForm) {
  // No probe is set here, so the ending has to work without one.
  HeadlessDisplay display({}, std::nullopt);
  EXPECT_TRUE(display.headless());
  EXPECT_EQ(display.nextEvent(50)->kind, Kind::Close);
}

TEST(VirtualKeys, NamesLettersDigitsAndCodes) {
  // Names match in any letter case. "65" and "0x41" are the same code in two notations, while "0"
  // is the digit key. A function key outside F1 to F24, the code 255 and a bare "0x" give no key.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"back", 0x08},     {"TAB", 0x09},       {"return", 0x0D},     {"escape", 0x1B},
      {"space", 0x20},    {"Left", 0x25},      {"down", 0x28},       {"f1", 0x70},
      {"F24", 0x87},      {"a", 'A'},          {"Z", 'Z'},           {"0", '0'},
      {"65", 65},         {"0x41", 0x41},      {"f0", std::nullopt}, {"255", std::nullopt},
      {"", std::nullopt}, {"-", std::nullopt}, {"0x", std::nullopt},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(virtualKeyByName(name), code) << name;
}

TEST(VirtualKeys, ChordsNameTheHeldModifiersBeforeTheKey) {
  // The last part is the key and the parts before it are modifiers, combined as bits. "Ctrl" and
  // "Control" mean the same one. A single unknown or empty part makes the whole name invalid.
  const std::pair<const char*, std::optional<std::pair<int, int>>> cases[] = {
      {"Shift+Left", std::pair{0x25, kModShift}},
      {"ctrl+c", std::pair{'C', kModControl}},
      {"Control+Alt+Delete", std::pair{0x2E, kModControl | kModAlt}},
      {"alt+down", std::pair{0x28, kModAlt}},
      {"shift", std::pair{0x10, 0}},  // a modifier key alone is a key
      {"up", std::pair{0x26, 0}},
      {"Shift+", std::nullopt},
      {"Meta+a", std::nullopt},
      {"shift+sideways", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    const std::optional<KeyChord> chord = keyChordByName(name);
    // This must be fatal: the lines below read both optionals, and the continue covers only the
    // case where both are empty.
    ASSERT_EQ(chord.has_value(), expected.has_value()) << name;
    if (!chord) continue;
    EXPECT_EQ(chord->key, expected->first) << name;
    EXPECT_EQ(chord->modifiers, expected->second) << name;
  }
  // The key step of an events file takes the same chord names and passes the modifiers on in its
  // event.
  const auto events = eventsOf("key Ctrl+Shift+End\n");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, 0x23);
  EXPECT_EQ(events[0].modifiers, kModControl | kModShift);
}

TEST(VirtualKeys, DesktopKeysMapToTheSameCodes) {
  // SDL's letter keycodes are the lower-case characters, so SDLK_a (0x61) has to become 'A'
  // (0x41). Keypad Enter and the right Shift share the codes of the main keys. SDL's keycodes for
  // F12 and F13 are not adjacent while the codes 0x7B and 0x7C are, so one offset cannot serve all
  // function keys.
  const std::pair<SDL_Keycode, std::optional<int>> cases[] = {
      {SDLK_KP_ENTER, 0x0D}, {SDLK_RSHIFT, 0x10}, {SDLK_a, 'A'},          {SDLK_9, '9'},
      {SDLK_F12, 0x7B},      {SDLK_F13, 0x7C},    {SDLK_BACKSPACE, 0x08}, {SDLK_PRINTSCREEN, std::nullopt},
  };
  for (const auto& [sdl, code] : cases) EXPECT_EQ(virtualKeyOfSdl(sdl), code) << sdl;
}

}  // namespace
}  // namespace orv::plat
