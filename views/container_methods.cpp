// AddView and RemoveView: children added to and removed from a container by the script.
#include "views/container_methods.h"

#include "runtime/root.h"
#include "views/container_view.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// The container of `this` and the table argument, both rooted by the caller
// while the child's scripts run; false after errTableExpected.
bool containerCall(Interpreter& in, rt::Value& self, rt::Value& argument) {
  if (!rt::CheckArgs(in, 1, 1)) return false;
  self = rt::Arg(in, 0);
  rt::ArgTable(in, argument, 1);
  return in.errorRecord.ok();
}

int AddView(Interpreter& in) {
  rt::Value self, table;
  if (!containerCall(in, self, table)) return 0;
  const rt::Root keepSelf(in, self);
  const rt::Root keepTable(in, table);
  if (auto* container = dynamic_cast<ContainerView*>(View::of(in, self))) container->addChild(table.table);
  return 0;
}

// A table that is not a child of this container leaves it as it was.
int RemoveView(Interpreter& in) {
  rt::Value self, table;
  if (!containerCall(in, self, table)) return 0;
  auto* container = dynamic_cast<ContainerView*>(View::of(in, self));
  View* child = View::of(in, table);
  if (!container || !child) return 0;
  if (const int index = container->indexOf(child); index >= 0) container->removeAt(index);
  return 0;
}

constexpr rt::NativeEntry kChildMethods[] = {{"AddView", AddView}, {"RemoveView", RemoveView}};

}  // namespace

rt::ScriptTable* RegisterArrangedClass(Interpreter& interpreter, const char* name,
                                       rt::NativeFunction create) {
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, create);
  rt::RegisterMethods(interpreter, prototype, kChildMethods);
  return prototype;
}

}  // namespace orv::views
