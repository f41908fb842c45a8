// Choosing the display backend and starting the window system on it.
#include "host/screen_setup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/display/deferred_display.h"
#include "platform/display/headless.h"
#include "platform/display/sdl.h"
#include "platform/wm/window_system.h"

namespace orv::host {
namespace {

bool desktopPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Scripted input and screenshots belong to headless runs; asking for them asks for one.
bool headlessRequested(const CommandLine& commandLine) {
  return commandLine.headless || commandLine.events || commandLine.screenshot;
}

std::unique_ptr<plat::Display> headlessDisplay(std::vector<plat::HeadlessStep> steps,
                                              std::optional<std::string> screenshot) {
  auto headless = std::make_unique<plat::HeadlessDisplay>(std::move(steps), std::move(screenshot));
  headless->setActiveWindowProbe([] { return plat::WindowSystem::instance().activeWindow(); });
  return headless;
}

// The desktop window, or headless when it cannot be opened.
std::unique_ptr<plat::Display> openDesktop(plat::Size screen, std::optional<int> zoom) {
  std::string error;
  if (std::unique_ptr<plat::Display> desktop = plat::SdlDisplay::open(screen, zoom, error)) return desktop;
  std::fprintf(stderr, "orvane: cannot open a desktop window (%s); running headless\n", error.c_str());
  return headlessDisplay({}, std::nullopt);
}

}  // namespace

bool desktopWanted(const CommandLine& commandLine) {
  return !headlessRequested(commandLine) && desktopPresent();
}

plat::EventScript loadEventScript(const CommandLine& commandLine) {
  return commandLine.events ? plat::readEventScript(*commandLine.events) : plat::EventScript{};
}

ScreenMode startScreen(const CommandLine& commandLine, plat::EventScript events) {
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  const plat::ScreenMetrics metrics = plat::ScreenMetrics::forScreen(commandLine.screen, commandLine.dpi);
  if (desktopWanted(commandLine)) {
    // The window opens when the script first shows something.
    windows.start(std::make_unique<plat::DeferredDisplay>([screen = commandLine.screen, zoom = commandLine.zoom] {
                    return openDesktop(screen, zoom);
                  }),
                  metrics);
    return ScreenMode::Desktop;
  }
  windows.start(headlessDisplay(std::move(events.steps), commandLine.screenshot), metrics);
  return ScreenMode::Headless;
}

}  // namespace orv::host
