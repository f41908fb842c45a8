// The desktop's display opens on first use: never for a run that shows nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/display/deferred_display.h"

namespace orv::plat {
namespace {

// A backend that counts what reaches it.
struct CountingDisplay final : Display {
  explicit CountingDisplay(bool isHeadless) : isHeadless(isHeadless) {}
  void present(const Bitmap&) override { ++presents; }
  // Answers at once with Close, an event the tests can recognise as coming from this backend.
  std::optional<InputEvent> nextEvent(int) override { return InputEvent{.kind = InputEvent::Kind::Close}; }
  uint64_t now() const override { return 42; }
  bool headless() const override { return isHeadless; }
  void wake() override { ++wakes; }
  bool isHeadless;
  int presents = 0;
  int wakes = 0;
};

TEST(DeferredDisplay, OpensItsBackendOnceWhenFirstNeeded) {
  struct Use {
    const char* name;
    // Whether this use has to create the backend; wake is the one that must not.
    bool opens;
    std::function<void(Display&)> use;
  };
  // Each use, twice on a fresh display.
  const Use uses[] = {
      {"headless", true, [](Display& display) { EXPECT_FALSE(display.headless()); }},
      {"wake", false, [](Display& display) { display.wake(); }},
      {"now", true, [](Display& display) { EXPECT_EQ(display.now(), 42u); }},
      {"nextEvent", true, [](Display& display) { EXPECT_EQ(display.nextEvent(0)->kind, InputEvent::Kind::Close); }},
      {"clipboard", true, [](Display& display) { display.setClipboardText(u"x"); }},
      {"cursor", true, [](Display& display) { display.setCursor(Cursor{}); }},
  };
  for (const auto& [name, opens, use] : uses) {
    SCOPED_TRACE(name);
    int opened = 0;
    CountingDisplay* backend = nullptr;
    DeferredDisplay display([&] {
      ++opened;
      auto made = std::make_unique<CountingDisplay>(false);
      // Ownership leaves with the returned pointer, so this raw one serves only to read the
      // counters while the display is alive.
      backend = made.get();
      return made;
    });
    use(display);
    // The second call must reuse the backend from the first, so the factory still counts one.
    use(display);
    EXPECT_EQ(opened, opens ? 1 : 0);
    // In the wake case the factory never ran and backend is still null.
    if (backend) EXPECT_EQ(backend->wakes, 0);
  }
}

TEST(DeferredDisplay, ForwardsToTheBackendItOpenedAlsoAHeadlessFallback) {
  CountingDisplay* backend = nullptr;
  DeferredDisplay display([&] {
    auto made = std::make_unique<CountingDisplay>(true);
    backend = made.get();
    return made;
  });
  const Bitmap screen(2, 2);
  // Presenting is what opens the backend here, so the calls after it meet one that already exists.
  display.present(screen);
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(display.headless());
  // Unlike a wake before opening, which creates nothing, this one has to reach the backend and be
  // counted.
  display.wake();
  EXPECT_EQ((std::pair{backend->presents, backend->wakes}), (std::pair{1, 1}));
}

}  // namespace
}  // namespace orv::plat
