// The script methods of TList and TScrollList.
#include "runtime/native.h"
#include "runtime/root.h"
#include "views/list_view.h"
#include "views/property.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// `Point2Pos(point)`: the item under a point in device pixels of the form's client area, or −1;
// nothing when a coordinate is not a number.
int Point2Pos(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  rt::Value point;
  rt::ArgTable(in, point, 1);
  if (!in.errorRecord.ok()) return 0;
  // `this` first: computed coordinates run script over the popped arguments.
  auto* list = dynamic_cast<ListView*>(ThisView(in));
  const rt::Root keepList(in, list ? rt::makePtr(list) : rt::Value{});
  const std::optional<int> x = NumberProperty(in, point.table, "x");
  const std::optional<int> y = NumberProperty(in, point.table, "y");
  if (!x || !y || !list) return 0;
  return rt::PushValue(in, rt::makeNum(list->itemAt({*x, *y})));
}

int ScrollCurPosToView(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (auto* list = dynamic_cast<ListView*>(ThisView(in))) list->scrollCursorIntoView();
  return 0;
}

}  // namespace

rt::ScriptTable* RegisterListClass(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, CreateNative<ListView>);
  rt::RegisterMethod(interpreter, prototype, "Point2Pos", Point2Pos);
  return prototype;
}

rt::ScriptTable* RegisterScrollListClass(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = RegisterViewClass(interpreter, name, CreateNative<ScrollListView>);
  rt::RegisterMethod(interpreter, prototype, "Point2Pos", Point2Pos);
  rt::RegisterMethod(interpreter, prototype, "ScrollCurPosToView", ScrollCurPosToView);
  return prototype;
}

}  // namespace orv::views
