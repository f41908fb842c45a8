// The page methods of TSwitch and TTabs: AddItem, DeleteItem and SwitchView.
#include "runtime/root.h"
#include "runtime/native.h"
#include "views/paged_view.h"
#include "views/property.h"
#include "views/tabs_view.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// The table argument of AddItem; null (with errTableExpected recorded) when it is none.
rt::ScriptTable* pageArgument(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return nullptr;
  rt::Value table;
  rt::ArgTable(in, table, 1);
  return in.errorRecord.ok() ? table.table : nullptr;
}

// The new page (created, placed and sent OnCreate as any added child) becomes
// current without showing, hiding or OnSwitch. The argument check popped the
// page and the container, so both are rooted while their scripts run.
int switchAddItem(Interpreter& in) {
  rt::ScriptTable* table = pageArgument(in);
  auto* paged = dynamic_cast<PagedView*>(ThisView(in));
  if (!table || !paged) return 0;
  const rt::Root keepPage(in, rt::makeTable(table)), keepSelf(in, rt::makePtr(paged));
  if (!paged->addChild(table)) return 0;
  const int index = static_cast<int>(paged->childTables().size()) - 1;
  paged->setCurrentIndex(index);
  return rt::PushValue(in, rt::makeNum(index));
}

int tabsAddItem(Interpreter& in) {
  rt::ScriptTable* table = pageArgument(in);
  auto* tabs = dynamic_cast<TabsView*>(ThisView(in));
  if (!table || !tabs) return 0;
  const rt::Root keepPage(in, rt::makeTable(table)), keepSelf(in, rt::makePtr(tabs));
  const int index = tabs->addPage(table);
  return index < 0 ? 0 : rt::PushValue(in, rt::makeNum(index));
}

// Asks the container and all its pages first; a refusal leaves everything as it was.
int deleteItem(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const double index = rt::ArgNumber(in, 1);
  auto* paged = dynamic_cast<PagedView*>(ThisView(in));
  if (!in.errorRecord.ok() || !paged) return 0;
  const rt::Root keep(in, rt::makePtr(paged));
  if (!paged->canClose() || !in.errorRecord.ok()) return 0;
  paged->removeAt(NumberToInt(index));
  paged->switchTo(0);
  return 0;
}

int switchView(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const double index = rt::ArgNumber(in, 1);
  auto* paged = dynamic_cast<PagedView*>(ThisView(in));
  if (!in.errorRecord.ok() || !paged) return 0;
  paged->switchTo(NumberToInt(index));
  return 0;
}

constexpr rt::NativeEntry kSwitchMethods[] = {
    {"AddItem", switchAddItem}, {"DeleteItem", deleteItem}, {"SwitchView", switchView}};
constexpr rt::NativeEntry kTabsMethods[] = {
    {"AddItem", tabsAddItem}, {"DeleteItem", deleteItem}, {"SwitchView", switchView}};

}  // namespace

rt::ScriptTable* RegisterSwitchClass(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, CreateNative<PagedView>);
  rt::RegisterMethods(interpreter, prototype, kSwitchMethods);
  return prototype;
}

rt::ScriptTable* RegisterTabsClass(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, CreateNative<TabsView>);
  rt::RegisterMethods(interpreter, prototype, kTabsMethods);
  return prototype;
}

}  // namespace orv::views
