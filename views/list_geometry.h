// The arithmetic of lists along their axis: page counts, item spans and cursor moves, free of windows.
#pragma once

#include <functional>
#include <optional>

namespace orv::views {

// An inclusive stretch along the list's axis.
struct Span {
  int start = 0;
  int end = -1;
  friend bool operator==(const Span&, const Span&) = default;
};

// The size in pixels of item i along the axis.
using ItemSizeOf = std::function<int(int index)>;

// Items from `topPos` whose sizes add up to the extent, at least one; when the last one taken is cut off
// and more than one was taken, it does not count.
int WalkedPageCount(int topPos, int listSize, int extent, const ItemSizeOf& sizeOf);

// Item k of equal items of `size` whose item `topPos` starts at `start`; items before `topPos` lie before
// it. An item covers [start, start + size], so each next item starts on the last pixel of the previous.
Span UniformItemSpan(int start, int k, int topPos, int size);
// The same with sizes asked item by item from `topPos` to k; none for k < topPos.
std::optional<Span> WalkedItemSpan(int start, int k, int topPos, const ItemSizeOf& sizeOf);

// The cursor moves of scrolling lists.
enum class CursorMove { PageUp, PageDown, End, Home, Back, Forward };

// The new cursor for a move from `cursor` among `listSize` items (none: absent) with `pageCount` per page.
int MovedCursor(CursorMove move, int cursor, std::optional<int> listSize, int pageCount);

// The first item to show so that the cursor is visible, or none when the list need not scroll.
std::optional<int> ScrolledTopPos(int topPos, int cursor, int pageCount);

}  // namespace orv::views
