// Conversions between device-independent and device pixels.
#include "views/dip.h"

#include <algorithm>

namespace orv::views {

int ToPixels(double dips, int dpi) {
  const double whole = std::trunc(dips);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) return 0;  // not a length any screen has
  const int64_t pixels = static_cast<int64_t>(whole) * dpi / 96;
  return static_cast<int>(std::clamp<int64_t>(pixels, INT32_MIN, INT32_MAX));
}

int ToDips(int pixels, int dpi) { return dpi > 0 ? static_cast<int>(int64_t{pixels} * 96 / dpi) : pixels; }

}  // namespace orv::views
