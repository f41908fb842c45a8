// The native object behind every view table: rectangle, host window, events,
// timers and the operations that each view class overrides.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/device_context.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/message.h"
#include "platform/wm/window_system.h"
#include "runtime/collectable.h"
#include "runtime/interpreter.h"

namespace orv::views {

class FormWindow;

// Views are made through the collector's MakeNative, which registers them once they are whole.
class View : public rt::Collectable {
 public:
  explicit View(rt::Interpreter& interpreter);
  ~View() override;

  void markChildren(rt::GarbageCollector& collector) override;

  // The operations of every view; the base behaviour is the default of a plain view.
  virtual void releaseNative() {}
  virtual void stopTimer();
  virtual void attach(View* parent, FormWindow* form, rt::ScriptTable* table);
  virtual void createIn(plat::WindowId hostWindow);
  virtual plat::Rect contentRect();  // the rectangle less the style margins
  virtual void setRect(const plat::Rect& rect) { rect_ = rect; }
  virtual void paint(plat::DeviceContext& dc, const plat::Rect& clip);
  virtual void drawContent(plat::DeviceContext& /*dc*/, const plat::Rect& /*clip*/) {}
  virtual View* hitTest(plat::Point point);
  virtual View* findById(std::u16string_view id);
  virtual View* findByWindow(plat::WindowId window);
  virtual void layout() {}
  virtual void invalidate();
  virtual int naturalHeight() { return 0; }
  virtual int naturalWidth() { return 0; }
  int layoutHeight();  // GetAutoHeight when it is a number, else naturalHeight()
  int layoutWidth();
  virtual void drawBackground(plat::DeviceContext& dc);
  virtual void fireCreate();
  virtual bool canClose();
  virtual void fireClick();
  virtual void fireMouseDown(plat::Point point);
  virtual void fireMouseUp(plat::Point point);
  virtual void fireMouseMove(plat::Point point);
  virtual void fireSetFocus();
  virtual void fireKillFocus();
  virtual void fireKeyDown(int key);
  virtual void show() { visible_ = true; }
  virtual void hide() { visible_ = false; }
  virtual bool isGroup() const { return false; }

  // Sets the cursor and saves the previous one, unless one is saved already.
  void setCursor(plat::Cursor cursor);
  // Puts the saved cursor back and forgets it.
  void restoreCursor();

  // Starts the view's timer (a precise one when asked); ticks evaluate OnTimer.
  void setTimer(uint32_t milliseconds, bool precise);
  void onTimerTick();

  rt::Interpreter& interpreter() const { return interpreter_; }
  rt::ScriptTable* table() const { return table_; }
  View* parent() const { return parent_; }
  FormWindow* form() const { return form_; }
  plat::WindowId hostWindow() const { return hostWindow_; }
  const plat::Rect& rect() const { return rect_; }
  bool visible() const { return visible_; }

  // The native View of a table, found through `pObject` along the parent chain; null when none.
  static View* of(rt::Interpreter& interpreter, const rt::Value& table);
  // The view whose timer has this id; null when that timer is gone.
  static View* ofTimer(uint32_t timerId);

 protected:
  rt::Interpreter& interpreter_;
  rt::ScriptTable* table_ = nullptr;
  plat::WindowId hostWindow_ = plat::kNoWindow;
  View* parent_ = nullptr;
  FormWindow* form_ = nullptr;
  plat::Rect rect_{0, 0, -1, -1};
  uint32_t timerId_ = 0;
  bool precise_ = false;
  std::optional<plat::Cursor> savedCursor_;
  bool visible_ = true;
};

// True when the value is a table whose GetView member (through parent) is a native function.
bool IsViewTable(rt::Interpreter& interpreter, const rt::Value& value);
// Runs the table's Create and attaches its native object; null when an error is pending.
View* CreateView(rt::Interpreter& interpreter, rt::ScriptTable* table, View* parent, FormWindow* form);

}  // namespace orv::views
