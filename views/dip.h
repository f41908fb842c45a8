// Device-independent pixels: script lengths are 1/96 inch, converted per form.
#pragma once

#include <cmath>
#include <cstdint>

namespace orv::views {

// whole(n) × dpi ÷ 96 and p × 96 ÷ dpi, in integer arithmetic truncating toward zero.
int ToPixels(double dips, int dpi);
int ToDips(int pixels, int dpi);

}  // namespace orv::views
