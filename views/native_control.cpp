// The views that wrap a control window: creation, layout, showing and hiding.
#include "views/native_control.h"

#include "runtime/native.h"
#include "runtime/text_form.h"
#include "views/property.h"
#include "views/style.h"
#include "views/view_class.h"

namespace orv::views {

// Ties a control window to its view. createIn builds the control, fills it from the view's
// properties and takes its window as the view's host window; layout pushes font and properties
// again before moving it. The remaining calls pass on to the control, and since control_ stays
// null until creation succeeds, each tests it first.
void NativeControl::releaseNative() {
  if (control_) control_->destroy();
}

void NativeControl::createIn(plat::WindowId hostWindow) {
  plat::WindowSystem& windows = plat::WindowSystem::instance();
  if (!windows.started()) return;
  std::unique_ptr<plat::Control> control = makeControl();
  control->setFont(controlFont());
  if (!control->create(hostWindow, controlRect())) return;
  // Ownership passes to control_ only after create succeeded; on failure the unique_ptr frees the
  // new control and control_ is left as it was.
  control_.reset(control.release());
  hostWindow_ = control_->window();
  // A hide() made before the window existed changed only the view, so the hidden state is carried
  // over to the new window here.
  if (!visible_) windows.show(hostWindow_, false);
  applyProperties(true);
}

void NativeControl::layout() {
  if (!control_ || !control_->exists()) return;
  control_->setFont(controlFont());
  applyProperties(false);
  // Reading properties can run script getters, so the window's existence is tested again after
  // applyProperties.
  if (control_->exists()) control_->move(controlRect());
}

void NativeControl::show() {
  View::show();
  if (control_ && control_->exists()) plat::WindowSystem::instance().show(hostWindow_, true);
}

void NativeControl::hide() {
  View::hide();
  if (control_ && control_->exists()) plat::WindowSystem::instance().show(hostWindow_, false);
}

void NativeControl::invalidate() {
  if (control_) control_->repaint();
}

plat::Font NativeControl::controlFont() {
  return FontOf(*this);
}

void NativeControl::applyText() {
  const rt::Value text = Property(interpreter_, table_, "text");
  if (text.isNull() || !control_) return;
  std::u16string content;
  rt::AppendText(content, text, rt::Quoted::No);
  control_->setText(std::move(content));
}

int GetControlText(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 0, 0)) return 0;
  auto* view = dynamic_cast<NativeControl*>(ThisView(interpreter));
  if (!view || !view->control() || !view->control()->exists()) return 0;
  return rt::PushString(interpreter, view->control()->text());
}

}  // namespace orv::views
