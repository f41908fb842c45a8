// The cell at a point and the cursor keys of sheets; the placement of a scroll view's inner view.
#include "views/sheet_geometry.h"

#include <algorithm>
#include <cstdint>

namespace orv::views {
namespace {

enum class Moves { Column, Row };

struct SheetKey {
  int code;  // virtual key code
  Moves moves;
  CursorMove move;
};

// Page keys move by the visible rows; End and Home go to the first and last column.
constexpr SheetKey kSheetKeys[] = {
    {0x21, Moves::Row, CursorMove::PageUp},     {0x22, Moves::Row, CursorMove::PageDown},
    {0x23, Moves::Column, CursorMove::End},     {0x24, Moves::Column, CursorMove::Home},
    {0x25, Moves::Column, CursorMove::Back},    {0x26, Moves::Row, CursorMove::Back},
    {0x27, Moves::Column, CursorMove::Forward}, {0x28, Moves::Row, CursorMove::Forward},
};

// Edges are summed wide: a script may answer sizes near the range of int.
int saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::optional<int> IndexAt(const ItemSizeOf& sizeOf, int first, int visible, int origin, int position) {
  int64_t edge = origin;
  for (int i = first; i - first < visible; ++i) {
    edge += sizeOf(i);
    if (edge >= position) return i;
  }
  return std::nullopt;
}

std::optional<Cell> SheetKeyTarget(int key, const SheetKeyContext& context) {
  const SheetKey* entry = std::find_if(std::begin(kSheetKeys), std::end(kSheetKeys),
                                       [key](const SheetKey& candidate) { return candidate.code == key; });
  if (entry == std::end(kSheetKeys)) return std::nullopt;
  Cell target = context.cursor;
  if (entry->moves == Moves::Column) {
    target.column = MovedCursor(entry->move, target.column, context.sizeX, 0);
  } else {
    const bool pages = entry->move == CursorMove::PageUp || entry->move == CursorMove::PageDown;
    target.row = MovedCursor(entry->move, target.row, context.sizeY, pages ? context.visibleRows() : 0);
  }
  return target;
}

Span ScrolledSpan(Span viewport, int minimum, int offset) {
  if (int64_t{viewport.end} - viewport.start + 1 >= minimum) return viewport;
  const int64_t start = int64_t{viewport.start} - offset;
  return {saturate(start), saturate(start + minimum - 1)};
}

}  // namespace orv::views
