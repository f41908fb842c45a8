// The base of views that show many items through one template view: lists, sheets, scroll views.
#pragma once

#include <initializer_list>

#include "views/view.h"

namespace orv::views {

enum class Axis { Horizontal, Vertical };

class TemplateHost : public View {
 public:
  using View::View;

  void markChildren(rt::GarbageCollector& collector) override;
  void releaseNative() override;
  void stopTimer() override;
  // Stores the three, then makes the table in `view` (if any) the template view, with this as its parent.
  void attach(View* parent, FormWindow* form, rt::ScriptTable* table) override;
  void createIn(plat::WindowId hostWindow) override;
  int naturalHeight() override { return 0; }

  // Null when `view` held no view table or its creation failed.
  View* templateView() const { return templateView_; }

 protected:
  // Calls the script's SetItem with the indexes (errFunctionCallToNonFunction when it has none).
  void setItem(std::initializer_list<rt::Value> indexes);
  // setRect of the template view to the rectangle, then its layout; nothing without a template view.
  void placeTemplate(const plat::Rect& rect);
  // A size answered by the script: a pixel text gives pixels, a number DIPs at the axis' resolution,
  // anything else 0.
  int sizeOf(const rt::Value& value, Axis axis) const;

 private:
  View* templateView_ = nullptr;
};

}  // namespace orv::views
