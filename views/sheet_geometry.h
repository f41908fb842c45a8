// The arithmetic of sheets and scroll views beyond what they share with lists: the cell at a point,
// the cursor keys of sheets and the placement of a scroll view's inner view.
#pragma once

#include <functional>
#include <optional>

#include "views/list_geometry.h"

namespace orv::views {

// The first of `visible` cells from `first` whose far edge, accumulated from `origin`, reaches
// `position`; none when the point lies past them all.
std::optional<int> IndexAt(const ItemSizeOf& sizeOf, int first, int visible, int origin, int position);

struct Cell {
  int column = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// What a scrolling sheet knows when a key arrives; sizes are absent when the script gives none.
struct SheetKeyContext {
  Cell cursor;
  std::optional<int> sizeX;
  std::optional<int> sizeY;
  std::function<int()> visibleRows;  // asked only by the page keys
};

// The cursor a sheet key leads to (the cursor itself where it cannot move); none for the keys a
// sheet does not use.
std::optional<Cell> SheetKeyTarget(int key, const SheetKeyContext& context);

// The inner view's span on one axis of a scroll view: the viewport itself when that holds `minimum`
// pixels, else `minimum` pixels starting `offset` pixels before the viewport's start.
Span ScrolledSpan(Span viewport, int minimum, int offset);

}  // namespace orv::views
