// Canvases: a child's span along one axis from its size, its offset or its alignment.
#pragma once

#include <optional>

#include "views/layout/size_forms.h"

namespace orv::views::layout {

enum class Anchor { Start, Center, End };

// Within start … end (extent E): the length is `size`, else E; the offset
// from start is `offset`, else 0 — or, for a length shorter than E, the
// centre ((E − length) ÷ 2) or the far end (E − length) by the anchor.
Span CanvasSpan(int start, int end, std::optional<int> size, std::optional<int> offset, Anchor anchor);

}  // namespace orv::views::layout
