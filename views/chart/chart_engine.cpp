// Laying out and drawing a chart: title, legend, axes and grid, then the data
// by kind, then the labels and axis titles. Nothing survives from one draw to the next.
#include "views/chart/chart_engine.h"

#include <algorithm>
#include <cmath>

namespace orv::views {

namespace {

using plat::Point;

// Turns chart inputs into pixels in a single pass, with a fresh ChartPainter for each
// ChartEngine::draw call. The title and legend take their room first; layOutAxes() then derives
// the scales, the tick spacing and the plot's box from what is left, and the drawing methods map
// values through these. Pies skip the axes and share out the width themselves. The layout fields
// start at 0 and each step reads what earlier steps stored, so the order of calls matters.
constexpr plat::Color kGridColor{192, 192, 192};
constexpr plat::Color kWindowColor{255, 255, 255};
constexpr plat::Color kWindowTextColor{0, 0, 0};
constexpr int kLabelHeight = 11;

plat::Font chartFont() {
  return {"Tahoma", kLabelHeight, 400};
}
plat::Font titleFont() {
  return {"Tahoma", 16, 700};
}

// Serves one draw only: its layout fields are adjusted in place and never reset. It holds
// references to the context and the inputs, which must outlive it.
class ChartPainter {
 public:
  ChartPainter(plat::DeviceContext& dc, const ChartInputs& in, const plat::Rect& chart)
      : dc_(dc), in_(in), chart_(chart), records_(static_cast<int>(in.records.size())) {}

  void draw() {
    drawTitle();
    if (in_.legend) drawLegend();
    // The title and the legend restore the font they found, so the chart font is selected here for
    // everything that follows. textWidth() measures in whatever font is current, so the layout
    // depends on this line.
    dc_.setFont(chartFont());
    if (in_.kind == ChartKind::Pie) {
      plotWidth_ = chart_.right - chart_.left - 7;
      plotLeft_ = chart_.left + 4;
      drawPies(chart_.bottom - chart_.top + 1);
      return;
    }
    layOutAxes();
    drawGridAndAxes();
    if (in_.kind == ChartKind::Bars) drawBars();
    if (in_.kind == ChartKind::Lines || in_.kind == ChartKind::MarkedLines) drawLines();
    if (in_.isXy()) drawXy();
    drawLabels();
  }

 private:
  int textWidth(std::u16string_view text) const { return dc_.measureText(text).width; }

  void drawTitle() {
    titleBottom_ = chart_.top;
    if (!in_.title.empty()) {
      plat::DeviceContext::StateSaver saver(dc_);
      dc_.setFont(titleFont());
      const plat::Size size = dc_.measureText(in_.title);
      const int top = chart_.top + 1;
      dc_.drawText(chart_.left + (chart_.right - chart_.left - size.width) / 2, top, in_.title, chart_);
      titleBottom_ = top + size.height;
    }
    // Leaves room for the y title, which drawLabels() writes just above the plot. Pies never reach
    // drawLabels().
    if (!in_.yTitle.empty() && in_.kind != ChartKind::Pie) titleBottom_ += 10;
  }

  // Stores legendWidth_, which layOutAxes() and drawPies() take off the plot's width; without a
  // legend it stays 0.
  void drawLegend() {
    plat::DeviceContext::StateSaver saver(dc_);
    dc_.setFont(chartFont());
    const int rows = in_.series();
    int widest = 0;
    for (int k = 0; k < rows; ++k) widest = std::max(widest, textWidth(in_.name(k)));
    const int height = kLabelHeight * rows + 4;
    const int top = chart_.top + (chart_.bottom - chart_.top + 1) / 2 - height / 2;
    const int right = chart_.right - 3;
    // The 20 pixels hold the margins and the swatch. With a widest name of 40 the box is 60 wide,
    // names start at 4 and the swatch runs from 48 to 56.
    legendWidth_ = widest + 20;
    const plat::Rect box{right - legendWidth_, top, right, top + height};
    dc_.setBrush(kWindowColor);
    dc_.rectangle(box.left, box.top, box.right, box.bottom);
    for (int k = 0; k < rows; ++k) {
      const int rowTop = box.top + k * kLabelHeight;
      dc_.drawText(box.left + 4, rowTop + 2, in_.name(k), box);
      const int swatchLeft = box.left + widest + 8, swatchRight = box.right - 4;
      dc_.setBrush(kWindowColor);
      dc_.rectangle(swatchLeft, rowTop + 3, swatchRight, rowTop + 13);
      dc_.fillRect({swatchLeft + 1, rowTop + 4, swatchRight - 2, rowTop + 11}, SeriesColor(k, rows));
    }
  }

  // The value range of records [first, last) over their first valueCount values.
  AxisScale scaleOver(int first, int last, AxisKind kind) const {
    // The bounds start inverted so that the first value replaces both. If no value turns up they
    // remain inverted, which the test after the loop recognises.
    double largest = -1e50, smallest = 1e50;
    for (int r = first; r < last; ++r) {
      // A record without values must not influence the range.
      if (in_.records[r].values.empty()) continue;
      for (int j = 0; j < in_.valueCount; ++j) {
        largest = std::max(largest, in_.records[r].value(j));
        smallest = std::min(smallest, in_.records[r].value(j));
      }
    }
    if (largest < smallest) largest = smallest = 0;  // no values at all
    return ScaleAxis(largest, smallest, kind, in_.zeroBased);
  }

  void layOutAxes() {
    const bool xy = in_.isXy();
    // In an xy chart record 0 holds the x values and the later records the y series, so the two
    // scales are taken from separate records.
    y_ = xy ? scaleOver(1, records_, AxisKind::Other)
            : scaleOver(0, records_, in_.kind == ChartKind::Bars ? AxisKind::Bars : AxisKind::Other);
    // The minimum keeps the range empty when there are no records.
    if (xy) x_ = scaleOver(0, std::min(records_, 1), AxisKind::Other);
    int widest = 0;
    for (int i = 1; i <= y_.positiveTicks; ++i)
      widest = std::max(widest, textWidth(LabelText(y_, y_.base + i * y_.step)));
    // Only the width counts here, so a negative label is measured as the label i steps above the
    // base with a minus sign added.
    for (int i = 1; i <= y_.negativeTicks; ++i)
      widest = std::max(widest, textWidth(LabelText(y_, y_.base + i * y_.step) + u"-"));
    plotLeft_ = chart_.left + (in_.yLabels ? widest : 0) + 9;
    // With x values below the base the y axis moves into the plot, so the margin for y labels
    // gives way to half an x label, which is centred on its tick.
    if (xy && x_.negativeTicks > 0)
      plotLeft_ = chart_.left + textWidth(LabelText(x_, x_.step) + u"-") / 2 + 5;
    // At first this is the bottom of the plot. Without negative ticks the x labels stand directly
    // below it, and 24 pixels are kept for their two possible rows; otherwise 13 are kept.
    zeroLine_ = y_.negativeTicks == 0 && in_.xLabels ? chart_.bottom - 2 * (kLabelHeight + 1)
                                                     : chart_.bottom - kLabelHeight - 2;
    const int ticks = y_.positiveTicks + y_.negativeTicks;
    // The spacing is a whole number of pixels, so the plot's height is an exact multiple of it.
    // With the bottom at 188, titleBottom_ 0, four positive ticks and one negative, it is (188 - 0
    // - 8) / 5 = 36; the zero line then rises to 152 and the positive side is 144 high.
    tickSpacing_ = ticks > 0 ? (zeroLine_ - titleBottom_ - 8) / ticks : 0;
    negativeHeight_ = y_.negativeTicks * tickSpacing_;
    zeroLine_ -= negativeHeight_;
    positiveHeight_ = y_.positiveTicks * tickSpacing_;
    plotWidth_ = chart_.right - plotLeft_ - legendWidth_ - (xy ? 8 : 12);
    if (!xy) return;
    // The last x label is centred on the last tick, so half of it needs room to the right.
    plotWidth_ -= textWidth(LabelText(x_, x_.positiveTicks * x_.step + x_.base)) / 2;
    const int xTicks = x_.positiveTicks + x_.negativeTicks;
    xSpacing_ = xTicks > 0 ? plotWidth_ / xTicks : 0;
    negativeWidth_ = x_.negativeTicks * xSpacing_;
    // From here plotLeft_ is the x position of the base and plotWidth_ covers the positive side
    // only. A width of 203 with three positive ticks and one negative gives a spacing of 50, moves
    // plotLeft_ right by 50 and leaves a plotWidth_ of 150.
    plotLeft_ += negativeWidth_;
    plotWidth_ = x_.positiveTicks * xSpacing_;
  }

  void horizontal(int y, int from, int to) { dc_.line({from, y}, {to, y}); }
  void vertical(int x, int from, int to) { dc_.line({x, from}, {x, to}); }
  // Whole pixels per record; the remainder stays unused at the right end of the plot.
  int slotWidth() const { return records_ > 0 ? plotWidth_ / records_ : 0; }

  void drawGridAndAxes() {
    const int top = zeroLine_ - positiveHeight_, bottom = zeroLine_ + negativeHeight_;
    {
      // The grid comes first and in its own scope, so the axes and ticks after it are drawn over
      // it with the earlier pen.
      plat::DeviceContext::StateSaver saver(dc_);
      dc_.setPen(plat::Pen{kGridColor});
      for (int i = -y_.negativeTicks; i <= y_.positiveTicks; ++i) {
        // The outer lines are drawn even when only the other grid is on, so that its lines end at
        // a border.
        const bool edge = i == -y_.negativeTicks || i == y_.positiveTicks;
        if (in_.horizontalGrid || (in_.verticalGrid && edge))
          horizontal(zeroLine_ - i * tickSpacing_, plotLeft_ - negativeWidth_, plotLeft_ + plotWidth_);
      }
      if (in_.isXy()) {
        for (int i = -x_.negativeTicks; i <= x_.positiveTicks; ++i) {
          const bool edge = i == -x_.negativeTicks || i == x_.positiveTicks;
          if (in_.verticalGrid || (in_.horizontalGrid && edge))
            vertical(plotLeft_ + i * xSpacing_, top, bottom + 1);
        }
      } else {
        if (in_.verticalGrid) {
          // Starts at 1 because the left edge of the first slot is the y axis.
          for (int r = 1; r < records_; ++r) vertical(plotLeft_ + r * slotWidth(), top, bottom + 1);
        }
        if (in_.verticalGrid || in_.horizontalGrid) vertical(plotLeft_ + plotWidth_, top, bottom + 1);
      }
    }
    vertical(plotLeft_, top, bottom);
    horizontal(zeroLine_, plotLeft_ - negativeWidth_, plotLeft_ + plotWidth_);
    if (in_.yLabels) {
      for (int i = -y_.negativeTicks; i <= y_.positiveTicks; ++i)
        horizontal(zeroLine_ - i * tickSpacing_, plotLeft_ - 4, plotLeft_ + 4);
    }
    if (!in_.xLabels) return;
    if (in_.isXy()) {
      for (int i = -x_.negativeTicks; i <= x_.positiveTicks; ++i)
        vertical(plotLeft_ + i * xSpacing_, zeroLine_ + 4, zeroLine_ - 4);
    } else {
      const int slot = slotWidth();
      // The tick stands at the middle of the slot, the same pixel drawLabels() centres the name
      // on: a slot of 15 puts it at 8.
      for (int r = 0; r < records_; ++r)
        vertical(plotLeft_ + r * slot + slot - slot / 2, zeroLine_ + 4, zeroLine_ - 4);
    }
  }

  // A value's pixel along an axis from its zero position, with the pixels of its two sides.
  static int mapped(double value, const AxisScale& scale, int zero, int positive, int negative,
                    int direction) {
    // Each side is scaled by its own ticks, and a side without ticks gives offset 0 instead of a
    // division by zero. With base 0, four positive ticks of 25 over 144 pixels and the zero line
    // at 152, the value 50 has offset 72 and lands at 80. Direction is -1 for y because pixels
    // count downward.
    const double d = value - scale.base;
    double offset = 0;
    if (d > 0 && scale.positiveTicks > 0) offset = d * positive / (scale.positiveTicks * scale.step);
    if (d < 0 && scale.negativeTicks > 0) offset = d * negative / (scale.negativeTicks * scale.step);
    return static_cast<int>(zero + direction * offset);
  }
  int yOf(double value) const { return mapped(value, y_, zeroLine_, positiveHeight_, negativeHeight_, -1); }
  int xOf(double value) const { return mapped(value, x_, plotLeft_, plotWidth_, negativeWidth_, 1); }

  void drawBars() {
    const int slot = slotWidth();
    // valueCount is not 0 here, since ChartEngine::draw returns early in that case.
    int barWidth = slot / in_.valueCount;
    // With several records a tenth of each bar is given up as a gap between groups. A slot of 60
    // with three values gives bars of 18 and an offset of 6, so the gap lies before the group.
    if (records_ > 1) barWidth = static_cast<int>(0.9 * barWidth);
    const int offset = slot - in_.valueCount * barWidth;
    plat::DeviceContext::StateSaver saver(dc_);
    for (int r = 0; r < records_; ++r) {
      const ChartRecord& record = in_.records[r];
      if (record.values.empty()) continue;
      int x = plotLeft_ + r * slot + offset;
      for (int j = 0; j < in_.valueCount; ++j, x += barWidth) {
        dc_.setBrush(SeriesColor(j, in_.valueCount));
        // The bar spans from the zero line to the value, so a value below the base hangs downward.
        dc_.rectangle(x, zeroLine_, x + barWidth, yOf(record.value(j)));
      }
    }
  }

  // The reaches to the upper left and lower right are separate: drawLines() passes 3 and 3,
  // drawXy() 2 and 4, which both make a box of 6.
  void marker(Point p, int before, int after, plat::Color color) {
    dc_.setBrush(color);
    dc_.ellipse(p.x - before, p.y - before, p.x + after, p.y + after);
  }

  void drawLines() {
    // Unlike slotWidth() this keeps the fraction, so the points spread over the full plot width.
    const double slot = records_ > 0 ? static_cast<double>(plotWidth_) / records_ : 0;
    plat::DeviceContext::StateSaver saver(dc_);
    for (int j = 0; j < in_.valueCount; ++j) {
      const plat::Color color = SeriesColor(j, in_.valueCount);
      Point previous;
      for (int r = 0; r < records_; ++r) {
        const Point p{static_cast<int>(plotLeft_ + (r + 1) * slot - slot / 2), yOf(in_.records[r].value(j))};
        if (r > 0) {
          // The coloured pen is limited to this one line, so the markers keep the outer pen for
          // their outlines.
          plat::DeviceContext::StateSaver line(dc_);
          dc_.setPen(plat::Pen{color});
          dc_.line(previous, p);
        }
        if (in_.kind == ChartKind::MarkedLines) marker(p, 3, 3, color);
        previous = p;
      }
    }
  }

  void drawXy() {
    if (records_ == 0) return;
    const ChartRecord& xs = in_.records[0];
    // Stands in for a series that has no record, when seriesCount asks for more than there are.
    static const ChartRecord kNone;
    plat::DeviceContext::StateSaver saver(dc_);
    for (int i = 0; i < in_.seriesCount; ++i) {
      const ChartRecord& ys = i + 1 < records_ ? in_.records[i + 1] : kNone;
      const plat::Color color = SeriesColor(i, in_.seriesCount);
      Point previous;
      for (int p = 0; p < in_.valueCount; ++p) {
        // Points are paired by position: value p of record 0 with value p of the series' record.
        const Point point{xOf(xs.value(p)), yOf(ys.value(p))};
        if (p > 0 && in_.kind != ChartKind::XyPoints) {
          plat::DeviceContext::StateSaver line(dc_);
          dc_.setPen(plat::Pen{color});
          dc_.line(previous, point);
        }
        if (in_.kind != ChartKind::XyLines) marker(point, 2, 4, color);
        previous = point;
      }
    }
  }

  // drawPies() uses this both to count the pies and to draw them, so the two passes agree on which
  // records get one.
  bool hasNonZero(const ChartRecord& record) const {
    for (int j = 0; j < in_.valueCount; ++j) {
      if (record.value(j) != 0) return true;
    }
    return false;
  }

  void drawPies(int usableHeight) {
    int pies = 0;
    for (const ChartRecord& record : in_.records) pies += hasNonZero(record);
    if (pies == 0) return;
    const int row = plotWidth_ - legendWidth_ - 1;
    const int a = row / pies, b = usableHeight - 19;
    // This is the side of the square cell given to each pie. For two pies in a row of 400 and a
    // usable height of 169, a is 200 and b is 150, so the cell is 150; the pair then moves right
    // by (400 - 300 - 8) / 2 = 46 and the radius is 67.
    int diameter = std::min(a, b);
    bool staggered = false;
    for (const ChartRecord& record : in_.records) staggered |= textWidth(record.name) > diameter;
    // Staggered names need a second row 11 pixels lower, so the cells shrink when the height
    // leaves too little room for it.
    if (staggered && b - 11 < a) diameter -= 22;
    if (diameter * pies + 8 < row) plotLeft_ += (row - diameter * pies - 8) / 2;
    const int radius = static_cast<int>(0.45 * diameter);
    plat::DeviceContext::StateSaver saver(dc_);
    // Counts pies drawn, not records, so a skipped record leaves neither a gap nor a break in the
    // alternating name rows.
    int q = 0;
    for (const ChartRecord& record : in_.records) {
      if (!hasNonZero(record)) continue;
      const Point centre{plotLeft_ + q * diameter + 4 + radius, chart_.top + usableHeight / 2};
      if (records_ > 1) {
        const int y = centre.y + radius + (staggered && q % 2 == 1 ? 15 : 4);
        dc_.drawText(centre.x - textWidth(record.name) / 2, y, record.name, chart_);
      }
      drawSlices(record, centre, radius);
      ++q;
    }
  }

  // Needs a record with a non-zero value, which drawPies() ensures; otherwise total would be 0 in
  // the division below.
  void drawSlices(const ChartRecord& record, Point centre, int radius) {
    double total = 0;
    int nonZero = 0;
    for (int j = 0; j < in_.valueCount; ++j) {
      // Shares go by magnitude: the values 1, 0 and -3 total 4 and give slices from 0 to 25 and
      // from 25 to 100 percent.
      total += std::abs(record.value(j));
      nonZero += record.value(j) != 0;
    }
    double running = 0, percent = 0;
    Point previousEnd = PiePoint(centre, radius, 0);
    for (int j = 0; j < in_.valueCount; ++j) {
      if (record.value(j) == 0) continue;
      running += std::abs(record.value(j));
      const double next = running / total * 100;
      const std::vector<Point> slice = PieSlice(centre, radius, percent, next, nonZero == 1);
      // A slice ending on the same pixel as the one before is too thin to draw. A slice that
      // closes the circle is exempt, because it may end on the starting pixel and still be large.
      const bool degenerate = slice.back() == previousEnd && static_cast<int>(next * 3.6) != 360;
      if (!degenerate) {
        dc_.setBrush(SeriesColor(j, in_.valueCount));
        dc_.polygon(slice);
      }
      previousEnd = slice.back();
      percent = next;
    }
  }

  void drawLabels() {
    plat::DeviceContext::StateSaver saver(dc_);
    dc_.setTextColor(kWindowTextColor);
    if (!in_.yTitle.empty()) {
      dc_.drawText(plotLeft_ - negativeWidth_, zeroLine_ - positiveHeight_ - kLabelHeight - 4, in_.yTitle,
                   chart_);
    }
    if (!in_.xTitle.empty()) {
      dc_.drawText(plotLeft_ + plotWidth_ - textWidth(in_.xTitle), chart_.bottom - kLabelHeight - 1,
                   in_.xTitle, chart_);
    }
    if (in_.yLabels) {
      for (int i = -y_.negativeTicks; i <= y_.positiveTicks; ++i) {
        // Here the x axis continues to the left of the y axis, and the label at the base would lie
        // on it.
        if (i == 0 && in_.isXy() && negativeWidth_ > 0) continue;
        const std::u16string label = LabelText(y_, y_.base + i * y_.step);
        dc_.drawText(plotLeft_ - textWidth(label) - 7, zeroLine_ - i * tickSpacing_ - kLabelHeight / 2, label,
                     chart_);
      }
    }
    if (!in_.xLabels) return;
    if (in_.isXy()) {
      drawXLabels();
      return;
    }
    const int slot = slotWidth();
    bool crowded = false;
    // One name wider than its slot is enough to put records 0, 2, 4 and so on 11 pixels lower,
    // which keeps neighbours apart.
    for (const ChartRecord& record : in_.records) crowded |= textWidth(record.name) > slot;
    for (int r = 0; r < records_; ++r) {
      const std::u16string& name = in_.records[r].name;
      const int centre = plotLeft_ + (r + 1) * slot - slot / 2;
      dc_.drawText(centre - textWidth(name) / 2, zeroLine_ + 4 + (crowded && r % 2 == 0 ? 11 : 0), name,
                   chart_);
    }
  }

  void drawXLabels() {
    const double rightmost = x_.positiveTicks * x_.step + x_.base;
    const double leftmost = x_.base - x_.negativeTicks * x_.step;
    // One outermost label stands for the width of them all. If it does not fit within a tick
    // spacing less 4 pixels, only the labels at the two ends are written.
    const int e = textWidth(LabelText(x_, negativeWidth_ > 0 ? leftmost : rightmost));
    const bool roomy = e < xSpacing_ - 4;
    auto label = [&](double value, int x, bool outermost) {
      if (!roomy && !outermost) return;
      const std::u16string text = LabelText(x_, value);
      dc_.drawText(x - textWidth(text) / 2, zeroLine_ + 4, text, chart_);
    };
    // With negative y values the y axis runs on below the zero line, through the place of the
    // label at the base, so that label is left out.
    for (int i = negativeHeight_ > 0 ? 1 : 0; i <= x_.positiveTicks; ++i)
      label(x_.base + i * x_.step, plotLeft_ + i * xSpacing_, i == x_.positiveTicks);
    for (int i = 1; i <= x_.negativeTicks; ++i)
      label(x_.base - i * x_.step, plotLeft_ - i * xSpacing_, i == x_.negativeTicks);
  }

  plat::DeviceContext& dc_;
  const ChartInputs& in_;
  const plat::Rect chart_;
  const int records_;
  int titleBottom_ = 0;
  int legendWidth_ = 0;
  int plotLeft_ = 0;
  int plotWidth_ = 0;
  // The y pixel of the scale's base, not of the plot's bottom, which lies negativeHeight_ below
  // it.
  int zeroLine_ = 0;
  int positiveHeight_ = 0;
  int negativeHeight_ = 0;
  int negativeWidth_ = 0;
  int tickSpacing_ = 0;
  int xSpacing_ = 0;
  AxisScale y_, x_;
};

}  // namespace

void ChartEngine::draw(plat::DeviceContext& dc, const plat::Rect& chart) const {
  // Besides having nothing to show, a valueCount of 0 would be a divisor in drawBars().
  if (inputs.valueCount == 0 || chart.empty()) return;
  // The painter selects its font without restoring it, so the caller's state is saved here.
  plat::DeviceContext::StateSaver saver(dc);
  ChartPainter(dc, inputs, chart).draw();
}

}  // namespace orv::views
