// The window object behind runtime windows, and the form window behind TForm tables.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/controls/today_screen.h"
#include "platform/wm/message.h"
#include "platform/wm/window_system.h"
#include "runtime/collectable.h"
#include "runtime/interpreter.h"
#include "views/menu_builder.h"

namespace orv::views {

class View;

// The base of every runtime-owned top-level window: binds a window of the
// window system to its script table and menu. Made through the collector's MakeNative.
class WindowObject : public rt::Collectable, public plat::WindowProcedure {
 public:
  explicit WindowObject(rt::Interpreter& interpreter);
  void markChildren(rt::GarbageCollector& collector) override;

  // Commands go to onCommand, everything else to onMessage. While the loop
  // runs, a script error left pending by a handler ends the window, so that
  // the loop returns and the error reaches the code that showed it.
  bool handle(plat::Message& message) override;
  virtual bool onCommand(int id) { return (void)id, false; }
  virtual bool onMessage(plat::Message& message) { return (void)message, false; }
  // Shows the window and runs the message loop until the window is destroyed.
  void run();
  // The same, with the owner disabled meanwhile and raised afterwards.
  void runModal();
  bool hasMenu() const { return menu_.hasMenu(); }
  bool exists() const;

  rt::Interpreter& interpreter() const { return interpreter_; }
  rt::ScriptTable* table() const { return table_; }
  plat::WindowId window() const { return window_; }
  MenuBuilder& menu() { return menu_; }

 protected:
  // The window that a pending error ends while a loop runs this window's messages.
  virtual plat::WindowId windowToEnd() const { return window_; }

  rt::Interpreter& interpreter_;
  rt::ScriptTable* table_ = nullptr;
  plat::WindowId window_ = plat::kNoWindow;
  plat::WindowId ownerWindow_ = plat::kNoWindow;
  MenuBuilder menu_;
  bool looping_ = false;  // a loop runs this window's messages

 private:
  void runLoop();
  bool endOnError();
};

// The native object of TForm and TTodayForm tables.
class FormWindow : public WindowObject, public plat::TodayItem {
 public:
  explicit FormWindow(rt::Interpreter& interpreter);
  ~FormWindow() override;
  void markChildren(rt::GarbageCollector& collector) override;

  // Stores the form under `pObject` of `table`, puts a text view in place of a
  // `view` that is none, and creates the window (which builds the view tree),
  // its done button and its menu. False when no window resulted.
  bool createWindow(rt::ScriptTable* table, plat::WindowId owner);
  // A Today item instead: stores the form under `pObject` and creates a child
  // window of the Today screen at `rect`, with the view tree when `view` is a
  // view; no done button, menu or placeholder. False when no window resulted.
  bool createTodayItem(rt::ScriptTable* table, plat::TodayScreen& today, const plat::Rect& rect);
  // The Today screen's refresh query: the record takes 20 pixels, or `height` in DIPs.
  bool queryRefresh(plat::TodayItemRecord& record) override;
  // Destroys the window when the form's OnClose and the root view allow it.
  void closeForm();
  // Lays the root view out over the available client area and repaints.
  void relayout();
  void measureDpi();
  // Pixels of client height above the input panel or menu bar; 0 without a menu bar.
  int availableHeight() const;
  // Replaces the menu bar by one built from the description (only while the window exists).
  void setMenu(rt::ScriptTable* description);

  bool onCommand(int id) override;
  bool onMessage(plat::Message& message) override;

  View* rootView() const { return rootView_; }
  View* focusView() const { return focusView_; }
  int dpiX() const { return dpiX_; }
  int dpiY() const { return dpiY_; }
  // Gives the view the focus: kill-focus on the old one, the system focus to its host window, set-focus on
  // it.
  void focusOn(View* view);
  // True when the view is the focus view and the system focus is on its host window.
  bool holdsFocus(const View* view) const;
  // The view is going away: forget it wherever the form refers to it.
  void forget(const View* view);
  // Whether the form still exists (the collector frees forms and views in any order).
  static bool isAlive(const FormWindow* form);

 protected:
  View* rootView_ = nullptr;
  View* captureView_ = nullptr;
  View* focusView_ = nullptr;
  bool penDown_ = false;
  int dpiX_ = 96;
  int dpiY_ = 96;
  bool isTodayItem_ = false;
  int visibleHeight_ = -1;

 private:
  plat::WindowId windowToEnd() const override;
  void onCreate();
  void onPaint(plat::DeviceContext& dc);
  void onPenDown(plat::Point point);
  void onPenUp(plat::Point point);
  void onFocusLeaving(plat::WindowId receiver);
};

// The form of a script table: the FormWindow under its pObject, or null.
FormWindow* FormOf(rt::Interpreter& interpreter, const rt::Value& table);

// Publishes the TForm prototype with the form methods (not the base set of views).
rt::ScriptTable* RegisterFormClass(rt::Interpreter& interpreter, const char* name);
// The TForm method of that name, for the prototypes that share it; null when there is none.
rt::NativeFunction FormMethod(std::string_view name);
// Publishes the TTodayForm prototype and the Today globals (null until the host sets them).
rt::ScriptTable* RegisterTodayFormClass(rt::Interpreter& interpreter, const char* name);

}  // namespace orv::views
