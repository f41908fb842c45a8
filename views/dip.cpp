// Conversions between device-independent and device pixels.
#include "views/dip.h"

namespace orv::views {

int ToPixels(double dips, int dpi) {
  const double whole = std::trunc(dips);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) return 0;  // not a length any screen has
  return static_cast<int>(static_cast<int64_t>(whole) * dpi / 96);
}

int ToDips(int pixels, int dpi) { return dpi > 0 ? static_cast<int>(int64_t{pixels} * 96 / dpi) : pixels; }

}  // namespace orv::views
