// TComboBox: a view that wraps a combo box.
#pragma once

#include "platform/controls/combo_box.h"
#include "views/native_control.h"

namespace orv::views {

class TComboBox : public NativeControl {
 public:
  using NativeControl::NativeControl;

  void createIn(plat::WindowId hostWindow) override;
  View* findByWindow(plat::WindowId window) override;
  int naturalHeight() override;
  int naturalWidth() override;
  void onNotice(plat::Notice notice) override;

  // The combo box, or null before the view's window exists.
  plat::ComboBox* combo() const;
  // Writes the control's selection into `curPos` and fires OnCurPosChange.
  void selectionChanged();

 protected:
  std::unique_ptr<plat::Control> makeControl() override;
  // The selection field: the content rectangle's top, as tall as the laid-out content rectangle.
  plat::Rect controlRect() override;
  void applyProperties(bool creating) override;

 private:
  int comboHeight();
  int fieldHeight_ = 0;
};

// Publishes TComboBox with its methods.
rt::ScriptTable* RegisterComboClass(rt::Interpreter& interpreter, const char* name);

}  // namespace orv::views
