// The base behaviour of views: properties, events, timers, hit-testing and painting.
#include "views/view.h"

#include <unordered_map>

#include "runtime/native.h"
#include "runtime/text_form.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {
namespace {

// Timers are identified by an id of their own, so a tick for a view that has
// gone finds nothing.
std::unordered_map<uint32_t, View*>& timers() {
  // The map holds plain pointers. They stay valid because stopTimer, which the destructor calls,
  // removes the view's entry.
  static std::unordered_map<uint32_t, View*> registry;
  return registry;
}
// Starts at 1 because a timerId_ of 0 means that the view has no timer.
uint32_t nextTimerId = 1;

// Calls the table's handler with the arguments; false when it has none.
bool invokeHandler(View& view, const char* name, std::initializer_list<rt::Value> args = {}) {
  if (!view.table()) return false;
  // Looking the handler up first lets callers tell "no handler" from a handler that ran. One that
  // ran counts as having handled the event, whatever it returned and even if it raised an error.
  if (rt::FindMember(view.interpreter(), view.table(), name).isNull()) return false;
  rt::Value result;
  rt::InvokeMethod(view.table(), view.interpreter(), name, result, args);
  return true;
}

}  // namespace

View::View(rt::Interpreter& interpreter) : interpreter_(interpreter) {}

View::~View() {
  // Must happen before the object goes, or a late tick would find a dangling pointer in the
  // registry. In a destructor this call reaches only the View version, not an override.
  stopTimer();
  // The form may have been destroyed first, so the pointer is checked before it is used.
  if (form_ && FormWindow::isAlive(form_)) form_->forget(this);
}

// The form too: a view that outlives its form's window still answers Form()
// and GetView(), so the form must not be freed (and its address reused) first.
// The parent as well: handlers the view leaves unanswered go on to it, and Parent() answers it,
// also after a computed `views` has dropped the parent from the tree.
void View::markChildren(rt::GarbageCollector& collector) {
  if (table_) collector.MarkObject(table_);
  if (parent_) collector.MarkObject(parent_);
  if (form_ && FormWindow::isAlive(form_)) collector.MarkObject(form_);
}

void View::stopTimer() {
  if (timerId_ == 0) return;
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  // The window system may not be running any more; the registry entry and the fields are cleared
  // all the same.
  if (windows.started()) windows.killTimer(hostWindow_, timerId_);
  timers().erase(timerId_);
  timerId_ = 0;
  precise_ = false;
}

void View::setTimer(uint32_t milliseconds, bool precise) {
  // A view has at most one timer, so starting one replaces the other. If the new one cannot be
  // started, the view is left with none.
  stopTimer();
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  if (!windows.started() || hostWindow_ == plat::kNoWindow) return;
  // Each attempt takes a new number, even a failed one, so a tick still queued for a stopped timer
  // does not match its successor.
  const uint32_t id = nextTimerId++;
  if (!windows.setTimer(hostWindow_, id, milliseconds, precise)) return;
  // Recorded only after the window system has accepted the timer, so a failed start leaves no
  // entry behind.
  timerId_ = id;
  precise_ = precise;
  timers()[id] = this;
}

void View::setCursor(plat::Cursor cursor) {
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  // While a cursor is saved, further calls change nothing. The saved one therefore remains the
  // cursor from before the first call.
  if (savedCursor_ || !windows.started()) return;
  savedCursor_ = windows.setCursor(cursor);
}

void View::restoreCursor() {
  if (!savedCursor_) return;
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  if (windows.started()) windows.setCursor(*savedCursor_);
  // Forgotten even when it could not be put back, so that the next setCursor works again.
  savedCursor_.reset();
}

View* View::ofTimer(uint32_t timerId) {
  auto found = timers().find(timerId);
  return found == timers().end() ? nullptr : found->second;
}

void View::onTimerTick() { Property(interpreter_, table_, "OnTimer"); }

// Only stores the links. The host window comes later through createIn, and the rectangle through
// setRect.
void View::attach(View* parent, FormWindow* form, rt::ScriptTable* table) {
  parent_ = parent;
  form_ = form;
  table_ = table;
}

// Until this has run, setTimer and invalidate return without doing anything, as they need a
// window.
void View::createIn(plat::WindowId hostWindow) { hostWindow_ = hostWindow; }

plat::Rect View::contentRect() {
  const Margins m = MarginsOf(*this);
  // A rectangle of 0, 0, 99, 49 with margins of 5 gives 5, 5, 94, 44. Margins larger than the view
  // give an inverted rectangle, so callers must cope with a negative extent.
  return {rect_.left + m.left, rect_.top + m.top, rect_.right - m.right, rect_.bottom - m.bottom};
}

void View::paint(plat::DeviceContext& dc, const plat::Rect& clip) {
  if (visible_ && rect_.overlaps(clip)) drawContent(dc, clip);
}

View* View::hitTest(plat::Point point) { return rect_.contains(point) ? this : nullptr; }

View* View::findById(std::u16string_view id) {
  // Tests this view alone; a view without a matching `id` answers null.
  return TextProperty(interpreter_, table_, "id") == id ? this : nullptr;
}

View* View::findByWindow(plat::WindowId window) { return hostWindow_ == window ? this : nullptr; }

void View::invalidate() {
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  if (!windows.started() || hostWindow_ == plat::kNoWindow) return;
  // rect_ includes its right and bottom edges, while the window system's rectangle ends before
  // them: 0 to 9 becomes 0 to 10. Without the + 1 the last row and column would not be repainted.
  windows.invalidate(hostWindow_, plat::Rect{rect_.left, rect_.top, rect_.right + 1, rect_.bottom + 1});
}

int View::layoutHeight() {
  const rt::Value value = Property(interpreter_, table_, "GetAutoHeight");
  // The script's number wins; a missing GetAutoHeight or an answer of another type falls back to
  // the view's own measurement, which is made only then.
  return value.isNum() ? NumberToInt(value.num) : naturalHeight();
}

int View::layoutWidth() {
  // Follows the same rule as layoutHeight.
  const rt::Value value = Property(interpreter_, table_, "GetAutoWidth");
  return value.isNum() ? NumberToInt(value.num) : naturalWidth();
}

void View::drawBackground(plat::DeviceContext& dc) { DrawBackground(*this, dc); }

void View::fireCreate() { Property(interpreter_, table_, "OnCreate"); }

bool View::canClose() {
  const rt::Value answer = Property(interpreter_, table_, "OnClose");
  // Without an OnClose handler, or with one that returns nothing, closing is allowed; any other
  // answer must be true.
  return answer.isNull() || answer.isTrue();
}

// Pen events carry a new table with the point in DIPs of the form window.
static rt::Value pointTable(View& view, plat::Point point) {
  rt::Interpreter& in = view.interpreter();
  rt::ScriptTable* table = rt::CreateTable(in);
  // Without a form the point is taken at 96 DPI, where DIPs equal pixels. At 192 DPI a point at x
  // 100 is reported as 50.
  const int dpiX = view.form() ? view.form()->dpiX() : 96;
  const int dpiY = view.form() ? view.form()->dpiY() : 96;
  SetNumber(in, table, "x", ToDips(point.x, dpiX));
  SetNumber(in, table, "y", ToDips(point.y, dpiY));
  return rt::makeTable(table);
}

void View::fireClick() {
  // An unanswered click climbs from parent to parent until a view has a handler or there is no
  // parent left.
  if (!invokeHandler(*this, "OnClick") && parent_) parent_->fireClick();
}

void View::fireMouseDown(plat::Point point) {
  // The handler is looked up before the call so that the point table is made only for a view that
  // will use it. The parent gets the original pixel point, not one already converted to DIPs.
  if (!table_ || rt::FindMember(interpreter_, table_, "OnMouseDown").isNull()) {
    if (parent_) parent_->fireMouseDown(point);
    return;
  }
  invokeHandler(*this, "OnMouseDown", {pointTable(*this, point)});
}

void View::fireMouseUp(plat::Point point) {
  // Passed on like fireMouseDown, but looked up separately: one view may take the press and its
  // parent the release.
  if (!table_ || rt::FindMember(interpreter_, table_, "OnMouseUp").isNull()) {
    if (parent_) parent_->fireMouseUp(point);
    return;
  }
  invokeHandler(*this, "OnMouseUp", {pointTable(*this, point)});
}

void View::fireMouseMove(plat::Point point) {
  // Moves can come in quick succession, and those that no view handles create no tables.
  if (!table_ || rt::FindMember(interpreter_, table_, "OnMouseMove").isNull()) {
    if (parent_) parent_->fireMouseMove(point);
    return;
  }
  invokeHandler(*this, "OnMouseMove", {pointTable(*this, point)});
}

// Focus changes concern this view alone and, unlike pen and key events, are not passed to the
// parent.
void View::fireSetFocus() { Property(interpreter_, table_, "OnSetFocus"); }
void View::fireKillFocus() { Property(interpreter_, table_, "OnKillFocus"); }

void View::fireKeyDown(int key) {
  // A key is a plain number, cheap to build, so no lookup is needed ahead of the call.
  if (!invokeHandler(*this, "OnKeyDown", {rt::makeNum(key)}) && parent_) parent_->fireKeyDown(key);
}

View* View::of(rt::Interpreter& interpreter, const rt::Value& table) {
  if (!table.isTable()) return nullptr;
  const rt::Value object = rt::FindMember(interpreter, table.table, "pObject");
  if (object.type != rt::ValueType::Ptr) return nullptr;
  // A native object of another kind under `pObject` gives null, not a wrongly typed pointer.
  return dynamic_cast<View*>(object.ptr);
}

bool IsViewTable(rt::Interpreter& interpreter, const rt::Value& value) {
  if (!value.isTable()) return false;
  return rt::FindMember(interpreter, value.table, "GetView").type == rt::ValueType::FuncBin;
}

View* CreateView(rt::Interpreter& interpreter, rt::ScriptTable* table, View* parent, FormWindow* form) {
  rt::Value ignored;
  // Create is expected to leave the native object under `pObject`, where View::of then finds it.
  rt::InvokeMethod(table, interpreter, "Create", ignored);
  if (!interpreter.errorRecord.ok()) return nullptr;
  View* view = View::of(interpreter, rt::makeTable(table));
  if (!view) return nullptr;
  view->attach(parent, form, table);
  // Attaching can fail too, since a host creates its template view there. The caller then gets
  // null, although this view is already linked to its table and parent.
  return interpreter.errorRecord.ok() ? view : nullptr;
}

}  // namespace orv::views
