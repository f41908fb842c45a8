// TRectangle, TEllipse and TLine: shapes drawn from the view's style.
#pragma once

#include "views/view.h"

namespace orv::views {

// The styled background over the content rectangle, and nothing else.
class TRectangle : public View {
 public:
  using View::View;
  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
};

// The ellipse inside the content rectangle, filled with the fill colour (black by default).
class TEllipse : public View {
 public:
  using View::View;
  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
};

// A line between x1, y1 and x2, y2 (device pixels from the content rectangle's
// corner); by default along the top edge across the whole width.
class TLine : public View {
 public:
  using View::View;
  void drawContent(plat::DeviceContext& dc, const plat::Rect& clip) override;
};

}  // namespace orv::views
