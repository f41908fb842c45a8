// Measuring, numbering and placing the children of grids.
#include "views/grid_view.h"

#include <algorithm>

#include "runtime/table.h"
#include "views/layout/grid.h"
#include "views/property.h"

namespace orv::views {

using namespace layout;
namespace {

const char* listName(Axis axis) {
  return axis == Axis::Horizontal ? "cols" : "rows";
}
const char* indexName(Axis axis) {
  return axis == Axis::Horizontal ? "col" : "row";
}

// Taking the list by value means the null entries are erased from this function's own vector, not
// from the caller's.
std::vector<View*> createdChildren(std::vector<View*> views) {
  std::erase(views, nullptr);
  return views;
}

}  // namespace

// Size getters and the children's createIn run scripts while the children
// are held here by pointer.
void GridView::createIn(plat::WindowId hostWindow) {
  rt::CollectionPause pause(interpreter_);
  View::createIn(hostWindow);
  const std::vector<View*> views = createdChildren(children().items);
  measure(views);
  // Must come before place, which reads each child's `col` or `row` through trackOf.
  numberChildren();
  place(views, Pass::Create);
}

// Hands out no new numbers: trackOf finds those that createIn left in the child tables.
void GridView::layout() {
  rt::CollectionPause pause(interpreter_);
  const std::vector<View*> views = createdChildren(children().items);
  measure(views);
  place(views, Pass::Layout);
}

// A child without a numeric position counts as 0 before GridTrackIndex fits the number to the
// track count.
int GridView::trackOf(View& child, Axis axis, size_t trackCount) {
  return GridTrackIndex(NumberProperty(interpreter_, child.table(), indexName(axis)).value_or(0), trackCount);
}

// Null means there is no list along the axis, while an empty list gives an empty vector; measure
// treats the two differently. Each call reads the property afresh, so a getter may run again.
std::optional<std::vector<Share>> GridView::tracks(Axis axis, const std::vector<View*>& views) {
  const rt::Value list = Property(interpreter_, table_, listName(axis));
  if (!list.isTable()) return std::nullopt;
  std::vector<SizeForm> forms;
  // The whole list is classified before any share is made, because largestIn needs the final track
  // count.
  rt::IndexIterator entries(list.table);
  while (const rt::TableEntry* entry = entries.Next()) forms.push_back(ClassifySize(entry->value, dpiAlong(axis)));
  std::vector<Share> shares;
  shares.reserve(forms.size());
  for (size_t i = 0; i < forms.size(); ++i) {
    const bool isAuto = forms[i].kind == SizeKind::Auto;  // only "auto" asks the children
    shares.push_back(
        GridShare(forms[i], isAuto ? largestIn(views, axis, static_cast<int>(i), forms.size()) : 0));
  }
  return shares;
}

// Without a list along an axis, a cell spans the whole content that way.
void GridView::measure(const std::vector<View*>& views) {
  const plat::Rect r = contentRect();
  const std::optional<std::vector<Share>> cols = tracks(Axis::Horizontal, views);
  // The edges are inclusive, hence the + 1: left 10 and right 109 give a unit of 100.
  colUnit_ = cols ? GridUnit(*cols, r.left, r.right) : r.right - r.left + 1;
  const std::optional<std::vector<Share>> rows = tracks(Axis::Vertical, views);
  rowUnit_ = rows ? GridUnit(*rows, r.top, r.bottom) : r.bottom - r.top + 1;
}

// A grid with a list along one axis only numbers its children along that
// axis, in child order, unless they give their own position.
void GridView::numberChildren() {
  const bool hasCols = Property(interpreter_, table_, "cols").isTable();
  const bool hasRows = Property(interpreter_, table_, "rows").isTable();
  // With both lists or with neither, there is no single axis to number along.
  if (hasCols == hasRows) return;
  const char* name = indexName(hasCols ? Axis::Horizontal : Axis::Vertical);
  const Children<rt::ScriptTable*> tables = childTables();
  for (size_t i = 0; i < tables.size(); ++i) {
    // The index also advances past children that have their own position: of three, the second
    // with `col` 5, the result is 0, 5, 2.
    if (!NumberProperty(interpreter_, tables[i], name)) SetNumber(interpreter_, tables[i], name, i);
  }
}

// Relies on colUnit_ and rowUnit_ from a preceding measure; the shares themselves are built again
// here.
void GridView::place(const std::vector<View*>& views, Pass pass) {
  const plat::Rect r = contentRect();
  const std::vector<Share> cols = tracks(Axis::Horizontal, views).value_or(std::vector<Share>{});
  const std::vector<Share> rows = tracks(Axis::Vertical, views).value_or(std::vector<Share>{});
  for (View* child : views) {
    const Span x = GridCell(cols, trackOf(*child, Axis::Horizontal, cols.size()), r.left, r.right, colUnit_);
    const Span y = GridCell(rows, trackOf(*child, Axis::Vertical, rows.size()), r.top, r.bottom, rowUnit_);
    // Set before the child is created or laid out, since a nested grid measures its tracks from
    // its own content rectangle.
    child->setRect({x.first, y.first, x.last, y.last});
    if (pass == Pass::Create) {
      child->createIn(hostWindow_);
    } else {
      child->layout();
    }
  }
}

// A track without children yields 0; children of 20 and 35 pixels in the same track yield 35.
int GridView::largestIn(const std::vector<View*>& views, Axis axis, int track, size_t trackCount) {
  int largest = 0;
  for (View* child : views) {
    if (trackOf(*child, axis, trackCount) == track) largest = std::max(largest, LayoutAlong(*child, axis));
  }
  return largest;
}

// Only a grid without `rows` takes its height from its children, asking largestIn with a track
// count of 0.
int GridView::naturalHeight() {
  if (Property(interpreter_, table_, "rows").isTable()) return 0;
  return largestIn(createdChildren(children().items), Axis::Vertical, 0, 0);
}

int GridView::naturalWidth() {
  if (Property(interpreter_, table_, "cols").isTable()) return 0;
  return largestIn(createdChildren(children().items), Axis::Horizontal, 0, 0);
}

}  // namespace orv::views
