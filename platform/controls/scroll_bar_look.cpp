// Scroll bar geometry and drawing, shared by the controls that show scroll bars.
#include "platform/controls/scroll_bar_look.h"

#include <algorithm>

#include "platform/gfx/device_context.h"

namespace orv::plat {
namespace {

// Computes where a scroll bar's arrows, track and thumb lie, draws them, and converts a dragged
// thumb back to a position. LayoutScrollBar and ScrollPositionAt are inverse mappings over the
// same free track length, so a change to one needs the matching change in the other. Rectangles
// are inclusive, and an empty one marks a part that is not drawn.
constexpr Color kTrack{232, 232, 232};
constexpr Color kFace{200, 200, 200};
constexpr Color kFrame{96, 96, 96};
constexpr int kMinimumThumb = 6;

void drawArrow(DeviceContext& dc, const Rect& box, bool vertical, bool less) {
  if (box.empty()) return;
  dc.fillRect(box, kFrame);
  const Rect face{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  if (face.empty()) return;
  dc.fillRect(face, kFace);
  // A small triangle of one-pixel rows pointing along the bar.
  const int size = std::max(1, std::min(face.width(), face.height()) / 3);
  const int cx = face.left + face.width() / 2;
  const int cy = face.top + face.height() / 2;
  for (int i = 0; i < size; ++i) {
    // Row i is 2i + 1 pixels long. With size 3, "less" puts lengths 1, 3, 5 at offsets -1, 0, 1,
    // so the tip comes first; the other direction mirrors the offsets.
    const int offset = less ? i - size / 2 : size / 2 - i;
    if (vertical) {
      dc.fillRect({cx - i, cy + offset, cx + i, cy + offset}, kFrame);
    } else {
      dc.fillRect({cx + offset, cy - i, cx + offset, cy + i}, kFrame);
    }
  }
}

int lengthOf(const Rect& rect, bool vertical) {
  return vertical ? rect.height() : rect.width();
}

}  // namespace

int ScrollBarThickness(int dpi) {
  return 13 * dpi / 96;
}

ScrollBarParts LayoutScrollBar(const Rect& bar, bool vertical, int range, int page, int position) {
  ScrollBarParts parts;
  const int length = lengthOf(bar, vertical);
  const int across = vertical ? bar.width() : bar.height();
  // A bar 13 across and 200 long gets arrows of 13 and a track of 174; at length 100 the tenth
  // wins and they shrink to 10.
  const int arrow = std::max(0, std::min(across, length / 10));
  if (vertical) {
    parts.lessArrow = {bar.left, bar.top, bar.right, bar.top + arrow - 1};
    parts.moreArrow = {bar.left, bar.bottom - arrow + 1, bar.right, bar.bottom};
    parts.track = {bar.left, bar.top + arrow, bar.right, bar.bottom - arrow};
  } else {
    parts.lessArrow = {bar.left, bar.top, bar.left + arrow - 1, bar.bottom};
    parts.moreArrow = {bar.right - arrow + 1, bar.top, bar.right, bar.bottom};
    parts.track = {bar.left + arrow, bar.top, bar.right - arrow, bar.bottom};
  }
  const int track = lengthOf(parts.track, vertical);
  if (range <= 0 || page >= range || track <= 0) return parts;
  page = std::max(page, 1);
  // The lower bound is capped at the track length because std::clamp needs it no greater than the
  // upper one.
  const int thumb = std::clamp(track * page / range, std::min(kMinimumThumb, track), track);
  const int travel = range - page;
  // Track 174, range 100 and page 10 give a thumb of 17 and a travel of 90. Position 45 starts at
  // 157 * 45 / 90 = 78, and position 90 at 157, which puts the thumb's last pixel on the track's
  // last.
  const int start = travel > 0 ? (track - thumb) * std::clamp(position, 0, travel) / travel : 0;
  parts.thumb =
      vertical ? Rect{bar.left, parts.track.top + start, bar.right, parts.track.top + start + thumb - 1}
               : Rect{parts.track.left + start, bar.top, parts.track.left + start + thumb - 1, bar.bottom};
  return parts;
}

int ScrollPositionAt(const ScrollBarParts& parts, bool vertical, int range, int page, int thumbStart) {
  const int room = lengthOf(parts.track, vertical) - lengthOf(parts.thumb, vertical);
  const int travel = range - std::max(page, 1);
  if (room <= 0 || travel <= 0) return 0;
  const int along = std::clamp(thumbStart, 0, room);
  // Adding half the room rounds to the nearest position: start 78 with room 157 and travel 90
  // gives (7020 + 78) / 157 = 45, undoing the layout's rounding down.
  return (along * travel + room / 2) / room;
}

void DrawScrollBar(DeviceContext& dc, const ScrollBarParts& parts, bool vertical) {
  if (!parts.track.empty()) dc.fillRect(parts.track, kTrack);
  drawArrow(dc, parts.lessArrow, vertical, true);
  drawArrow(dc, parts.moreArrow, vertical, false);
  if (parts.thumb.empty()) return;
  dc.fillRect(parts.thumb, kFrame);
  const Rect face{parts.thumb.left + 1, parts.thumb.top + 1, parts.thumb.right - 1, parts.thumb.bottom - 1};
  if (!face.empty()) dc.fillRect(face, kFace);
}

}  // namespace orv::plat
