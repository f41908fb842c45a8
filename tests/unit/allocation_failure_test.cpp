// Every allocation of representative scripts fails in turn, first of the runtime's own objects, then
// of every C++ allocation (the containers of views, windows and platform code): each run ends
// cleanly or with errOutOfMemory, the interpreter stays usable, no form stays open, a stored value
// stays whole, and nothing leaks (the sanitizer build checks).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/libraries.h"
#include "host/screen_setup.h"
#include "host/start.h"
#include "platform/display/event_script.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/allocation_hook.h"
#include "runtime/script_runner.h"
#include "tests/unit/failing_new.h"
#include "tests/unit/scratch_folder.h"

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
// controls, timers, nested forms, a photo, a chart, drawing, contacts and whole applications.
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
                              "example_notes",
                              "bitmap_view_photo",
                              "chart_bars",
                              "draw_gradient",
                              "example_contact"};

// What scripts print (message boxes in a headless run, errors) goes nowhere while one runs.
class QuietOutput {
 public:
  explicit QuietOutput(int output = STDOUT_FILENO) : output_(output), saved_(dup(output)) {
    flush();
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, output_);
    close(null);
  }
  ~QuietOutput() {
    flush();
    dup2(saved_, output_);
    close(saved_);
  }

 private:
  void flush() const { std::fflush(output_ == STDOUT_FILENO ? stdout : stderr); }

  int output_;
  int saved_;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One way of failing the k-th allocation: the runtime's objects and table growth, or every C++
// allocation (the containers of views, windows and platform code too).
struct Countdown {
  void (*arm)(int64_t count);
  int64_t (*counted)();
};
constexpr Countdown kRuntimeObjects{FailAllocation, AllocationsCounted};
constexpr Countdown kEveryNew{test::FailNew, test::NewsCounted};

// One representative run: `prepare` comes before the countdown starts, `run` counts down, `check`
// looks at what the run left after the countdown has stopped.
struct Case {
  std::function<void(Interpreter&)> run;
  std::function<void()> prepare = [] {};
  std::function<void()> check = [] {};
};

// Runs the case on fresh interpreters: once counting the allocations it makes, then once for each
// of them failing. After each failure the interpreter must still run a script.
void failEachAllocation(const Countdown& countdown, const Case& test) {
  int64_t allocations = 0;
  {
    auto in = host::newInterpreter();
    test.prepare();
    countdown.arm(0);
    test.run(*in);
    allocations = countdown.counted();
    ASSERT_TRUE(in->errorRecord.ok()) << plat::utf16ToUtf8(FormatError(in->errorRecord, *in));
  }
  ASSERT_GT(allocations, 0);
  for (int64_t k = 1; k <= allocations; ++k) {
    SCOPED_TRACE(k);
    auto in = host::newInterpreter();
    test.prepare();
    countdown.arm(k);
    test.run(*in);
    countdown.arm(0);
    EXPECT_TRUE(in->errorRecord.ok() || in->errorRecord.code == ErrorCode::errOutOfMemory)
        << plat::utf16ToUtf8(FormatError(in->errorRecord, *in));
    test.check();
    in->errorRecord.clear();
    CompileAndRun(*in, u"var after = {1, 2} after[] = AsStr(after)");
    EXPECT_TRUE(in->errorRecord.ok()) << static_cast<int>(in->errorRecord.code);
  }
}

void failEachAllocation(const Case& test) {
  for (const Countdown& countdown : {kRuntimeObjects, kEveryNew}) failEachAllocation(countdown, test);
}

TEST(AllocationFailure, EachFailedAllocationEndsTheScriptWithOutOfMemory) {
  for (const std::u16string script : kScripts) {
    SCOPED_TRACE(plat::utf16ToUtf8(script));
    failEachAllocation({.run = [&script](Interpreter& in) { CompileAndRun(in, script); }});
  }
}

// A stored value is replaced whole or not at all, with no temporary file left beside it, and the
// folder is listed and the value read back whichever allocation fails.
TEST(AllocationFailure, EachFailedAllocationLeavesAStoredValueWhole) {
  const test::ScratchFolder folder("allocation");
  const std::filesystem::path state = std::filesystem::path(folder.path()) / "state.txt";
  const std::u16string path = plat::utf8ToUtf16(state.string());
  const std::u16string value = u"{1, 'two', {x = 3, y = {true, null}}}";
  const auto stored = [&](const std::u16string& stored) {
    auto in = host::newInterpreter();
    CompileAndRun(*in, u"ToFile(" + stored + u", '" + path + u"')");
    return fileText(state);
  };
  const std::string before = stored(u"'before'");
  const std::string after = stored(value);
  ASSERT_NE(before, after);
  const std::u16string script = u"ToFile(" + value + u", '" + path + u"') var back = FromFile('" + path +
                                u"') var names = ScanDir('" + plat::utf8ToUtf16(folder.path()) + u"/*.*')";
  failEachAllocation({
      .run = [&](Interpreter& in) { CompileAndRun(in, script); },
      .prepare = [&] { std::ofstream(state, std::ios::binary) << before; },
      .check =
          [&] {
            const std::string text = fileText(state);
            EXPECT_TRUE(text == before || text == after) << text;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
          },
  });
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
    failEachAllocation({
        .run =
            [&](Interpreter& in) {
              const QuietOutput quiet;
              CompileAndRun(in, script);
            },
        .prepare =  // the screen, as the program starts it before it runs a script
        [&] {
          host::CommandLine headless;
          headless.headless = true;
          host::startScreen(headless, events);
        },
        .check = [] { EXPECT_EQ(plat::WindowSystem::instance().activeWindow(), plat::kNoWindow); },
    });
  }
}

// A whole run from the command line: the script and events files read, the screen started, the
// application run. Whichever allocation fails, it ends with an exit status, 1 when memory ran out.
TEST(AllocationFailure, EachFailedAllocationOfAWholeRunEndsItWithAStatus) {
  const std::filesystem::path cases = std::filesystem::path(__FILE__).parent_path().parent_path() / "ui";
  std::vector<std::string> arguments{"orvane",
                                     "--headless",
                                     "--answer=no,yes",
                                     "--events",
                                     (cases / "example_notes.events").string(),
                                     (cases / "example_notes.ovc").string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  int status = -1;
  const auto run = [&](Interpreter&) {
    const QuietOutput quiet, quietErrors(STDERR_FILENO);
    status = host::start(static_cast<int>(argv.size()), argv.data());
  };
  auto in = host::newInterpreter();
  run(*in);
  ASSERT_EQ(status, 0);
  failEachAllocation({.run = run, .check = [&] {
                        EXPECT_TRUE(status == 0 || status == 1) << status;
                        EXPECT_EQ(plat::WindowSystem::instance().activeWindow(), plat::kNoWindow);
                      }});
}

}  // namespace
}  // namespace orv::rt
