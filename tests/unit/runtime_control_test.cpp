// Runtime control seen from inside: the collector switch and the caller's error record.
#include <gtest/gtest.h>

#include "host/libraries.h"
#include "runtime/script_runner.h"
#include "runtime/string_table.h"
#include "runtime/table.h"

namespace orv {
namespace {

TEST(RuntimeControl, GcEnabledWithANonBoolReportsAndSwitchesCollectionOff) {
  auto in = host::newInterpreter();
  ASSERT_TRUE(in->gcEnabled);
  rt::CompileAndRun(*in, u"GCEnabled(1)");
  EXPECT_EQ(in->errorRecord.code, rt::ErrorCode::errBoolExpected);
  EXPECT_FALSE(in->gcEnabled);
}

TEST(RuntimeControl, CompileLexOfAMissingFileNamesItInTheCallersRecord) {
  auto in = host::newInterpreter();
  rt::CompileAndRun(*in, u"CompileLex('no_such_source.ovc', 'never_written.tok')");
  EXPECT_EQ(in->errorRecord.code, rt::ErrorCode::errFileNotFound);
  EXPECT_EQ(in->errorRecord.text1, u"no_such_source.ovc");
  EXPECT_EQ(rt::FormatError(in->errorRecord, *in), u"File not found no_such_source.ovc");
}

TEST(RuntimeControl, RunScriptLeavesTheCallersRecordClear) {
  auto in = host::newInterpreter();
  rt::CompileAndRun(*in, u"var r = RunScript('Max(1)') var s = RunScript('var x = )')");
  EXPECT_TRUE(in->errorRecord.ok());
}

// Backward jumps and script calls take a step each; when none is left every run
// unwinds as after Die, the outermost silently, and nothing after the loop runs.
TEST(RuntimeControl, AStepBudgetEndsTheScriptAsDieDoes) {
  for (const char16_t* loop : {u"while true end", u"function f() end while true f() end",
                               u"function g() while true end end g()", u"var h = null function h() h() end h()",
                               u"while true var r = RunScript('while true end') end"}) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(loop)));
    auto in = host::newInterpreter();
    in->stepBudget = 100;
    rt::CompileAndRun(*in, u"var reached = false " + std::u16string(loop) + u" reached = true");
    EXPECT_TRUE(in->errorRecord.ok());
    EXPECT_EQ(in->stepBudget, 0);
    const rt::Value reached = rt::TableGet(in->globals, rt::makeStr(rt::InternUtf8(*in, "reached")));
    EXPECT_TRUE(reached.type == rt::ValueType::Bool && !reached.isTrue());
  }
}

}  // namespace
}  // namespace orv
