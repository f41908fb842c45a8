// Proportional sizes, level tables and bitmap placement.
#include "views/bitmap_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace orv::views {

namespace {

constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
// Sizes drawn at a zoom are held here, far beyond any screen.
constexpr double kLargestBox = 1 << 24;

}  // namespace

int64_t WholeNumber(double number) {
  if (std::isnan(number)) return 0;
  return static_cast<int64_t>(std::trunc(std::clamp(number, -kLargestWhole, kLargestWhole)));
}

WideSize ProportionalSize(plat::Size current, int64_t longer) {
  const double n = static_cast<double>(longer);
  if (current.width > current.height) {
    return {longer, WholeNumber(n / current.width * current.height + 0.5)};
  }
  return {WholeNumber(n / current.height * current.width + 0.5), longer};
}

std::array<uint8_t, 256> LevelTable(int64_t brightness, int64_t contrast) {
  std::array<uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    const double level =
        (v - 128) * (100.0 + static_cast<double>(contrast)) * 0.01 + 128 + static_cast<double>(brightness);
    table[v] = static_cast<uint8_t>(std::clamp<int64_t>(WholeNumber(level + 0.5), 0, 255));
  }
  return table;
}

BitmapPlacement PlaceBitmap(const plat::Rect& content, plat::Size picture, double zoom) {
  if (picture.width <= 0 || picture.height <= 0) return {0, 0, 0, 0, zoom};
  BitmapPlacement placement{content.left, content.top, 0, 0, zoom};
  const int64_t w = picture.width, h = picture.height;
  if (zoom == 0) {
    // The available size is the distance between the edges, as the fit has always measured it.
    const int64_t w0 = std::max(content.right - content.left, 0);
    const int64_t h0 = std::max(content.bottom - content.top, 0);
    const bool wider = w * h0 > w0 * h;  // w / h > w0 / h0 without dividing by a zero height
    placement.width = static_cast<int>(wider ? w0 : w * h0 / h);
    placement.height = static_cast<int>(wider ? h * w0 / w : h0);
    placement.zoom = static_cast<double>(placement.width) / w;
    return placement;
  }
  // The slack keeps a stored fit factor from losing a pixel to rounding (100 / 300 × 300).
  auto scaled = [zoom](int64_t side) {
    const double size = std::trunc(static_cast<double>(side) * zoom * (1 + 1e-12));
    return size > 0 ? static_cast<int>(std::min(size, kLargestBox)) : 0;  // NaN too gives 0
  };
  placement.width = scaled(w);
  placement.height = scaled(h);
  return placement;
}

}  // namespace orv::views
