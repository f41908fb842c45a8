// Drawing the shape views.
#include "views/shapes.h"

#include "views/property.h"
#include "views/style.h"

namespace orv::views {

void TRectangle::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  DrawBackground(*this, dc);
}

void TEllipse::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  const plat::Rect r = contentRect();
  plat::DeviceContext::StateSaver saver(dc);
  dc.setPen(MakePen(PenOf(*this)));
  dc.setBrush(FillColor(*this));
  // Right and bottom go in as they are, so the ellipse ends one pixel inside the inclusive box.
  dc.ellipse(r.left, r.top, r.right, r.bottom);
}

void TLine::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  const plat::Rect r = contentRect();
  const Margins m = MarginsOf(*this);
  plat::DeviceContext::StateSaver saver(dc);
  dc.setPen(MakePen(PenOf(*this)));
  int x1 = NumberProperty(interpreter_, table_, "x1").value_or(0);
  int y1 = NumberProperty(interpreter_, table_, "y1").value_or(0);
  int x2 = NumberProperty(interpreter_, table_, "x2").value_or(r.right - r.left + 1);
  int y2 = NumberProperty(interpreter_, table_, "y2").value_or(0);
  // The far end on each axis gives up the margins of that axis. Equal ends
  // have no far end and stay, so a horizontal or vertical line keeps its direction.
  if (x1 != x2) (x1 > x2 ? x1 : x2) -= m.left + m.right;
  if (y1 != y2) (y1 > y2 ? y1 : y2) -= m.top + m.bottom;
  dc.line({r.left + x1, r.top + y1}, {r.left + x2, r.top + y2});
}

}  // namespace orv::views
