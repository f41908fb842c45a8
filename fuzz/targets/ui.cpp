// Random forms shown headless and driven by random steps, with the collector running at every entry
// into script from native code and at every safe point after an allocation, so that a value native
// code holds unrooted across a computed property or a handler is freed at once. Every run must end
// with its forms closed. ORV_FUZZ_SHOW=1 prints each case's script and events file (and the error
// the script ended with), which `orvane --events` replays with ORV_GC_STRESS=1.
#include <cstdio>
#include <cstdlib>

#include "fuzz/scratch.h"
#include "fuzz/ui_case.h"
#include "host/libraries.h"
#include "host/screen_setup.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/script_runner.h"

// Ends a script that loops or lays out without end; nine cases in ten take less than 600 steps, and
// repainting a whole form thousands of times is slow under the sanitizers.
constexpr int64_t kSteps = 5000;

[[noreturn]] void fail(const char* why) {
  std::fflush(stdout);
  std::fprintf(stderr, "ui target: %s\n", why);
  std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool stressed = setenv("ORV_GC_STRESS", "1", 1) == 0;  // before the first collector
  if (!stressed) fail("cannot ask for the collector's stress mode");
  const bool show = std::getenv("ORV_FUZZ_SHOW") != nullptr;
  const orv::fuzz::UiCase form = orv::fuzz::uiCase(orv::fuzz::bytesOf(data, size));
  if (show) std::printf("%s\n--- events\n%s", form.script.c_str(), form.events.c_str());
  orv::plat::EventScript events = orv::plat::parseEventScript(form.events, "ui.events");
  if (!events.error.empty()) fail(events.error.c_str());  // the generator writes only steps the parser knows
  orv::host::CommandLine headless;
  headless.headless = true;
  orv::host::startScreen(headless, std::move(events));

  const std::unique_ptr<orv::rt::Interpreter> interpreter = orv::host::newInterpreter();
  interpreter->stepBudget = kSteps;
  orv::rt::CompileAndRun(*interpreter, orv::plat::utf8ToUtf16(form.script));
  orv::rt::ErrorRecord& error = interpreter->errorRecord;
  if (show && !error.ok())
    std::printf("--- error: %s\n", orv::plat::utf16ToUtf8(orv::rt::FormatError(error, *interpreter)).c_str());
  // The generator writes only scripts that compile: the compiler's errors lie between these two.
  if (error.code > orv::rt::ErrorCode::errOutOfMemory && error.code < orv::rt::ErrorCode::errFewArguments)
    fail("the script does not compile");
  if (orv::plat::WindowSystem::instance().activeWindow() != orv::plat::kNoWindow) fail("a form outlived its Show");
  return 0;
}
