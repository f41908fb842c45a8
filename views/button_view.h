// TButton: a view that wraps a push button.
#pragma once

#include "views/native_control.h"

namespace orv::views {

class TButton : public NativeControl {
 public:
  using NativeControl::NativeControl;

  int naturalHeight() override;
  int naturalWidth() override;
  void onNotice(plat::Notice notice) override;

 protected:
  std::unique_ptr<plat::Control> makeControl() override;
  void applyProperties(bool creating) override;

 private:
  std::u16string caption();  // `text`, empty for null
};

// The size of the text in the view's style font, measured as the controls draw it.
plat::Size MeasureInStyleFont(View& view, std::u16string_view text);

}  // namespace orv::views
