// TRow and TColumn: children side by side along one axis, with fixed,
// automatic and shared sizes.
#pragma once

#include "views/arranged_view.h"

namespace orv::views {

class LinearView : public ArrangedView {
 public:
  LinearView(rt::Interpreter& interpreter, layout::Axis axis) : ArrangedView(interpreter), axis_(axis) {}

  void createIn(plat::WindowId hostWindow) override;
  void layout() override;
  int naturalHeight() override;
  int naturalWidth() override;

 private:
  // Measures (the share unit), then places each child and creates or lays it out.
  void arrange(Pass pass);
  // The largest layout size across the axis plus the margins on that axis.
  int naturalAcross();

  layout::Axis axis_;
  int unit_ = 0;  // the share unit of the last measurement
};

class RowView : public LinearView {
 public:
  explicit RowView(rt::Interpreter& interpreter) : LinearView(interpreter, layout::Axis::Horizontal) {}
};

class ColumnView : public LinearView {
 public:
  explicit ColumnView(rt::Interpreter& interpreter) : LinearView(interpreter, layout::Axis::Vertical) {}
};

}  // namespace orv::views
