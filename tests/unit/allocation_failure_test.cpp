// Every allocation of representative scripts fails in turn: each run ends cleanly or with
// errOutOfMemory, the interpreter stays usable, no form stays open, and nothing leaks (the sanitizer
// build checks).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/command_line.h"
#include "host/libraries.h"
#include "host/screen_setup.h"
#include "platform/display/event_script.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/allocation_hook.h"
#include "runtime/script_runner.h"

namespace orv::rt {
namespace {

const char16_t* const kScripts[] = {
    u"var t = {} var i = 0 while i < 40 t[] = 'x' & i i = i + 1 end var s = AsStr(t)",
    u"var f function f(n) if n < 1 return {} end return {f(n - 1), n, n & ''} end var x = f(12)",
    u"var e = Eval('{a = 1, b = {2, \"three\"}}') var s = 'abc'.Upper() & Count(e) & e.b[1]",
    u"var r = RunScript('var q = {1, 2} q.x = q') var m = Max(3, 4) & AsStr(r)",
    u"for k : v in {1, 2, y = {3}} var w = AsStr(v) & k end",
    // Tables and strings that grow: array and keyed parts, and a text built piece by piece.
    u"var t = {} var s = '' var i = 0 while i < 150 t[i] = i t['k' & i] = {i} s = s & i & ',' i = i + 1 end",
};

// The headless cases whose forms, views and events run with each allocation failing: a form that
// grows, views added and removed, placeholders, pages, list and sheet items, typing, menus,
// controls, timers, nested forms and a whole application.
const char* const kForms[] = {"containers_growing",
                              "containers_add_remove",
                              "containers_placeholders",
                              "paged_tabs",
                              "lists_scroll_keys",
                              "sheets_pen",
                              "edit_typing",
                              "menu_popup",
                              "controls_combo",
                              "timer_ticks",
                              "modal_nested",
                              "example_notes"};

// What scripts print (message boxes in a headless run) goes nowhere while one runs.
class QuietOutput {
 public:
  QuietOutput() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietOutput() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `run` on fresh interpreters: once counting the allocations it makes, then once for each of
// them failing. After each failure the interpreter must still run a script.
void failEachAllocation(const std::function<void(Interpreter&)>& run) {
  int64_t allocations = 0;
  {
    auto in = host::newInterpreter();
    FailAllocation(0);
    run(*in);
    allocations = AllocationsCounted();
    ASSERT_TRUE(in->errorRecord.ok()) << plat::utf16ToUtf8(FormatError(in->errorRecord, *in));
  }
  ASSERT_GT(allocations, 0);
  for (int64_t k = 1; k <= allocations; ++k) {
    SCOPED_TRACE(k);
    auto in = host::newInterpreter();
    FailAllocation(k);
    run(*in);
    FailAllocation(0);
    EXPECT_TRUE(in->errorRecord.ok() || in->errorRecord.code == ErrorCode::errOutOfMemory)
        << plat::utf16ToUtf8(FormatError(in->errorRecord, *in));
    in->errorRecord.clear();
    CompileAndRun(*in, u"var after = {1, 2} after[] = AsStr(after)");
    EXPECT_TRUE(in->errorRecord.ok()) << static_cast<int>(in->errorRecord.code);
  }
}

TEST(AllocationFailure, EachFailedAllocationEndsTheScriptWithOutOfMemory) {
  for (const char16_t* script : kScripts) {
    SCOPED_TRACE(plat::utf16ToUtf8(script));
    failEachAllocation([script](Interpreter& in) { CompileAndRun(in, script); });
  }
}

TEST(AllocationFailure, EachFailedAllocationEndsAFormAndItsEventsWithOutOfMemory) {
  const std::filesystem::path cases = std::filesystem::path(__FILE__).parent_path().parent_path() / "ui";
  for (const char* name : kForms) {
    SCOPED_TRACE(name);
    const std::u16string script = plat::utf8ToUtf16(fileText(cases / (std::string(name) + ".ovc")));
    const std::filesystem::path steps = cases / (std::string(name) + ".events");
    plat::EventScript events =
        std::filesystem::exists(steps) ? plat::parseEventScript(fileText(steps), name) : plat::EventScript{};
    ASSERT_EQ(events.error, "");
    std::erase_if(events.steps, [](const plat::HeadlessStep& step) {  // the screenshots belong to the case
      return step.event && step.event->kind == plat::InputEvent::Kind::Screenshot;
    });
    failEachAllocation([&](Interpreter& in) {
      host::CommandLine headless;
      headless.headless = true;
      host::startScreen(headless, events);
      {
        const QuietOutput quiet;
        CompileAndRun(in, script);
      }
      EXPECT_EQ(plat::WindowSystem::instance().activeWindow(), plat::kNoWindow);
    });
  }
}

}  // namespace
}  // namespace orv::rt
