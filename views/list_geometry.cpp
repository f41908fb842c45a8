// Page counts, item spans and cursor moves of lists.
#include "views/list_geometry.h"

#include <algorithm>
#include <cstdint>

namespace orv::views {

int WalkedPageCount(int topPos, int listSize, int extent, const ItemSizeOf& sizeOf) {
  int64_t sum = 0;
  int taken = 0;
  int i = topPos;
  do {
    sum += sizeOf(i);
    ++i;
    ++taken;
  } while (sum < extent && i < listSize);
  return sum > extent && taken > 1 ? taken - 1 : taken;
}

// Far items of long lists land outside any screen; the clamp keeps them there without overflow.
Span UniformItemSpan(int start, int k, int topPos, int size) {
  const int64_t first = start + (int64_t{k} - topPos) * size;
  const int64_t clamped = std::clamp<int64_t>(first, INT32_MIN / 2, INT32_MAX / 2);
  return {static_cast<int>(clamped), static_cast<int>(clamped + size)};
}

// Positions written by scripts can lie anywhere in the int range: sums are taken in
// 64 bits and held in range, so no far-out value overflows.
static int saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

std::optional<Span> WalkedItemSpan(int start, int k, int topPos, const ItemSizeOf& sizeOf) {
  if (k < topPos) return std::nullopt;
  Span span{start, start};
  for (int i = topPos; i <= k; ++i) {
    span.start = span.end;
    span.end = saturate(int64_t{span.start} + sizeOf(i));
  }
  return span;
}

int MovedCursor(CursorMove move, int cursor, std::optional<int> listSize, int pageCount) {
  const int last = saturate(int64_t{listSize.value_or(0)} - 1);  // −1 when the size is absent
  const int pageDown = saturate(int64_t{cursor} + pageCount - 1);
  switch (move) {
    case CursorMove::PageUp:
      return std::max(0, saturate(int64_t{cursor} - pageCount + 1));
    case CursorMove::PageDown:
      return last < pageDown ? last : pageDown;
    case CursorMove::End:
      return last;
    case CursorMove::Home:
      return 0;
    case CursorMove::Back:
      return cursor < 1 ? cursor : cursor - 1;
    case CursorMove::Forward:
      return cursor >= last ? cursor : cursor + 1;
  }
  return cursor;
}

std::optional<int> ScrolledTopPos(int topPos, int cursor, int pageCount) {
  if (cursor < topPos) return cursor;
  if (int64_t{cursor} <= int64_t{topPos} + pageCount - 1) return std::nullopt;
  return saturate(int64_t{cursor} - pageCount + 1);  // never topPos again, as the cursor lies past the page
}

}  // namespace orv::views
