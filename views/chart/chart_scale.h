// The chart's arithmetic without drawing: series colours, value axes with
// steps of 1, 2 or 5 times a power of ten, their label texts, and the corner
// points of pie slices.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace orv::views {

// Colour k of `count` series: hues spread evenly around the circle, fully saturated.
plat::Color SeriesColor(int k, int count);

struct AxisScale {
  double step = 1;
  int decimals = 0;
  int positiveTicks = 0;
  int negativeTicks = 0;
  double base = 0;  // tick i stands for base + i × step
};

enum class AxisKind { Bars, Other };  // a bar axis starts a step below its smallest value

// The scale of an axis whose values run from `smallest` to `largest`.
AxisScale ScaleAxis(double largest, double smallest, AxisKind kind, bool zeroBased);

// Whether every label of the axis is written with "%.5g": when the step's own
// fixed-point text with the axis's decimals is longer than 8 characters.
bool UsesShortLabels(const AxisScale& scale);
// The label of a value of the axis, fixed-point with its decimals or "%.5g".
std::u16string LabelText(const AxisScale& scale, double value);

// The polygon of one pie slice from `fromPercent` to `toPercent` of the circle
// around `centre`: the centre, the start point, a point every 3 percent, the
// end point (one pixel higher when `lifted`). Percentage 0 is the leftmost
// point; percentages grow towards the bottom.
plat::Point PiePoint(plat::Point centre, int radius, double percent);
std::vector<plat::Point> PieSlice(plat::Point centre, int radius, double fromPercent, double toPercent,
                                  bool lifted);

}  // namespace orv::views
