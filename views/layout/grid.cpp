// Share units and cell spans of grid columns and rows.
#include "views/layout/grid.h"

#include <algorithm>

namespace orv::views::layout {

// Divides one axis of a grid in three steps: GridShare turns each size into fixed pixels or a
// weight, GridUnit finds the pixels per weight, and GridCell adds up the tracks before a cell to
// find its span. The same range and unit must be used for all cells, or they would not meet.
Share GridShare(SizeForm form, int largestNatural) {
  switch (form.kind) {
    case SizeKind::Fixed:
      return {form.amount, 0};
    case SizeKind::Weight:
      return {0, form.amount};
    case SizeKind::Auto:
      return {largestNatural, 0};
    case SizeKind::Other:
      break;
  }
  return {};
}

int GridUnit(std::span<const Share> tracks, int start, int end) {
  int64_t fixed = 0, weights = 0;
  for (const Share& track : tracks) {
    fixed += track.fixed;
    weights += track.weight;
  }
  if (tracks.empty() || weights < 1) return 0;
  return ClampToInt((int64_t{end} - start - fixed + 1) / weights);
}

int GridTrackIndex(int index, size_t trackCount) {
  // Must come before the cast below, which would turn a negative index into a huge one.
  if (index < 0) return 0;
  if (trackCount > 0 && static_cast<size_t>(index) >= trackCount) return static_cast<int>(trackCount - 1);
  return index;
}

Span GridCell(std::span<const Share> tracks, int index, int start, int end, int unit) {
  if (tracks.empty()) return {start, end};
  int64_t position = start;
  for (int i = 0; i < index; ++i) position += tracks[i].fixed + int64_t{unit} * tracks[i].weight;
  const Share& track = tracks[index];
  // Tracks {100, 0}, {0, 1}, {0, 2} in 0 … 400 have unit 301 / 3 = 100; the last starts at 200 and
  // ends at 400, not 399.
  const int64_t length = track.fixed + int64_t{unit} * track.weight;
  const bool absorbs = track.weight > 0 && static_cast<size_t>(index) + 1 == tracks.size();
  return {ClampToInt(position), absorbs ? end : ClampToInt(position + length - 1)};
}

}  // namespace orv::views::layout
