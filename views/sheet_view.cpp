// Sheets: cell geometry asked of the script, painting the visible cells, hit tests, layout, and the
// cursor of scrolling sheets moved by keys and by the pen.
#include "views/sheet_view.h"

#include "runtime/native.h"
#include "views/property.h"

namespace orv::views {

int TSheet::topColumn() {
  return NumberProperty(interpreter_, table_, "topPosX").value_or(0);
}
int TSheet::topRow() {
  return NumberProperty(interpreter_, table_, "topPosY").value_or(0);
}

int TSheet::askSize(const char* name, int index, Axis axis) {
  if (!interpreter_.errorRecord.ok()) return 0;
  rt::Value size;
  rt::InvokeMethod(table_, interpreter_, name, size, {rt::makeNum(index)});
  return sizeOf(size, axis);
}

TSheet::AxisState TSheet::columns() {
  const plat::Rect r = contentRect();
  return {[this](int index) { return askSize("GetColWidth", index, Axis::Horizontal); },
          topColumn(),
          NumberProperty(interpreter_, table_, "sizeX"),
          {r.left, r.right}};
}

TSheet::AxisState TSheet::rows() {
  const plat::Rect r = contentRect();
  return {[this](int index) { return askSize("GetRowHeight", index, Axis::Vertical); },
          topRow(),
          NumberProperty(interpreter_, table_, "sizeY"),
          {r.top, r.bottom}};
}

int TSheet::visibleCount(const AxisState& axis) {
  return WalkedPageCount(axis.first, axis.count.value_or(0), axis.extent.end - axis.extent.start + 1,
                         axis.sizeOf);
}

Span TSheet::spanOf(const AxisState& axis, int index) {
  return *WalkedItemSpan(axis.extent.start, index, axis.first, axis.sizeOf);
}

// Rows, and cells within a row, run while the previous one ends before the far edge of the
// content rectangle; every cell is asked for again, nothing is remembered between paints.
void TSheet::paint(plat::DeviceContext& dc, const plat::Rect& clip) {
  if (!visible_ || !rect_.overlaps(clip)) return;
  const plat::Rect r = contentRect();
  plat::DeviceContext::StateSaver saver(dc);
  dc.clipTo(r);
  drawBackground(dc);
  View* cellView = templateView();
  if (!cellView) return;
  const AxisState across = columns();
  const AxisState down = rows();
  const int columnCount = across.count.value_or(0);
  const int rowCount = down.count.value_or(0);
  const rt::ErrorRecord& error = interpreter_.errorRecord;
  for (int row = down.first, bottom = r.top; row < rowCount && bottom < r.bottom && error.ok(); ++row) {
    const Span rowSpan = spanOf(down, row);
    for (int column = across.first, right = r.left; column < columnCount && right < r.right && error.ok();
         ++column) {
      const Span columnSpan = spanOf(across, column);
      setItem({rt::makeNum(column), rt::makeNum(row)});
      placeTemplate({columnSpan.start, rowSpan.start, columnSpan.end, rowSpan.end});
      cellView->paint(dc, clip);
      right = columnSpan.end;
    }
    bottom = rowSpan.end;
  }
}

// Only cells the sheet has are found: with fewer cells than the walk's one-cell minimum, or a
// first cell the script moved past the end, the point lies on no cell.
std::optional<Cell> TSheet::cellAt(plat::Point point) {
  if (!rect_.contains(point)) return std::nullopt;
  const AxisState across = columns();
  const std::optional<int> column =
      IndexAt(across.sizeOf, across.first, visibleCount(across), across.extent.start, point.x);
  if (!column || *column >= across.count.value_or(0)) return std::nullopt;
  const AxisState down = rows();
  const std::optional<int> row =
      IndexAt(down.sizeOf, down.first, visibleCount(down), down.extent.start, point.y);
  if (!row || *row >= down.count.value_or(0)) return std::nullopt;
  return Cell{*column, *row};
}

void TSheet::prepareCell(Cell cell) {
  setItem({rt::makeNum(cell.column), rt::makeNum(cell.row)});
  const AxisState across = columns();
  const AxisState down = rows();
  const Span columnSpan = spanOf(across, cell.column);
  const Span rowSpan = spanOf(down, cell.row);
  placeTemplate({columnSpan.start, rowSpan.start, columnSpan.end, rowSpan.end});
}

View* TSheet::hitTest(plat::Point point) {
  if (!templateView()) return nullptr;
  const std::optional<Cell> cell = cellAt(point);
  if (!cell) return nullptr;
  prepareCell(*cell);
  return templateView()->hitTest(point);
}

void TSheet::layout() {
  const auto fit = [this](const char* firstName, AxisState axis) {
    const int remembered = axis.first;
    SetNumber(interpreter_, table_, firstName, 0);
    axis.first = 0;
    if (visibleCount(axis) < axis.count.value_or(0)) SetNumber(interpreter_, table_, firstName, remembered);
  };
  fit("topPosX", columns());
  fit("topPosY", rows());
}

Cell TScrollSheet::cursor() {
  return {NumberProperty(interpreter_, table_, "curPosX").value_or(0),
          NumberProperty(interpreter_, table_, "curPosY").value_or(0)};
}

bool TScrollSheet::moveCursor(Cell cell) {
  SetNumber(interpreter_, table_, "curPosX", cell.column);
  SetNumber(interpreter_, table_, "curPosY", cell.row);
  Property(interpreter_, table_, "OnCurPosChange");
  return interpreter_.errorRecord.ok();
}

void TScrollSheet::scrollToCursor() {
  const Cell at = cursor();
  const AxisState across = columns();
  const AxisState down = rows();
  const int left = ScrolledTopPos(across.first, at.column, visibleCount(across)).value_or(across.first);
  const int top = ScrolledTopPos(down.first, at.row, visibleCount(down)).value_or(down.first);
  if (left == across.first && top == down.first) return;
  SetNumber(interpreter_, table_, "topPosX", left);
  SetNumber(interpreter_, table_, "topPosY", top);
  Property(interpreter_, table_, "OnTopPosChange");
}

// The cursor keys are the sheet's alone, even where they cannot move it; other keys are heard by
// the sheet's handler and then by the parent as well.
void TScrollSheet::fireKeyDown(int key) {
  const Cell at = cursor();
  const std::optional<Cell> target = SheetKeyTarget(
      key, {at, NumberProperty(interpreter_, table_, "sizeX"), NumberProperty(interpreter_, table_, "sizeY"),
            [this] { return visibleCount(rows()); }});
  if (!target) {
    View::fireKeyDown(key);
    if (parent_ && interpreter_.errorRecord.ok()) parent_->fireKeyDown(key);
    return;
  }
  if (*target == at || !moveCursor(*target)) return;
  scrollToCursor();
  if (!interpreter_.errorRecord.ok()) return;
  layout();
  invalidate();
}

// The pen picks a cell but never scrolls.
void TScrollSheet::fireMouseDown(plat::Point point) {
  const std::optional<Cell> cell = cellAt(point);
  if (cell && *cell != cursor() && !moveCursor(*cell)) return;
  View::fireMouseDown(point);
  if (!interpreter_.errorRecord.ok()) return;
  layout();
  invalidate();
}

}  // namespace orv::views
