// The views that wrap a control window instead of painting themselves.
#pragma once

#include <memory>

#include "platform/controls/control.h"
#include "views/view.h"

namespace orv::views {

// The control's window is the view's host window. It is made at the content
// rectangle with the control's font, takes the view's properties again at
// every layout and then moves to the content rectangle, shows and hides with
// the view, and its notices reach the view through the form, which finds the
// view by the control's window.
class NativeControl : public View {
 public:
  using View::View;

  void releaseNative() override;
  void createIn(plat::WindowId hostWindow) override;
  void layout() override;
  void show() override;
  void hide() override;
  // The control paints its own window.
  void invalidate() override;

  // A notice from the control.
  virtual void onNotice(plat::Notice /*notice*/) {}

 protected:
  // The class's control, not yet created.
  virtual std::unique_ptr<plat::Control> makeControl() = 0;
  // Where the control's window goes: the content rectangle.
  virtual plat::Rect controlRect() { return contentRect(); }
  // The style font; a missing size gives the character height 15.
  virtual plat::Font controlFont();
  // The class's properties, taken after creation (`creating`) and at every layout before the move.
  virtual void applyProperties(bool /*creating*/) {}
  // Puts `text` into the control when it is not null, so a null `text` keeps what the user typed.
  void applyText();

 public:
  // The control, or null before the view's window exists.
  plat::Control* control() const { return control_.get(); }

 private:
  plat::OwnedControl control_;
};

// `GetText()`: the control's window text; nothing without a control.
int GetControlText(rt::Interpreter& interpreter);

}  // namespace orv::views
