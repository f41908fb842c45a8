// The forms a size member takes in rows, columns and grids, and the spans they turn into.
#pragma once

#include <cstdint>

#include "runtime/value.h"

namespace orv::views::layout {

enum class Axis { Horizontal, Vertical };

enum class SizeKind { Fixed, Weight, Auto, Other };

struct SizeForm {
  SizeKind kind = SizeKind::Other;
  int amount = 0;  // pixels for Fixed, the weight for Weight
};

// A part of the space along an axis: fixed pixels plus weight × the share unit.
struct Share {
  int fixed = 0;
  int weight = 0;
  friend bool operator==(const Share&, const Share&) = default;
};

// An inclusive pixel range along one axis.
struct Span {
  int first = 0;
  int last = -1;
  friend bool operator==(const Span&, const Span&) = default;
};

// A num (DIPs at `dpi`), a pixel text, a share weight, "auto", else Other.
// Rows test weights before "auto" and grids the other way round; no text is
// both, so one order serves both.
SizeForm ClassifySize(const rt::Value& value, int dpi);

// Sums of many children may leave the 32-bit range; coordinates saturate.
int ClampToInt(int64_t value);

}  // namespace orv::views::layout
