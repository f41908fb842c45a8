// The Today screen around a script's run.
#include "host/today_run.h"

#include <cstdint>

#include "platform/controls/today_screen.h"
#include "runtime/native.h"
#include "runtime/script_runner.h"

namespace orv::host {
namespace {

// Scripts only pass the instance on; any value but none will do.
constexpr uintptr_t kProgramInstance = 1;

rt::Value windowValue(plat::WindowId window) {
  return rt::makeBinary(reinterpret_cast<void*>(uintptr_t{window}));
}

}  // namespace

void runOnTodayScreen(rt::Interpreter& interpreter, const std::u16string& text) {
  plat::TodayScreen today(plat::WindowSystem::instance());
  if (today.open()) {
    rt::SetGlobal(interpreter, "gTodayParentWnd", windowValue(today.window()));
    rt::SetGlobal(interpreter, "gTodayHInst", rt::makeBinary(reinterpret_cast<void*>(kProgramInstance)));
  }
  rt::CompileAndRun(interpreter, text);
  if (interpreter.errorRecord.ok()) today.runUntilClosed();
}

}  // namespace orv::host
