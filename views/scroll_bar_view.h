// TScrollBar: a view that wraps a scroll bar.
#pragma once

#include "views/native_control.h"

namespace orv::views {

class TScrollBar : public NativeControl {
 public:
  using NativeControl::NativeControl;

  int naturalHeight() override;
  int naturalWidth() override;
  void onNotice(plat::Notice notice) override;

 protected:
  std::unique_ptr<plat::Control> makeControl() override;
  void applyProperties(bool creating) override;

 private:
  bool horizontal();
  // Across the bar: none while `autoHide` hides a bar whose page holds the whole range.
  int thickness();
  // Along the bar: the parent's content rectangle, across or down.
  int parentLength(bool across);
};

}  // namespace orv::views
