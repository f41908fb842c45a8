// Runtime control seen from inside: the collector switch and the caller's error record.
#include <gtest/gtest.h>

#include "host/libraries.h"
#include "runtime/script_runner.h"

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

}  // namespace
}  // namespace orv
