// The device context's state, shapes, fills, gradients and bitmap copies on cairo.
//
// Shapes are drawn without anti-aliasing and every edge lies on a whole pixel
// boundary, so a pixel is set exactly when its centre is inside the shape:
// one-pixel lines and rectangle edges stay crisp and fills cover their range.
#include "platform/gfx/device_context.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace orv::plat {

namespace {

// Dash lengths in multiples of the pen width.
constexpr double kDashOn = 4;
constexpr double kDashOff = 2;

void setSource(cairo_t* cairo, Color color) {
  cairo_set_source_rgb(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void setPenStroke(cairo_t* cairo, const Pen& pen, int width) {
  setSource(cairo, pen.color);
  cairo_set_line_width(cairo, width);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
  if (pen.pattern == PenPattern::Dash) {
    const double dashes[] = {kDashOn * width, kDashOff * width};
    cairo_set_dash(cairo, dashes, 2, 0);
  } else {
    cairo_set_dash(cairo, nullptr, 0, 0);
  }
}

// Turns a box given by two corners into left < right, top < bottom order.
void normalize(int& left, int& top, int& right, int& bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

void ellipsePath(cairo_t* cairo, double centreX, double centreY, double radiusX, double radiusY) {
  cairo_save(cairo);
  cairo_translate(cairo, centreX, centreY);
  cairo_scale(cairo, radiusX, radiusY);
  cairo_new_path(cairo);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cairo);  // the path stays; the line width is again in pixels
}

uint8_t mix(uint8_t start, uint8_t end, int step, int steps) {
  if (steps == 0) return start;
  return static_cast<uint8_t>((start * (steps - step) + end * step + steps / 2) / steps);
}

}  // namespace

DeviceContext::DeviceContext(Bitmap& target) : target_(target), cairo_(cairo_create(target.surface())) {
  cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);  // shapes only; text keeps its own options
  state_.pen = Pen{};
  state_.brush = kWhite;
  state_.textColor = kBlack;
  state_.clip = {0, 0, target.width() - 1, target.height() - 1};
  applyClip();
}

DeviceContext::~DeviceContext() {
  cairo_destroy(cairo_);
}

void DeviceContext::setPen(std::optional<Pen> pen) {
  state_.pen = pen;
}

void DeviceContext::setBrush(std::optional<Color> brush) {
  state_.brush = brush;
}

void DeviceContext::setFont(const Font& font) {
  state_.font = font;
}

void DeviceContext::setTextColor(Color color) {
  state_.textColor = color;
}

void DeviceContext::clipTo(const Rect& rect) {
  state_.clip = state_.clip.intersection(rect);
  applyClip();
}

Rect DeviceContext::clip() const {
  return state_.clip;
}

void DeviceContext::applyClip() {
  const Rect& clip = state_.clip;
  cairo_reset_clip(cairo_);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, clip.left, clip.top, std::max(0, clip.width()), std::max(0, clip.height()));
  cairo_clip(cairo_);
}

void DeviceContext::line(Point from, Point to) {
  if (!state_.pen || from == to) return;
  const Pen& pen = *state_.pen;
  if (pen.width > 1) {
    // A wide line is a stroke along the pixel centres, shifted back half a
    // pixel so that it starts at the first pixel's edge and stops before the last.
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double backX = dx / length / 2;
    const double backY = dy / length / 2;
    setPenStroke(cairo_, pen, pen.width);
    cairo_new_path(cairo_);
    cairo_move_to(cairo_, from.x + 0.5 - backX, from.y + 0.5 - backY);
    cairo_line_to(cairo_, to.x + 0.5 - backX, to.y + 0.5 - backY);
    cairo_stroke(cairo_);
    return;
  }
  // One-pixel lines step from pixel to pixel (Bresenham), leaving out the end pixel.
  const int stepX = from.x < to.x ? 1 : -1;
  const int stepY = from.y < to.y ? 1 : -1;
  const int spanX = std::abs(to.x - from.x);
  const int spanY = -std::abs(to.y - from.y);
  const int dashPeriod = static_cast<int>(kDashOn + kDashOff);
  int error = spanX + spanY;
  Point p = from;
  // The walk moves steadily in x and y, so once it has passed the clip it never comes back.
  const Rect bounds = state_.clip.intersection({0, 0, target_.width() - 1, target_.height() - 1});
  auto passed = [&] {
    return (stepX > 0 ? p.x > bounds.right : p.x < bounds.left) ||
           (stepY > 0 ? p.y > bounds.bottom : p.y < bounds.top);
  };
  cairo_new_path(cairo_);
  for (int step = 0; p != to && !passed(); ++step) {
    if (pen.pattern == PenPattern::Solid || step % dashPeriod < kDashOn)
      cairo_rectangle(cairo_, p.x, p.y, 1, 1);
    const int twice = 2 * error;
    if (twice >= spanY) {
      error += spanY;
      p.x += stepX;
    }
    if (twice <= spanX) {
      error += spanX;
      p.y += stepY;
    }
  }
  setSource(cairo_, pen.color);
  cairo_fill(cairo_);
}

void DeviceContext::rectangle(int left, int top, int right, int bottom) {
  normalize(left, top, right, bottom);
  if (right == left || bottom == top) return;
  if (state_.brush) fillRect({left, top, right - 1, bottom - 1}, *state_.brush);
  if (!state_.pen) return;
  const Pen& pen = *state_.pen;
  const int width = std::max(pen.width, 1);
  if (2 * width >= std::min(right - left, bottom - top)) {
    fillRect({left, top, right - 1, bottom - 1}, pen.color);  // the outline covers the whole box
    return;
  }
  // The stroke's centre line runs half the pen width inside the box, so the
  // outline covers the outermost `width` pixels on every side.
  const double inset = width / 2.0;
  setPenStroke(cairo_, pen, width);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, left + inset, top + inset, right - left - width, bottom - top - width);
  cairo_stroke(cairo_);
}

void DeviceContext::ellipse(int left, int top, int right, int bottom) {
  normalize(left, top, right, bottom);
  if (right == left || bottom == top) return;
  const double centreX = (left + right) / 2.0;
  const double centreY = (top + bottom) / 2.0;
  const double radiusX = (right - left) / 2.0;
  const double radiusY = (bottom - top) / 2.0;
  if (state_.brush) {
    ellipsePath(cairo_, centreX, centreY, radiusX, radiusY);
    setSource(cairo_, *state_.brush);
    cairo_fill(cairo_);
  }
  if (!state_.pen) return;
  const Pen& pen = *state_.pen;
  const int width = std::max(pen.width, 1);
  const double inset = width / 2.0;
  if (radiusX <= inset || radiusY <= inset) {
    ellipsePath(cairo_, centreX, centreY, radiusX, radiusY);
    setSource(cairo_, pen.color);
    cairo_fill(cairo_);
    return;
  }
  // As with rectangles, the outline grows inward from the box.
  ellipsePath(cairo_, centreX, centreY, radiusX - inset, radiusY - inset);
  setPenStroke(cairo_, pen, width);
  cairo_stroke(cairo_);
}

void DeviceContext::polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  if (state_.brush) {
    cairo_new_path(cairo_);
    for (const Point& point : points) cairo_line_to(cairo_, point.x + 0.5, point.y + 0.5);
    cairo_close_path(cairo_);
    setSource(cairo_, *state_.brush);
    cairo_fill(cairo_);
  }
  // Each edge leaves out its end pixel, which the next edge starts with.
  for (size_t i = 0; i < points.size(); ++i) line(points[i], points[(i + 1) % points.size()]);
}

void DeviceContext::fillRect(const Rect& rect, Color color) {
  if (rect.empty()) return;
  setSource(cairo_, color);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, rect.left, rect.top, rect.width(), rect.height());
  cairo_fill(cairo_);
}

void DeviceContext::gradient(int left, int top, int right, int bottom, Color start, Color end,
                             bool horizontal) {
  normalize(left, top, right, bottom);
  if (right == left || bottom == top) return;
  // One band per column (or row), from exactly `start` in the first to exactly `end` in the last.
  const int bands = horizontal ? right - left : bottom - top;
  for (int band = 0; band < bands; ++band) {
    const Color color{mix(start.red, end.red, band, bands - 1), mix(start.green, end.green, band, bands - 1),
                      mix(start.blue, end.blue, band, bands - 1)};
    fillRect(horizontal ? Rect{left + band, top, left + band, bottom - 1}
                        : Rect{left, top + band, right - 1, top + band},
             color);
  }
}

void DeviceContext::drawBitmap(const Bitmap& source, const Rect& from, const Rect& to, int alpha) {
  const Rect part = from.intersection({0, 0, source.width() - 1, source.height() - 1});
  if (part.empty() || to.empty() || alpha <= 0) return;
  // The part of `to` that the readable part of `from` maps onto.
  const double scaleX = static_cast<double>(to.width()) / from.width();
  const double scaleY = static_cast<double>(to.height()) / from.height();
  const double x = to.left + (part.left - from.left) * scaleX;
  const double y = to.top + (part.top - from.top) * scaleY;

  cairo_surface_t* piece =
      cairo_surface_create_for_rectangle(source.surface(), part.left, part.top, part.width(), part.height());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(piece);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, 1 / scaleX, 1 / scaleY);
  cairo_matrix_translate(&matrix, -x, -y);
  cairo_pattern_set_matrix(pattern, &matrix);
  const bool exact = from.width() == to.width() && from.height() == to.height();
  cairo_pattern_set_filter(pattern, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);  // no fading towards transparency at the edges

  cairo_save(cairo_);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, x, y, part.width() * scaleX, part.height() * scaleY);
  cairo_clip(cairo_);
  cairo_set_source(cairo_, pattern);
  cairo_paint_with_alpha(cairo_, std::min(alpha, 255) / 255.0);
  cairo_restore(cairo_);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(piece);
}

DeviceContext::StateSaver::StateSaver(DeviceContext& dc) : dc_(dc) {
  dc_.saved_.push_back(dc_.state_);
}

DeviceContext::StateSaver::~StateSaver() {
  dc_.state_ = std::move(dc_.saved_.back());
  dc_.saved_.pop_back();
  dc_.applyClip();
}

}  // namespace orv::plat
