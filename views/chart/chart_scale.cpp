// Series colours, axis scaling, label texts and pie slice points.
#include "views/chart/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orv::views {

namespace {

// Hue, luminance and saturation on the 0–240 scale.
constexpr int kScale = 240;

// The hue may lie up to one turn outside 0–240, as fromHls passes hue ± 80, so a single correction
// is enough. The channel climbs from m1 to m2 over the first sixth (0–40), holds m2 up to 120,
// falls back by 160 and stays at m1. Adding kScale / 12 (20) before dividing by 40 rounds to
// nearest.
int hueToRgb(int m1, int m2, int hue) {
  if (hue < 0) hue += kScale;
  if (hue > kScale) hue -= kScale;
  if (hue < kScale / 6) return m1 + ((m2 - m1) * hue + kScale / 12) / (kScale / 6);
  if (hue < kScale / 2) return m2;
  if (hue < kScale * 2 / 3) return m1 + ((m2 - m1) * (kScale * 2 / 3 - hue) + kScale / 12) / (kScale / 6);
  return m1;
}

plat::Color fromHls(int hue, int luminance, int saturation) {
  if (saturation == 0) {
    const auto grey = static_cast<uint8_t>(luminance * 255 / kScale);
    return {grey, grey, grey};
  }
  // m2 is the strongest channel level and m1 the weakest, both on the 0–240 scale. Luminance 120
  // with saturation 240 gives m2 = 57720 / 240 = 240 and m1 = 0, so hue 0 comes out as 255, 0, 0.
  const int m2 = luminance <= kScale / 2
                     ? (luminance * (kScale + saturation) + kScale / 2) / kScale
                     : luminance + saturation - (luminance * saturation + kScale / 2) / kScale;
  const int m1 = 2 * luminance - m2;
  auto channel = [&](int h) {
    return static_cast<uint8_t>((hueToRgb(m1, m2, h) * 255 + kScale / 2) / kScale);
  };
  return {channel(hue + kScale / 3), channel(hue), channel(hue - kScale / 3)};
}

// Zero has a sign of its own here, so values from 0 to 5 count as differing in sign and ScaleAxis
// fixes their axis at zero.
int sign(double value) {
  return value > 0 ? 1 : value < 0 ? -1 : 0;
}

std::string format(const char* pattern, double value) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string fixedPattern(int decimals) {
  return "%." + std::to_string(decimals) + "f";
}

}  // namespace

// Three series get hues 0, 80 and 160: red, green and blue. A count of 0 falls back to hue 0
// instead of dividing by it.
plat::Color SeriesColor(int k, int count) {
  const int hue = count > 0 ? k * (kScale / count) : 0;
  return fromHls(hue, kScale / 2, kScale);
}

AxisScale ScaleAxis(double largest, double smallest, AxisKind kind, bool zeroBased) {
  // All values equal and not zero: the axis reaches one above the value, so it has a tick to scale by.
  if (largest == smallest && largest != 0) largest += 1;
  AxisScale scale;
  bool fixed = zeroBased || sign(largest) != sign(smallest);
  // The base is kept as a distance from zero, also when all values are negative; the sign comes
  // back at the end. Values from -80 to -50 on a non-bar axis give base 50, step 10, three
  // negative ticks and a final base of -50.
  double base = fixed ? 0 : smallest > 0 ? smallest : -largest;
  largest = std::max(largest, 0.0);
  smallest = std::min(smallest, 0.0);
  const double range = std::max(largest, -smallest);
  // A base below a fifth of the range is dropped in favour of zero. For 12 to 97, 12 / 97 is about
  // 0.12, so the axis starts at 0; the raw step 32.3 becomes 50, and two ticks reach 100.
  if (!fixed && range > 0 && base / range < 0.2) {
    fixed = true;
    base = 0;
  }
  double step = (range - base) / 3;
  // The step is 0 when all values are 0; the axis then gets one tick, at 1.
  if (step == 0) {
    step = 1;
    largest = 1;
  }
  int exponent = 0;
  // Brings the step into 1 up to 10 while exponent counts the shifts: 0.04 becomes 4 with exponent
  // 2, which is also the number of decimals its labels need.
  while (step >= 10) {
    step *= 0.1;
    --exponent;
  }
  while (step < 1) {
    step *= 10;
    ++exponent;
  }
  scale.decimals = std::max(exponent, 0);
  int digit = static_cast<int>(step);
  if (digit == 3 || digit == 4 || digit == 6 || digit == 7) digit = 5;
  if (digit == 8 || digit == 9) digit = 10;
  scale.step = digit * std::pow(10.0, -exponent);
  if (!fixed) {
    // Bars start a step lower, though not below zero, so that the smallest one still has some
    // height.
    base = kind == AxisKind::Bars ? std::max(0.0, (std::floor(base / scale.step) - 1) * scale.step)
                                  : std::floor(base / scale.step) * scale.step;
  }
  const double up = largest - base;
  const double down = base + smallest;
  scale.positiveTicks = up > 0 ? static_cast<int>(std::ceil(up / scale.step)) : 0;
  scale.negativeTicks = down < 0 ? static_cast<int>(std::ceil(-down / scale.step)) : 0;
  scale.base = scale.negativeTicks > 0 ? -base : base;
  return scale;
}

bool UsesShortLabels(const AxisScale& scale) {
  return format(fixedPattern(scale.decimals).c_str(), scale.step).size() > 8;
}

std::u16string LabelText(const AxisScale& scale, double value) {
  // Sums of steps that should meet zero may miss it by a rounding error; "-0" is no label.
  if (std::abs(value) < scale.step * 1e-9) value = 0;
  const std::string text =
      format(UsesShortLabels(scale) ? "%.5g" : fixedPattern(scale.decimals).c_str(), value);
  return std::u16string(text.begin(), text.end());
}

plat::Point PiePoint(plat::Point centre, int radius, double percent) {
  const double angle = percent * 3.6 * M_PI / 180;
  return {static_cast<int>(std::lround(centre.x - radius * std::cos(angle))),
          static_cast<int>(std::lround(centre.y + radius * std::sin(angle)))};
}

std::vector<plat::Point> PieSlice(plat::Point centre, int radius, double fromPercent, double toPercent,
                                  bool lifted) {
  std::vector<plat::Point> points{centre, PiePoint(centre, radius, fromPercent)};
  // The inner points start from the truncated percentage: a slice from 10.7 to 20 gets 13, 16 and
  // 19 before its exact end.
  for (int p = static_cast<int>(fromPercent) + 3; p < static_cast<int>(toPercent); p += 3)
    points.push_back(PiePoint(centre, radius, p));
  plat::Point end = PiePoint(centre, radius, toPercent);
  if (lifted) --end.y;
  points.push_back(end);
  return points;
}

}  // namespace orv::views
