// Placement of canvas children along one axis.
#include "views/layout/canvas.h"

namespace orv::views::layout {

// Picks a child's length, then its position, in 64 bits and clamps both ends to int. With start
// 10, end 109 and size 40, Center gives 40 … 79; an oversized child stays at start.
Span CanvasSpan(int start, int end, std::optional<int> size, std::optional<int> offset, Anchor anchor) {
  const int64_t extent = int64_t{end} - start + 1;
  const int64_t length = size ? *size : extent;
  int64_t position = 0;
  if (offset) {
    position = *offset;
  } else if (length < extent && anchor == Anchor::Center) {
    position = (extent - length) / 2;
  } else if (length < extent && anchor == Anchor::End) {
    position = extent - length;
  }
  return {ClampToInt(start + position), ClampToInt(start + position + length - 1)};
}

}  // namespace orv::views::layout
