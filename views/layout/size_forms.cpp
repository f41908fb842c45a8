// Classifying size members: DIP numbers, pixel texts, share weights and "auto".
#include "views/layout/size_forms.h"

#include <limits>

#include "runtime/string_table.h"
#include "views/dip.h"
#include "views/style.h"

namespace orv::views::layout {

// Reads a script's size value as a kind and an amount, and narrows 64-bit coordinates for the
// layout code. Numbers are scaled by the dpi while pixel texts are taken as they stand; values
// that are neither number nor text become Other.
SizeForm ClassifySize(const rt::Value& value, int dpi) {
  if (value.isNum()) return {SizeKind::Fixed, ToPixels(value.num, dpi)};
  if (!value.isStr()) return {};
  const std::u16string_view text = value.str->view();
  if (const std::optional<int> pixels = ParsePixels(text)) return {SizeKind::Fixed, *pixels};
  if (const std::optional<int> weight = ParseWeight(text)) return {SizeKind::Weight, *weight};
  if (text == u"auto") return {SizeKind::Auto, 0};
  return {};
}

int ClampToInt(int64_t value) {
  // The limits are 64-bit so that the comparison happens before the narrowing cast.
  constexpr int64_t kLow = std::numeric_limits<int>::min();
  constexpr int64_t kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

}  // namespace orv::views::layout
