// The chart engine: its inputs, and the layout and drawing of bars, lines,
// pies and XY charts with their axes, grid, labels, titles and legend.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/device_context.h"
#include "views/chart/chart_scale.h"

namespace orv::views {

enum class ChartKind { Bars, Lines, MarkedLines, Pie, XyPoints, XyLines, XyMarkedLines };

struct ChartRecord {
  std::u16string name;
  std::vector<double> values;
  // Value j, 0 beyond the record's values.
  double value(int j) const { return j < static_cast<int>(values.size()) ? values[j] : 0; }
};

struct ChartInputs {
  ChartKind kind = ChartKind::Bars;
  bool legend = false;
  std::u16string title, xTitle, yTitle;  // empty: none
  bool xLabels = true;
  bool yLabels = true;
  bool verticalGrid = false;
  bool horizontalGrid = true;
  bool zeroBased = false;
  std::vector<std::u16string> names;  // series names; missing ones are empty
  std::vector<ChartRecord> records;
  int valueCount = 0;   // values taken from each record
  int seriesCount = 0;  // series of the XY kinds

  bool isXy() const { return kind >= ChartKind::XyPoints; }
  // Series for colours and the legend: valueCount, or seriesCount for the XY kinds.
  int series() const { return isXy() ? seriesCount : valueCount; }
  std::u16string name(int k) const { return k < static_cast<int>(names.size()) ? names[k] : u""; }
};

class ChartEngine {
 public:
  ChartInputs inputs;

  // Lays the chart out in the rectangle from the inputs and draws it; nothing when valueCount is 0.
  void draw(plat::DeviceContext& dc, const plat::Rect& chart) const;
  void release() { inputs.records.clear(); }
};

}  // namespace orv::views
