// Share units and spans of rows and columns.
#include "views/layout/linear.h"

namespace orv::views::layout {

// Turns the children's sizes into shares, the shares into a pixel unit per weight, and both into
// consecutive spans. Shares {30, 0}, {0, 1}, {0, 2} with free space 100 have unit 70 / 3 = 23 and,
// from 0, cover 0 … 29, 30 … 52 and 53 … 98.
Share LinearShare(SizeForm form, int natural) {
  switch (form.kind) {
    case SizeKind::Fixed:
      return {form.amount, 0};
    case SizeKind::Weight:
      return {0, form.amount};
    case SizeKind::Auto:
      return {natural, 0};
    case SizeKind::Other:
      break;
  }
  return natural != 0 ? Share{natural, 0} : Share{0, 1};
}

int LinearUnit(std::span<const Share> shares, int freeSpace) {
  int64_t fixed = 0, weights = 0;
  for (const Share& share : shares) {
    fixed += share.fixed;
    weights += share.weight;
  }
  if (shares.empty() || weights <= 0) return 0;
  return ClampToInt((freeSpace - fixed) / weights);
}

std::vector<Span> LinearSpans(std::span<const Share> shares, int start, int unit) {
  std::vector<Span> spans;
  spans.reserve(shares.size());
  int64_t position = start;
  for (const Share& share : shares) {
    const int64_t length = share.fixed + int64_t{unit} * share.weight;
    spans.push_back({ClampToInt(position), ClampToInt(position + length - 1)});
    // Advances by the unclamped length, so one saturated span does not shift the spans after it.
    position += length;
  }
  return spans;
}

}  // namespace orv::views::layout
