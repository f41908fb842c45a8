// The arithmetic of bitmaps and bitmap views: script numbers, proportional
// sizes, the brightness and contrast table, and where a view draws its bitmap.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/geometry.h"

namespace orv::views {

// A script number truncated toward zero and held within ±2^53 (NaN gives 0).
int64_t WholeNumber(double number);

// Size(n): the longer side becomes n (the height when both are equal), the
// other keeps the proportion, rounded half up.
struct WideSize {
  int64_t width = 0;
  int64_t height = 0;
};
WideSize ProportionalSize(plat::Size current, int64_t longer);

// Entry v: (v − 128) × (100 + contrast) / 100 + 128 + brightness, rounded half
// up and held within 0…255.
std::array<uint8_t, 256> LevelTable(int64_t brightness, int64_t contrast);

// Where a bitmap view draws: the box at the content rectangle's corner, and
// the zoom factor (a fit stores the factor it used).
struct BitmapPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double zoom = 0;
};
// With zoom 0 the picture is fitted into the content rectangle; otherwise it
// is the picture's size times the zoom. A picture without pixels gives all zeros
// and keeps the zoom.
BitmapPlacement PlaceBitmap(const plat::Rect& content, plat::Size picture, double zoom);

}  // namespace orv::views
