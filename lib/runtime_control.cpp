// Runtime control: nested script runs, token files, the collector switch,
// the application name and the message locale (gEnvironment).
#include "lib/runtime_control.h"

#include <string>

#include "compiler/lexer.h"
#include "platform/fs/file.h"
#include "runtime/native.h"
#include "runtime/script_runner.h"
#include "runtime/string_table.h"

namespace orv::lib {
namespace {

using rt::Interpreter;

constexpr size_t kScriptPathLimit = 259;
// Nested runs stack up on the native call stack; a script that keeps running
// itself ends with a stack overflow in the innermost run instead of a crash.
constexpr int kMaxNestedRuns = 64;
int nestedRuns = 0;

struct NestedRun {
  NestedRun() { ++nestedRuns; }
  ~NestedRun() { --nestedRuns; }
  NestedRun(const NestedRun&) = delete;
  NestedRun& operator=(const NestedRun&) = delete;
};

// The host's way of making a fully equipped interpreter for nested scripts.
InterpreterFactory interpreterFactory = nullptr;

void setMember(Interpreter& interpreter, rt::ScriptTable* table, const char* name, const rt::Value& value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(interpreter, name)), value);
}

// Runs a text in a fresh interpreter; null when it ran cleanly (or ended
// through Die), else a table with the error's "pos" and "text".
int RunScript(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 2)) return 0;
  const std::u16string text(rt::ArgText(interpreter, 1)->view());
  std::u16string path;
  if (rt::ArgsGiven(interpreter) == 2) path = rt::ArgText(interpreter, 2)->view().substr(0, kScriptPathLimit);

  const NestedRun nesting;
  std::unique_ptr<Interpreter> nested = interpreterFactory();
  nested->localeStore.scriptPath = std::move(path);
  nested->stepBudget = interpreter.stepBudget;  // the nested script spends the caller's steps
  if (nestedRuns > kMaxNestedRuns) {
    rt::ReportError(*nested, rt::ErrorCode::errStackOverflow);
  } else {
    rt::CompileAndRun(*nested, text);
  }
  interpreter.stepBudget = nested->stepBudget;
  rt::ErrorRecord& record = nested->errorRecord;
  if (record.ok()) return 0;

  const std::u16string message = rt::FormatError(record, *nested);
  const double position = record.position;
  nested.reset();
  rt::ScriptTable* result = rt::CreateTable(interpreter);
  setMember(interpreter, result, "pos", rt::makeNum(position));
  setMember(interpreter, result, "text", rt::makeStr(rt::Intern(interpreter, message)));
  return rt::PushValue(interpreter, rt::makeTable(result));
}

// Compiles a source file into a token file; a compile error is shown and dropped.
int CompileLex(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  const rt::StringObject* sourceName = rt::ArgText(interpreter, 1);
  const std::u16string tokenFile(rt::ArgText(interpreter, 2)->view());
  const auto bytes = plat::readWholeFile(sourceName->utf8());
  if (!bytes) {
    rt::ReportError(interpreter, rt::ErrorCode::errFileNotFound, sourceName->view());
    return 0;
  }
  std::unique_ptr<Interpreter> nested = interpreterFactory();
  rt::CompileOnly(*nested, comp::decodeSourceText(*bytes), tokenFile);
  rt::ShowError(nested->errorRecord, *nested);
  return 0;
}

int NewObjectsNum(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  return rt::PushValue(interpreter, rt::makeNum(interpreter.collector.newObjects));
}

// The name is stored as given, whatever its kind.
int SetAppName(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  rt::SetGlobal(interpreter, "gAppName", rt::Arg(interpreter, 1));
  return 0;
}

// A flag that is not a bool reports errBoolExpected and switches collection off.
int GCEnabled(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 1)) return 0;
  if (rt::ArgsGiven(interpreter) == 1) interpreter.gcEnabled = rt::ArgBool(interpreter, 1);
  return rt::PushValue(interpreter, rt::makeBool(interpreter.gcEnabled));
}

int SetLocale(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 1, 1)) return 0;
  rt::SetLocale(interpreter, rt::ArgText(interpreter, 1)->view());
  return 0;
}

int SetLocStr(Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 3, 3)) return 0;
  const rt::StringObject* locale = rt::ArgText(interpreter, 1);
  const rt::StringObject* code = rt::ArgText(interpreter, 2);
  const rt::StringObject* format = rt::ArgText(interpreter, 3);
  rt::SetLocStr(interpreter, locale->view(), code->view(), format->view());
  return 0;
}

}  // namespace

void registerRuntimeControl(Interpreter& interpreter, InterpreterFactory factory) {
  interpreterFactory = factory;
  rt::RegisterFunction(interpreter, "RunScript", RunScript);
  rt::RegisterFunction(interpreter, "CompileLex", CompileLex);
  rt::RegisterFunction(interpreter, "NewObjectsNum", NewObjectsNum);
  rt::RegisterFunction(interpreter, "SetAppName", SetAppName);
  rt::RegisterFunction(interpreter, "GCEnabled", GCEnabled);
  rt::ScriptTable* environment = rt::CreateTable(interpreter);
  rt::RegisterMethod(interpreter, environment, "SetLocale", SetLocale);
  rt::RegisterMethod(interpreter, environment, "SetLocStr", SetLocStr);
  rt::RegisterGlobal(interpreter, "gEnvironment", environment);
}

}  // namespace orv::lib
