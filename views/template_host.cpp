// The template view's lifecycle inside its host, and the conversion of item sizes.
#include "views/template_host.h"

#include "runtime/gc.h"
#include "runtime/native.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {

// The script may replace `view` later; the template view stays ours for the life of the host.
void TemplateHost::markChildren(rt::GarbageCollector& collector) {
  View::markChildren(collector);
  if (templateView_) collector.MarkObject(templateView_);
}

void TemplateHost::releaseNative() {
  // The base version does nothing, so only the template view has anything to pass on.
  if (templateView_) templateView_->releaseNative();
}

void TemplateHost::stopTimer() {
  // Host and template view each have a timer of their own, and both must stop. The View destructor
  // runs only the base version, so destroying the host does not come through here.
  if (templateView_) templateView_->stopTimer();
  View::stopTimer();
}

void TemplateHost::attach(View* parent, FormWindow* form, rt::ScriptTable* table) {
  // The base call comes first: the template view gets this host as its parent, and its own attach
  // may already use the host's table and form.
  View::attach(parent, form, table);
  rt::ScriptTable* templateTable = TableMember(interpreter_, table, "view");
  if (templateTable) templateView_ = CreateView(interpreter_, templateTable, this, form);
}

void TemplateHost::createIn(plat::WindowId hostWindow) {
  View::createIn(hostWindow);
  if (templateView_) templateView_->createIn(hostWindow);
}

void TemplateHost::setItem(std::initializer_list<rt::Value> indexes) {
  rt::Value ignored;
  rt::InvokeMethod(table_, interpreter_, "SetItem", ignored, indexes);
}

void TemplateHost::placeTemplate(const plat::Rect& rect) {
  if (!templateView_) return;
  // The rectangle goes in before layout, which works from it.
  templateView_->setRect(rect);
  templateView_->layout();
}

int TemplateHost::sizeOf(const rt::Value& value, Axis axis) const {
  // A text that does not parse as pixels counts as 0.
  if (value.isStr()) return ParsePixels(value.str->view()).value_or(0);
  if (!value.isNum()) return 0;
  // Without a living form the size is taken at 96 DPI, where 20 DIPs are 20 pixels; at 192 DPI
  // they would be 40.
  if (!form_ || !FormWindow::isAlive(form_)) return ToPixels(value.num, 96);
  return ToPixels(value.num, axis == Axis::Horizontal ? form_->dpiX() : form_->dpiY());
}

}  // namespace orv::views
