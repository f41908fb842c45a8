// Script function objects.
#include "runtime/function.h"

#include "runtime/allocation_hook.h"
#include "runtime/gc.h"
#include "runtime/interpreter.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "runtime/vm_code.h"

namespace orv::rt {

ScriptFunction::ScriptFunction() : localNames(CreateOwnedTable()), slotCount(makeNum(0)) {}

ScriptFunction::~ScriptFunction() { localNames->destroy(); }

// The local names are kept alive with the function, so its table never holds a
// string the collector has freed.
void ScriptFunction::markChildren(GarbageCollector& collector) { localNames->markChildren(collector); }

ScriptFunction* CreateFunction(Interpreter& interpreter) {
  CheckAllocation();
  auto* function = new ScriptFunction();
  interpreter.collector.RegisterPlain(function);
  TableSet(function->localNames, makeStr(Intern(interpreter, u"this")), makeNum(0));
  function->slotCount = makeNum(1);
  return function;
}

}  // namespace orv::rt
