// Grids: the share unit of columns (or rows) and the span of each cell along one axis.
#pragma once

#include <cstddef>
#include <span>

#include "views/layout/size_forms.h"

namespace orv::views::layout {

// A column's (row's) share. `largestNatural` is the largest layout size of
// the children in it, which only "auto" uses; other forms take no space.
Share GridShare(SizeForm form, int largestNatural);

// (end − start − fixed + 1) ÷ weights, truncated toward zero; 0 without
// tracks or with weights below 1.
int GridUnit(std::span<const Share> tracks, int start, int end);

// The track a child's index falls in: indexes past the last track go to the
// last one, negative ones to the first. Without tracks, only negatives change.
int GridTrackIndex(int index, size_t trackCount);

// The span of track `index` (already clamped) within start … end, the tracks
// laid end to end from start. The last track, when weighted, reaches `end`
// and so absorbs the rounding remainder. Without tracks: start … end.
Span GridCell(std::span<const Share> tracks, int index, int start, int end, int unit);

}  // namespace orv::views::layout
