// TEdit: a view that wraps an edit control.
#pragma once

#include <string_view>

#include "platform/controls/edit_control.h"
#include "views/native_control.h"

namespace orv::views {

class TEdit : public NativeControl {
 public:
  using NativeControl::NativeControl;

  int naturalHeight() override;
  void onNotice(plat::Notice notice) override;

  // The edit control, or null before the view's window exists.
  plat::EditControl* edit() const;
  // The style bits that the properties ask for (the border apart, which only creation reads).
  plat::EditStyle styleOf();

 protected:
  std::unique_ptr<plat::Control> makeControl() override;
  plat::Font controlFont() override;
  void applyProperties(bool creating) override;

 private:
  bool flag(const char* name);
  bool border_ = false;
};

// Publishes TEdit with its methods.
rt::ScriptTable* RegisterEditClass(rt::Interpreter& interpreter, const char* name);

}  // namespace orv::views
