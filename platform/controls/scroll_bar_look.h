// The parts of a scroll bar and how they are drawn: two arrow buttons and a
// track with a thumb proportional to the page.
#pragma once

#include "platform/gfx/geometry.h"

namespace orv::plat {

class DeviceContext;

// A bar's thickness: 13 DIPs, as the handheld's scroll bars.
int ScrollBarThickness(int dpi);

struct ScrollBarParts {
  Rect lessArrow;  // up or left
  Rect moreArrow;  // down or right
  Rect track;      // between the arrows
  Rect thumb;      // inside the track; empty when the page holds the whole range
};

// The parts over `bar` for positions 0 … range − 1 with `page` of them shown at
// `position`. The arrows are squares, but take at most a tenth of the length
// each; the thumb is as long as its share of the track, at least a few pixels.
ScrollBarParts LayoutScrollBar(const Rect& bar, bool vertical, int range, int page, int position);
void DrawScrollBar(DeviceContext& dc, const ScrollBarParts& parts, bool vertical);

// The position that puts the thumb's start at `thumbStart` (pixels along the track).
int ScrollPositionAt(const ScrollBarParts& parts, bool vertical, int range, int page, int thumbStart);

}  // namespace orv::plat
