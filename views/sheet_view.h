// TSheet and TScrollSheet: a grid of cells shown through one template view, and its cursor.
#pragma once

#include <optional>

#include "views/sheet_geometry.h"
#include "views/template_host.h"

namespace orv::views {

class TSheet : public TemplateHost {
 public:
  using TemplateHost::TemplateHost;

  void paint(plat::DeviceContext& dc, const plat::Rect& clip) override;
  View* hitTest(plat::Point point) override;
  // Per axis: back to the first column (row) when every column (row) fits.
  void layout() override;

  int topColumn();  // topPosX, 0 when absent
  int topRow();     // topPosY, 0 when absent

 protected:
  // The geometry of one axis, read afresh from the table and the script.
  struct AxisState {
    ItemSizeOf sizeOf;
    int first;
    std::optional<int> count;
    Span extent;  // the content rectangle along the axis
  };
  AxisState columns();
  AxisState rows();
  // Cells from the first that fit in the content rectangle, as a list counts its page.
  static int visibleCount(const AxisState& axis);
  // The span of a cell at or after the first, walked from the content rectangle's edge.
  static Span spanOf(const AxisState& axis, int index);
  // The cell under a device point, or none outside the sheet and past the visible cells.
  std::optional<Cell> cellAt(plat::Point point);
  // SetItem(column, row), then the template view on the cell's rectangle.
  void prepareCell(Cell cell);

 private:
  // The script's answer for a column width or row height, in pixels; 0 once an error is pending.
  int askSize(const char* name, int index, Axis axis);
};

class TScrollSheet : public TSheet {
 public:
  using TSheet::TSheet;

  void fireMouseDown(plat::Point point) override;
  void fireKeyDown(int key) override;

 private:
  Cell cursor();
  // Writes the cursor and fires OnCurPosChange; false when an error is pending afterwards.
  bool moveCursor(Cell cell);
  // Brings the cursor into view; OnTopPosChange when the first column or row changed.
  void scrollToCursor();
};

}  // namespace orv::views
