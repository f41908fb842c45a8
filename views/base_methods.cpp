// The methods every view prototype carries.
#include "runtime/string_table.h"
#include "runtime/text_form.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/style.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// Implements the methods that scripts can call on any view. Each one checks its argument count
// first and returns 0 when it has nothing to push, so a failed call gives the script no value. The
// view is looked up from argument 0 and may be null, and code that uses the form's window first
// checks that the form is still alive. RegisterBaseSet puts the methods on a new prototype and
// makes it a global; RegisterViewClass does the same and adds the class's own Create.
int pushTable(Interpreter& in, rt::ScriptTable* table) {
  return table ? rt::PushValue(in, rt::makeTable(table)) : 0;
}

int Redraw(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (View* view = ThisView(in)) {
    view->layout();
    view->invalidate();
  }
  return 0;
}

int Show(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (View* view = ThisView(in)) view->show();
  return 0;
}

int Hide(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (View* view = ThisView(in)) view->hide();
  return 0;
}

// Gives null for a null view, a view without a form, or a form that is gone. The alive check takes
// the pointer itself and has to come before the form is used.
View* rootOf(View* view) {
  return view && view->form() && FormWindow::isAlive(view->form()) ? view->form()->rootView() : nullptr;
}

int GetView(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::u16string id(rt::ArgText(in, 1)->view());
  View* root = rootOf(ThisView(in));
  if (!root) return 0;
  View* found = root->findById(id);
  // An unknown id gives the root view, not nothing, so a script cannot tell a miss by an empty
  // result.
  return pushTable(in, (found ? found : root)->table());
}

int Parent(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  View* view = ThisView(in);
  if (!view) return 0;
  // A view without a parent returns itself, so a script that climbs the tree must stop when the
  // result no longer changes.
  return pushTable(in, view->parent() ? view->parent()->table() : view->table());
}

int Form(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  View* view = ThisView(in);
  if (!view || !view->form() || !FormWindow::isAlive(view->form())) return 0;
  return pushTable(in, view->form()->table());
}

int GetRect(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  View* view = ThisView(in);
  if (!view) return 0;
  const plat::Rect r = view->contentRect();
  const int dpiX = view->form() ? view->form()->dpiX() : 96;
  const int dpiY = view->form() ? view->form()->dpiY() : 96;
  const int left = ToDips(r.left, dpiX), top = ToDips(r.top, dpiY);
  const int right = ToDips(r.right, dpiX), bottom = ToDips(r.bottom, dpiY);
  rt::ScriptTable* table = rt::CreateTable(in);
  SetNumber(in, table, "left", left);
  SetNumber(in, table, "top", top);
  // Both edges are inclusive, hence the + 1: at 96 dpi, 10 to 59 gives a width of 50. Each edge is
  // converted first and the size taken from the results, so left + width - 1 is the converted
  // right edge.
  SetNumber(in, table, "width", right - left + 1);
  SetNumber(in, table, "height", bottom - top + 1);
  return pushTable(in, table);
}

// Measuring runs property getters; the view must outlive them.
int AutoHeight(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  // Must start before the view is looked up, and lasts until the result has been pushed.
  rt::CollectionPause pause(in);
  View* view = ThisView(in);
  return rt::PushValue(in, rt::makeNum(view ? view->naturalHeight() : 0));
}

int AutoWidth(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  rt::CollectionPause pause(in);
  View* view = ThisView(in);
  return rt::PushValue(in, rt::makeNum(view ? view->naturalWidth() : 0));
}

int SetFocus(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  View* view = ThisView(in);
  if (view && view->form() && FormWindow::isAlive(view->form())) view->form()->focusOn(view);
  return 0;
}

int SetCursor(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::u16string name(rt::ArgText(in, 1)->view());
  View* view = ThisView(in);
  if (const std::optional<plat::Cursor> cursor = ParseCursor(name); view && cursor) view->setCursor(*cursor);
  return 0;
}

int PrevCursor(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (View* view = ThisView(in)) view->restoreCursor();
  return 0;
}

int SetTimer(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 2)) return 0;
  const double milliseconds = rt::ArgNumber(in, 1);
  const bool precise = rt::ArgsGiven(in) == 2 && rt::ArgBool(in, 2);
  if (!in.errorRecord.ok()) return 0;
  const double whole = std::trunc(milliseconds);
  // Fractions are cut off, so 99.9 becomes 99. Zero, negative numbers, NaN and values of 2^32 or
  // more all become 0, because converting a double outside the range of uint32_t is undefined.
  const uint32_t ms = whole > 0 && whole < 4294967296.0 ? static_cast<uint32_t>(whole) : 0;
  if (View* view = ThisView(in)) view->setTimer(ms, precise);
  return 0;
}

int KillTimer(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (View* view = ThisView(in)) view->stopTimer();
  return 0;
}

int dipToPixels(Interpreter& in, bool vertical) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const double dips = rt::ArgNumber(in, 1);
  if (!in.errorRecord.ok()) return 0;
  View* view = ThisView(in);
  if (!view || !view->form() || !FormWindow::isAlive(view->form())) {
    // Without a live form there is no resolution to scale by, so the number comes back unscaled as
    // an integer.
    return rt::PushValue(in, rt::makeNum(NumberToInt(dips)));
  }
  const int dpi = vertical ? view->form()->dpiY() : view->form()->dpiX();
  return rt::PushValue(in, rt::makeNum(ToPixels(dips, dpi)));
}

int Dip2PxX(Interpreter& in) { return dipToPixels(in, false); }
int Dip2PxY(Interpreter& in) { return dipToPixels(in, true); }

int Point2View(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  rt::Value point;
  rt::ArgTable(in, point, 1);
  if (!in.errorRecord.ok()) return 0;
  View* view = ThisView(in);
  const rt::Root keepView(in, view ? rt::makePtr(view) : rt::Value{});  // computed coordinates run script
  std::optional<int> x = NumberProperty(in, point.table, "x");
  std::optional<int> y = NumberProperty(in, point.table, "y");
  // One missing coordinate resets both: a table with only x = 50 is looked up at 0,0, not at 50,0.
  if (!x || !y) x = y = 0;
  // Looked up only after the coordinates are read, since script run by a getter could have closed
  // the form by then.
  View* root = rootOf(view);
  if (!root) return 0;
  View* hit = root->hitTest({*x, *y});
  return pushTable(in, (hit ? hit : root)->table());
}

int IsGroup(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  View* view = ThisView(in);
  return rt::PushValue(in, rt::makeBool(view && view->isGroup()));
}

constexpr rt::NativeEntry kBaseMethods[] = {
    {"Default", DefaultMethod},       {"Redraw", Redraw},         {"Show", Show},          {"Hide", Hide},
    {"GetView", GetView},       {"Parent", Parent},         {"Form", Form},          {"GetRect", GetRect},
    {"AutoHeight", AutoHeight}, {"AutoWidth", AutoWidth},   {"SetFocus", SetFocus},  {"SetCursor", SetCursor},
    {"PrevCursor", PrevCursor}, {"SetTimer", SetTimer},     {"KillTimer", KillTimer}, {"Dip2PxX", Dip2PxX},
    {"Dip2PxY", Dip2PxY},       {"Point2View", Point2View}, {"IsGroup", IsGroup},
};

}  // namespace

// Stores argument 0, the prototype the method was called on, in the given table under the parent
// key. The same table is returned, not a copy, so the call can be used inside an expression.
int DefaultMethod(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  rt::Value table;
  rt::ArgTable(in, table, 1);
  if (!in.errorRecord.ok()) return 0;
  rt::TableSet(table.table, in.parentKey, rt::Arg(in, 0));
  return rt::PushValue(in, table);
}

// The result can be null, so callers test it before use.
View* ThisView(Interpreter& interpreter) { return View::of(interpreter, rt::Arg(interpreter, 0)); }

rt::ScriptTable* RegisterBaseSet(Interpreter& interpreter, const char* name) {
  rt::ScriptTable* prototype = rt::CreateTable(interpreter);
  rt::RegisterMethods(interpreter, prototype, kBaseMethods);
  rt::RegisterGlobal(interpreter, name, prototype);
  return prototype;
}

// Create is added after the prototype has become a global; both names lead to the same table, so
// scripts still find it.
rt::ScriptTable* RegisterViewClass(Interpreter& interpreter, const char* name, rt::NativeFunction create) {
  rt::ScriptTable* prototype = RegisterBaseSet(interpreter, name);
  rt::RegisterMethod(interpreter, prototype, "Create", create);
  return prototype;
}

}  // namespace orv::views
