// Drawing the shape views.
#include "views/shapes.h"

#include <algorithm>
#include <cstdint>

#include "views/property.h"
#include "views/style.h"

namespace orv::views {
namespace {

// Points far off any screen are held at this distance, so the line code's own arithmetic stays in range.
constexpr int64_t kFarthest = int64_t{1} << 24;

int pixel(int64_t origin, int64_t offset) {
  return static_cast<int>(std::clamp(origin + offset, -kFarthest, kFarthest));
}

}  // namespace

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
  // Wide enough that script numbers and margins of any size cannot overflow.
  int64_t x1 = NumberProperty(interpreter_, table_, "x1").value_or(0);
  int64_t y1 = NumberProperty(interpreter_, table_, "y1").value_or(0);
  int64_t x2 = NumberProperty(interpreter_, table_, "x2").value_or(r.right - r.left + 1);
  int64_t y2 = NumberProperty(interpreter_, table_, "y2").value_or(0);
  // The far end on each axis gives up the margins of that axis. Equal ends
  // have no far end and stay, so a horizontal or vertical line keeps its direction.
  if (x1 != x2) (x1 > x2 ? x1 : x2) -= int64_t{m.left} + m.right;
  if (y1 != y2) (y1 > y2 ? y1 : y2) -= int64_t{m.top} + m.bottom;
  dc.line({pixel(r.left, x1), pixel(r.top, y1)}, {pixel(r.left, x2), pixel(r.top, y2)});
}

}  // namespace orv::views
