// The form window: its message loops, lifecycle, layout, painting and the
// translation of window messages into view operations and script events.
#include "views/form_window.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <unordered_set>

#include "lib/eval.h"
#include "platform/gfx/bitmap.h"
#include "runtime/root.h"
#include "runtime/gc.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "views/dip.h"
#include "views/native_control.h"
#include "views/property.h"
#include "views/style.h"
#include "views/view.h"

namespace orv::views {
namespace {

plat::WindowSystem& windows() {
  return plat::WindowSystem::instance();
}

std::unordered_set<const FormWindow*>& liveForms() {
  static std::unordered_set<const FormWindow*> forms;
  return forms;
}

void setMember(rt::Interpreter& interpreter, rt::ScriptTable* table, const char* name,
               const rt::Value& value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(interpreter, name)), value);
}

// What a form shows when its `view` is no view.
rt::Value noViewPlaceholder(rt::Interpreter& interpreter) {
  rt::StringObject* source = rt::InternUtf8(interpreter, "{parent=TText, text='errFormNoView'}");
  if (lib::core::evalText(interpreter, source) == 0) return rt::Value{};
  return *interpreter.top--;
}

// The client area as an inclusive rectangle (the window system reports it
// with exclusive right and bottom edges).
plat::Rect clientArea(plat::WindowId window) {
  const plat::Rect client = windows().clientRect(window);
  return {client.left, client.top, client.right - 1, client.bottom - 1};
}

// OnClose answers null or true to allow closing.
bool allowsClose(const rt::Value& answer) {
  return answer.isNull() || answer.isTrue();
}

}  // namespace

WindowObject::WindowObject(rt::Interpreter& interpreter) : interpreter_(interpreter), menu_(interpreter) {}

void WindowObject::markChildren(rt::GarbageCollector& collector) {
  if (table_) collector.MarkObject(table_);
  menu_.mark(collector);
}

bool WindowObject::exists() const {
  return window_ != plat::kNoWindow && windows().exists(window_);
}

// Memory running out in view code (outside any script, whose run reports it itself) ends the
// window as a script error does, so that the exception never unwinds through the window system.
bool WindowObject::handle(plat::Message& message) {
  window_ = message.window;
  try {
    if (message.kind == plat::MessageKind::Destroy) return onMessage(message);
    if (endOnError()) return true;
    const bool handled =
        message.kind == plat::MessageKind::Command ? onCommand(message.commandId) : onMessage(message);
    return endOnError() || handled;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  rt::ReportError(interpreter_, rt::ErrorCode::errOutOfMemory);
  if (message.kind != plat::MessageKind::Destroy) endOnError();  // a window being destroyed goes anyway
  return true;
}

// A pending error (Die included) ends the window while its loop runs; before
// and after the loop, Show deals with it.
bool WindowObject::endOnError() {
  if (!looping_ || interpreter_.errorRecord.ok()) return false;
  if (const plat::WindowId ending = windowToEnd(); windows().exists(ending)) windows().destroyWindow(ending);
  return true;
}

void WindowObject::run() {
  windows().show(window_, true);
  windows().activate(window_);
  runLoop();
}

void WindowObject::runModal() {
  windows().show(window_, true);
  const bool owned = windows().exists(ownerWindow_);
  if (owned) {
    windows().setEnabled(ownerWindow_, false);
    windows().setEnabled(window_, true);
  }
  runLoop();
  if (owned && windows().exists(ownerWindow_)) {
    windows().setEnabled(ownerWindow_, true);
    windows().activate(ownerWindow_);
  }
}

void WindowObject::runLoop() {
  looping_ = true;
  windows().runLoop();
  looping_ = false;
  // A quit meant for another loop (forms closed out of their showing order)
  // ended this one: the window goes too, so that nothing outlives its loop.
  if (exists()) windows().destroyWindow(window_);
}

FormWindow::FormWindow(rt::Interpreter& interpreter) : WindowObject(interpreter) {
  liveForms().insert(this);
}

FormWindow::~FormWindow() {
  liveForms().erase(this);
}

void FormWindow::markChildren(rt::GarbageCollector& collector) {
  WindowObject::markChildren(collector);
  // The tree lives with the window, even when the script drops `view`.
  if (rootView_) collector.MarkObject(rootView_);
}

bool FormWindow::isAlive(const FormWindow* form) {
  return liveForms().contains(form);
}

bool FormWindow::createWindow(rt::ScriptTable* table, plat::WindowId owner) {
  table_ = table;
  ownerWindow_ = owner;
  setMember(interpreter_, table, "pObject", rt::makePtr(this));
  if (!IsViewTable(interpreter_, Property(interpreter_, table, "view"))) {
    setMember(interpreter_, table, "view", noViewPlaceholder(interpreter_));
  }
  if (!interpreter_.errorRecord.ok()) return false;
  plat::WindowOptions options;
  options.owner = owner;
  options.title = TextProperty(interpreter_, table, "title");
  // The Create message stores the window in window_, even when it goes again at once.
  windows().createWindow(this, options);
  if (!exists()) return window_ != plat::kNoWindow;
  windows().setDoneButton(window_, plat::DoneButton::Ok);
  if (rt::ScriptTable* menu = TableMember(interpreter_, table, "menu")) {
    setMenu(menu);
  } else {
    windows().showInputPanelButton(window_, false);
  }
  return true;
}

bool FormWindow::createTodayItem(rt::ScriptTable* table, plat::TodayScreen& today, const plat::Rect& rect) {
  table_ = table;
  isTodayItem_ = true;
  setMember(interpreter_, table, "pObject", rt::makePtr(this));
  windows().createWindow(this, {.owner = today.window(), .child = true, .rect = rect});
  // The Today screen's loop runs the item's messages from now on.
  looping_ = exists();
  return looping_;
}

// The shell counts as ready here, so the query always answers.
bool FormWindow::queryRefresh(plat::TodayItemRecord& record) {
  if (!exists() || !interpreter_.errorRecord.ok()) return false;
  const rt::Root keep(interpreter_, rt::makePtr(this));
  measureDpi();
  const std::optional<int> dips = NumberProperty(interpreter_, table_, "height");
  const int height = dips ? ToPixels(*dips, dpiY_) : 20;
  if (record.height == height) return false;
  record.height = height;
  return true;
}

// A Today item's error ends the Today screen, whose loop runs the item.
plat::WindowId FormWindow::windowToEnd() const {
  return isTodayItem_ ? windows().parent(window_) : window_;
}

void FormWindow::onCreate() {
  const rt::Value view = Property(interpreter_, table_, "view");
  if (!view.isTable()) return;
  const rt::Root keep(interpreter_, view);  // a `view` getter may hand out a table held nowhere else
  rootView_ = CreateView(interpreter_, view.table, nullptr, this);
  if (!rootView_) return;
  measureDpi();
  rootView_->setRect(clientArea(window_));
  rootView_->createIn(window_);
}

// A form without a root view has nothing to ask but its own OnClose, and
// closes when that allows it, so that its Show still ends.
void FormWindow::closeForm() {
  if (!exists()) return;
  if (!allowsClose(Property(interpreter_, table_, "OnClose"))) return;
  if (!interpreter_.errorRecord.ok() || !exists()) return;
  if (rootView_) {
    if (!rootView_->canClose() || !interpreter_.errorRecord.ok() || !exists()) return;
    rootView_->stopTimer();
  }
  windows().destroyWindow(window_);
}

void FormWindow::relayout() {
  if (!exists()) return;
  measureDpi();
  plat::Rect area = clientArea(window_);
  if (isTodayItem_) {
    area.bottom += 1;
  } else {
    if (visibleHeight_ < 0) visibleHeight_ = availableHeight();
    if (visibleHeight_ > 0) area.bottom = std::min(area.bottom, area.top + visibleHeight_ - 1);
  }
  if (rootView_) {
    rootView_->setRect(area);
    rootView_->layout();
  }
  if (exists()) windows().invalidate(window_);
}

void FormWindow::measureDpi() {
  if (!windows().started()) return;
  dpiX_ = dpiY_ = windows().metrics().dpi;
}

// The visible desktop's height; while the input panel is down, that reaches
// the screen's bottom, so the menu bar comes off.
int FormWindow::availableHeight() const {
  if (!windows().started() || !windows().hasMenuBar(window_)) return 0;
  int height = windows().visibleDesktop().height();
  if (!windows().inputPanelRaised()) height -= windows().metrics().menuBarHeight;
  return height;
}

void FormWindow::setMenu(rt::ScriptTable* description) {
  if (!exists()) return;
  menu_.clear();
  if (menu_.build(description) && exists()) windows().setMenuBar(window_, menu_.menu());
}

// The done button's OK and X close the form here, so that a refusing OnClose
// is asked once and not again by the window system's default.
bool FormWindow::onCommand(int id) {
  if (id == 1 || id == 2) {
    closeForm();
    return true;
  }
  if (!hasMenu()) return false;
  menu_.runAction(id);
  return true;
}

bool FormWindow::onMessage(plat::Message& message) {
  using Kind = plat::MessageKind;
  switch (message.kind) {
    case Kind::Create:
      onCreate();
      return true;
    case Kind::Destroy:
      if (!isTodayItem_) windows().postQuit(0);
      return true;
    case Kind::Size:
      visibleHeight_ = -1;
      if (rootView_) relayout();
      return true;
    case Kind::Activate:
      if (message.active && !message.byClick) Property(interpreter_, table_, "OnActivate");
      visibleHeight_ = -1;
      if (rootView_ && interpreter_.errorRecord.ok()) relayout();
      return true;
    case Kind::KillFocus:
      onFocusLeaving(message.other);
      return false;
    case Kind::Paint:
      // A Today item's background is the Today screen's watermark.
      if (isTodayItem_ && message.dc) {
        if (plat::TodayScreen* today = plat::TodayScreen::of(windows().parent(window_)))
          today->drawWatermark(*message.dc, clientArea(window_), window_);
      }
      if (rootView_ && message.dc) onPaint(*message.dc);
      return true;
    case Kind::Close:
      closeForm();
      return true;
    case Kind::SettingChange:
      visibleHeight_ = availableHeight();
      relayout();
      return true;
    case Kind::KeyDown:
      if (View* view = focusView_; view && holdsFocus(view)) {
        const rt::Root keep(interpreter_, rt::makePtr(view));
        view->fireKeyDown(message.key);
      }
      return false;
    case Kind::InitMenuPopup:
      if (hasMenu()) menu_.refresh(window_);
      return true;
    case Kind::PenDown:
      if (rootView_) onPenDown(message.point);
      return true;
    case Kind::PenMove:
      if (!penDown_) return false;
      if (View* view = captureView_) {
        const rt::Root keep(interpreter_, rt::makePtr(view));
        view->fireMouseMove(message.point);
      }
      return true;
    case Kind::PenUp:
      onPenUp(message.point);
      return true;
    case Kind::Timer:
      if (View* view = View::ofTimer(message.timerId)) {
        const rt::Root keep(interpreter_, rt::makePtr(view));
        view->onTimerTick();
      }
      return true;
    case Kind::Notify:
      if (View* view = rootView_ ? rootView_->findByWindow(message.other) : nullptr) {
        rt::StackRoot keep(interpreter_, rt::makePtr(view));
        if (auto* control = dynamic_cast<NativeControl*>(view)) control->onNotice(message.notice);
      }
      return true;
    case Kind::ControlColor:
      // Controls sit on the system's button-highlight colour, with their view's text colour.
      message.backColor = plat::kWhite;
      if (View* view = rootView_ ? rootView_->findByWindow(message.other) : nullptr) {
        message.textColor = TextColor(*view);
      }
      return true;
    default:
      return false;
  }
}

// Painting runs property getters; the collector waits until it is done.
void FormWindow::onPaint(plat::DeviceContext& dc) {
  rt::CollectionPause pause(interpreter_);
  const plat::Rect client = clientArea(window_);
  if (BoolProperty(interpreter_, table_, "doubleBuffered") != false) {
    plat::Bitmap buffer(client.width(), client.height());  // a new bitmap is opaque white
    {
      plat::DeviceContext bufferDc(buffer);
      rootView_->paint(bufferDc, client);
    }
    dc.drawBitmap(buffer, client, client);
    return;
  }
  // Text is drawn without a background box in any case, so `transparent`
  // needs nothing more here: what the views leave keeps its pixels.
  rootView_->paint(dc, client);
}

void FormWindow::onPenDown(plat::Point point) {
  View* hit = rootView_->hitTest(point);
  if (!hit) return;
  const rt::Root keep(interpreter_, rt::makePtr(hit));
  hit->fireMouseDown(point);
  if (!interpreter_.errorRecord.ok() || !exists()) return;
  focusOn(hit);
  if (!interpreter_.errorRecord.ok() || !exists()) return;
  captureView_ = hit;
  penDown_ = true;
  windows().setCapture(window_);
}

// The press's view hears the release; the click goes to the view under the pen now.
void FormWindow::onPenUp(plat::Point point) {
  if (View* pressed = penDown_ ? captureView_ : nullptr) {
    const rt::Root keep(interpreter_, rt::makePtr(pressed));
    pressed->fireMouseUp(point);
  }
  penDown_ = false;
  windows().releaseCapture();
  if (!rootView_ || !interpreter_.errorRecord.ok() || !exists()) return;
  if (View* hit = rootView_->hitTest(point)) {
    const rt::Root keep(interpreter_, rt::makePtr(hit));
    hit->fireClick();
  }
}

// The system focus moves to `receiver`: when that is a view's own window
// inside this form, that view becomes the focus view.
void FormWindow::onFocusLeaving(plat::WindowId receiver) {
  if (!rootView_ || receiver == plat::kNoWindow) return;
  View* found = rootView_->findByWindow(receiver);
  // Between two windows of one view (a combo box's field and its edit box) the view keeps the focus.
  if (!found || found->hostWindow() == window_ || found == focusView_) return;
  const rt::Root keep(interpreter_, rt::makePtr(found));
  if (View* old = focusView_) {
    const rt::Root keepOld(interpreter_, rt::makePtr(old));
    old->fireKillFocus();
    if (!interpreter_.errorRecord.ok()) return;
  }
  focusView_ = found;
  found->fireSetFocus();
}

void FormWindow::focusOn(View* view) {
  if (!view || holdsFocus(view)) return;
  const rt::Root keep(interpreter_, rt::makePtr(view));
  if (View* old = focusView_) {
    const rt::Root keepOld(interpreter_, rt::makePtr(old));
    old->fireKillFocus();
    if (!interpreter_.errorRecord.ok()) return;
  }
  if (view->hostWindow() != plat::kNoWindow) windows().setFocus(view->hostWindow());
  focusView_ = view;
  view->fireSetFocus();
}

bool FormWindow::holdsFocus(const View* view) const {
  return view && view == focusView_ && windows().focus() == view->hostWindow();
}

void FormWindow::forget(const View* view) {
  if (rootView_ == view) rootView_ = nullptr;
  if (captureView_ == view) captureView_ = nullptr;
  if (focusView_ == view) focusView_ = nullptr;
}

FormWindow* FormOf(rt::Interpreter& interpreter, const rt::Value& table) {
  if (!table.isTable()) return nullptr;
  const rt::Value object = rt::FindMember(interpreter, table.table, "pObject");
  if (object.type != rt::ValueType::Ptr) return nullptr;
  return dynamic_cast<FormWindow*>(object.ptr);
}

}  // namespace orv::views
