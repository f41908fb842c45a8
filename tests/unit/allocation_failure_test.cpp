// Every allocation of representative scripts fails in turn: each run ends cleanly or with
// errOutOfMemory, the interpreter stays usable, and nothing leaks (the sanitizer build checks).
#include <gtest/gtest.h>

#include "host/libraries.h"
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
};

TEST(AllocationFailure, EachFailedAllocationEndsTheScriptWithOutOfMemory) {
  for (const char16_t* script : kScripts) {
    SCOPED_TRACE(std::u16string_view(script).size());
    int64_t allocations = 0;
    {
      auto in = host::newInterpreter();
      FailAllocation(0);
      CompileAndRun(*in, script);
      allocations = AllocationsCounted();
      ASSERT_TRUE(in->errorRecord.ok());
    }
    ASSERT_GT(allocations, 0);
    for (int64_t k = 1; k <= allocations; ++k) {
      SCOPED_TRACE(k);
      auto in = host::newInterpreter();
      FailAllocation(k);
      CompileAndRun(*in, script);
      FailAllocation(0);
      EXPECT_TRUE(in->errorRecord.ok() || in->errorRecord.code == ErrorCode::errOutOfMemory);
      in->errorRecord.clear();
      CompileAndRun(*in, u"var after = {1, 2} after[] = AsStr(after)");
      EXPECT_TRUE(in->errorRecord.ok()) << static_cast<int>(in->errorRecord.code);
    }
  }
}

}  // namespace
}  // namespace orv::rt
