// The message box on a screen: its look, and its answers by keys, pen, closing and its owner going.
#include "platform/controls/message_box_window.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/display/display.h"
#include "platform/display/virtual_keys.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

constexpr Color kButtonFace{220, 220, 220};
constexpr Color kCaption{0, 51, 153};
constexpr Color kFrame{64, 64, 64};

// A desktop-like display whose input the test decides at each idle moment, the screen in hand.
class ScriptedScreen final : public Display {
 public:
  std::function<std::optional<InputEvent>()> next;
  int idles = 0;
  bool gaveUp = false;  // a box that never ended was taken away by force

  void present(const Bitmap&) override {}
  std::optional<InputEvent> nextEvent(int) override {
    if (++idles <= 20) return next();
    gaveUp = true;  // a box that ignores its input fails its test rather than hanging it
    return InputEvent{.kind = InputEvent::Kind::Quit};
  }
  uint64_t now() const override { return 0; }
  bool headless() const override { return false; }
};

class Owner final : public WindowProcedure {
 public:
  bool handle(Message&) override { return false; }
};

// The inclusive spans of button-face pixels along one screen row.
std::vector<std::pair<int, int>> faceSpans(const Bitmap& screen, int y) {
  std::vector<std::pair<int, int>> spans;
  for (int x = 0; x < screen.width(); ++x) {
    if (screen.pixel(x, y) != kButtonFace) continue;
    if (spans.empty() || spans.back().second != x - 1) spans.push_back({x, x});
    spans.back().second = x;
  }
  return spans;
}

// The centres of the buttons, found on the row above the lowest that holds
// button faces (the first button's thicker frame ends its face a row higher).
std::vector<Point> buttonCentres(const Bitmap& screen) {
  for (int y = screen.height() - 1; y > 0; --y) {
    if (faceSpans(screen, y).empty()) continue;
    std::vector<Point> centres;
    for (const auto& [left, right] : faceSpans(screen, y - 1)) centres.push_back({(left + right) / 2, y - 5});
    return centres;
  }
  return {};
}

class MessageBoxWindowTest : public ::testing::Test {
 protected:
  MessageBoxWindowTest() {
    auto display = std::make_unique<ScriptedScreen>();
    screen = display.get();
    system.start(std::move(display), ScreenMetrics::forScreen({240, 320}, 96));
    WindowOptions options;
    options.title = u"Owner";
    owner = system.createWindow(&ownerProcedure, options);
  }

  void TearDown() override { EXPECT_FALSE(screen->gaveUp); }

  std::optional<std::string> show(std::span<const char* const> words,
                                  MessageIcon icon = MessageIcon::Information) {
    screen->idles = 0;
    return runMessageBoxWindow(system, u"Save the changes to the file?", u"Editor", words, icon);
  }

  static InputEvent key(int code) { return {.kind = InputEvent::Kind::Key, .key = code}; }

  WindowSystem system;
  ScriptedScreen* screen = nullptr;
  Owner ownerProcedure;
  WindowId owner = kNoWindow;
};

constexpr const char* kOk[] = {"ok"};
constexpr const char* kOkCancel[] = {"ok", "cancel"};
constexpr const char* kYesNo[] = {"yes", "no"};
constexpr const char* kYesNoCancel[] = {"yes", "no", "cancel"};

TEST_F(MessageBoxWindowTest, KeysAndClosingAnswerWithTheFirstOrTheMostCautiousButton) {
  struct Case {
    std::span<const char* const> words;
    InputEvent input;
    const char* answer;
  };
  const Case cases[] = {
      {kYesNoCancel, key(kKeyReturn), "yes"},
      {kYesNoCancel, key(kKeyEscape), "cancel"},
      {kYesNo, key(kKeyEscape), "no"},
      {kOk, key(kKeyEscape), "ok"},
      {kOkCancel, key(kKeyReturn), "ok"},
      {kYesNo, {.kind = InputEvent::Kind::Close}, "no"},
      {kOkCancel, {.kind = InputEvent::Kind::Close}, "cancel"},
  };
  for (const Case& c : cases) {
    bool ownerDisabled = false;
    screen->next = [&] {
      ownerDisabled = !system.isEnabled(owner);
      return c.input;
    };
    EXPECT_EQ(show(c.words), c.answer) << c.words.size() << " " << c.input.key;
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(system.isEnabled(owner));
    EXPECT_EQ(system.activeWindow(), owner);
  }
}

TEST_F(MessageBoxWindowTest, IsDrawnWithItsCaptionAndButtonsAndAnswersTheTappedButton) {
  std::vector<InputEvent> taps;
  bool looked = false;
  screen->next = [&]() -> std::optional<InputEvent> {
    if (!looked) {
      looked = true;
      const Bitmap& shot = system.screen();
      const std::vector<Point> centres = buttonCentres(shot);
      EXPECT_EQ(centres.size(), 3u);
      if (centres.size() != 3) return key(kKeyEscape);
      EXPECT_EQ(shot.pixel(120, centres[0].y - 40), kWhite);  // the body above the buttons
      // Return presses the first button, which shows it with a frame two lines thick.
      const int low = centres[0].y + 4;  // a row of face without the labels
      const auto faces = faceSpans(shot, low);
      EXPECT_EQ(shot.pixel(faces[0].first - 2, low), kFrame);
      EXPECT_EQ(shot.pixel(faces[1].first - 2, low), kWhite);
      EXPECT_EQ(shot.pixel(faces[2].first - 2, low), kWhite);
      // A press on "No" that slides off and comes up outside answers nothing.
      taps = {{.kind = InputEvent::Kind::PenDown, .point = centres[1]},
              {.kind = InputEvent::Kind::PenMove, .point = {centres[1].x, 2}},
              {.kind = InputEvent::Kind::PenUp, .point = {centres[1].x, 2}},
              {.kind = InputEvent::Kind::PenDown, .point = centres[1]},
              {.kind = InputEvent::Kind::PenUp, .point = centres[1]}};
    }
    if (taps.empty()) return std::nullopt;
    InputEvent next = taps.front();
    taps.erase(taps.begin());
    return next;
  };
  EXPECT_EQ(show(kYesNoCancel, MessageIcon::Question), "no");
  EXPECT_TRUE(taps.empty());
}

TEST_F(MessageBoxWindowTest, HasACaptionBarInTheBoxColour) {
  bool seen = false;
  screen->next = [&] {
    const Bitmap& shot = system.screen();
    for (int y = 0; y < shot.height() && !seen; ++y) seen = shot.pixel(120, y) == kCaption;
    return key(kKeyReturn);
  };
  EXPECT_EQ(show(kOk), "ok");
  EXPECT_TRUE(seen);
}

TEST_F(MessageBoxWindowTest, EndsItsLoopWhenItsOwnerIsDestroyed) {
  screen->next = [&]() -> std::optional<InputEvent> {
    system.destroyWindow(owner);
    return std::nullopt;
  };
  EXPECT_EQ(show(kYesNo), "no");
  EXPECT_FALSE(system.exists(owner));
}

}  // namespace
}  // namespace orv::plat
