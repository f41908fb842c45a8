// The edit control's geometry and painting: lines, tab stops, scrolling, the caret, the selection and the
// scroll bars.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/controls/edit_control.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Lays the text out in rows, converts between text positions and client points, scrolls and
// paints. Everything rests on rows(), which splits the text by the width that textArea() leaves
// and keeps the result until its key changes. pointOf and positionAt are built on it and apply
// topLine_, counted in rows, and scrollX_, counted in pixels; scrollToCaret and scrollBy change
// these two, and a thumb drag goes through scrollBy. Painting uses the same measures, so that the
// caret and the highlight meet the drawn characters. Rectangles include their right and bottom
// pixels throughout.
constexpr Color kFrame{0, 0, 0};
constexpr Color kHighlight{0, 0, 128};
constexpr Color kHighlightText{255, 255, 255};
constexpr char16_t kPasswordMask = u'*';
constexpr int kMargin = 2;  // pixels between the frame and the text on the left and right
constexpr int kArrowScrollPixels = 8;

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A context for measuring: it needs a surface, not one of any size.
class Measurer {
 public:
  explicit Measurer(const Font& font) : scratch_(1, 1), dc_(scratch_) { dc_.setFont(font); }
  int width(std::u16string_view text) const { return dc_.measureText(text).width; }

 private:
  // Must stay declared before dc_, which is built on it: members are initialised in the order of
  // their declaration.
  Bitmap scratch_;
  DeviceContext dc_;
};

// Calls `segment(text, x)` for each run between tabs, x from the line's start.
template <typename Segment>
int walkTabs(std::u16string_view text, int tabWidth, const Measurer& measurer, Segment segment) {
  int x = 0;
  for (;;) {
    const size_t tab = text.find(u'\t');
    // Without a tab left, `tab` is npos and the run is the whole rest; the loop then returns the
    // full width.
    const std::u16string_view run = text.substr(0, tab);
    if (!run.empty()) segment(run, x);
    x += run.empty() ? 0 : measurer.width(run);
    if (tab == std::u16string_view::npos) return x;
    // Goes to the next stop strictly beyond x: with stops every 32 pixels, 0 and 31 go to 32, and
    // 32 goes to 64. The width must not be zero, which tabWidth() ensures.
    x = (x / tabWidth + 1) * tabWidth;
    text.remove_prefix(tab + 1);
  }
}

}  // namespace

int EditControl::lineHeight() const {
  return font().cellHeight();
}

int EditControl::visibleLines() const {
  if (!style_.multiLine) return 1;
  // Counts whole rows only, 3 for a height of 50 and lines of 16, but at least one, so that paging
  // and scrolling have a step.
  return std::max(1, textArea().height() / lineHeight());
}

int EditControl::tabWidth() const {
  static constexpr std::u16string_view kAlphabet = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Adding 26, half of the 52 letters, rounds to the nearest pixel: a width of 390 gives 8. With
  // 32 units the stops are then 8 * 32 / 4 = 64 pixels apart.
  const int average = (Measurer(font()).width(kAlphabet) + 26) / 52;
  return std::max(1, average * tabDialogUnits_ / 4);
}

std::u16string EditControl::shownText(std::u16string_view text) const {
  if (!style_.password) return std::u16string(text);
  std::u16string masks;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the second half of a proper pair is skipped; a surrogate standing alone still gets its
    // own mask.
    if (i > 0 && isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1])) continue;  // one mask a character
    masks += kPasswordMask;
  }
  return masks;
}

int EditControl::widthOf(std::u16string_view text) const {
  return walkTabs(text, tabWidth(), Measurer(font()), [](std::u16string_view, int) {});
}

// Each line of the text gives one row; when rows wrap, a line too wide for the
// box breaks after its last space that fits, or inside a word that is wider
// than the box by itself.
const std::vector<EditControl::Row>& EditControl::rows() const {
  const int width = std::max(1, textArea().width());
  // The version stands for the text, as the model raises it whenever it finds its lines again. The
  // width enters as 0 when rows do not wrap, so that resizing such a box keeps the rows.
  const RowsKey key{model_.version(), wraps() ? width : 0, font().cellHeight(), tabDialogUnits_,
                    wraps(),          style_.password};
  // Callers get a reference to the kept vector; a later call with another key refills it, so it
  // must not be held across a change of text or style.
  if (key == rowsKey_) return rows_;
  rowsKey_ = key;
  rows_.clear();
  // One measurer serves the whole layout; widthOf would build a new one for every piece tried.
  const Measurer measurer(font());
  const int tab = tabWidth();
  auto fits = [&](int from, int to) {
    // Measured as shown, so that a password wraps by its masks and not by the hidden characters.
    const std::u16string shown = shownText(std::u16string_view(model_.text()).substr(from, to - from));
    return walkTabs(shown, tab, measurer, [](std::u16string_view, int) {}) <= width;
  };
  for (int line = 0; line < model_.lineCount(); ++line) {
    int start = model_.lineStart(line);
    const int end = start + model_.lineLength(line);
    while (wraps() && !fits(start, end)) {
      int fit = start, afterSpace = -1;
      // Grows the row a character at a time, never past the line's end, and remembers the place
      // after the last space or tab. `next` is set inside the condition, so the body takes the
      // value that was just tested.
      for (int next; fit < end && fits(start, next = std::min(model_.nextPosition(fit), end));) {
        fit = next;
        const char16_t last = model_.text()[fit - 1];
        if (last == u' ' || last == u'\t') afterSpace = fit;
      }
      // Three choices in order: after the last space, at the last character that fits, or after
      // one character that does not fit, without which the loop would never advance. With room for
      // five equal letters, "abc defgh" fits up to 5, breaks at 4 and gives the rows "abc " and
      // "defgh".
      const int cut = afterSpace > start ? afterSpace : fit > start ? fit : model_.nextPosition(start);
      rows_.push_back({start, cut - start});
      start = cut;
    }
    // An empty line gives a row of length 0, and the model has at least one line, so rows() is
    // never empty; the clamps to the last row rely on that.
    rows_.push_back({start, end - start});
  }
  return rows_;
}

// A position where a wrapped row ends belongs to the next row, where the caret is drawn.
int EditControl::rowOf(int position) const {
  const std::vector<Row>& all = rows();
  // Finds the first row that starts after the position and steps back one. With rows starting at
  // 0, 4 and 9, position 3 is in row 0 and position 4 in row 1; a negative position ends in row 0.
  const auto after = std::upper_bound(all.begin(), all.end(), position,
                                      [](int at, const Row& row) { return at < row.start; });
  return std::max(0, static_cast<int>(after - all.begin()) - 1);
}

std::u16string_view EditControl::rowText(const Row& row) const {
  return std::u16string_view(model_.text()).substr(row.start, row.length);
}

// Measures each row anew on every call, so its cost grows with the text.
int EditControl::widestRow() const {
  int widest = 0;
  for (const Row& row : rows()) widest = std::max(widest, widthOf(shownText(rowText(row))));
  return widest;
}

// Depends on the bounds and the style but not on the text: rows() takes its width from here, and
// asking for rows in turn would recurse.
Rect EditControl::textArea() const {
  Rect area = bounds();
  if (style_.border) area = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  const int thickness = ScrollBarThickness(windows_.metrics().dpi);
  if (style_.vScroll) area.right -= thickness;
  if (style_.hScroll) area.bottom -= thickness;
  return {area.left + kMargin, area.top, area.right - kMargin, area.bottom};
}

int EditControl::lineTop() const {
  const Rect area = textArea();
  return style_.multiLine ? area.top : area.top + (area.height() - lineHeight()) / 2;
}

Point EditControl::pointOf(int position) const {
  const int line = rowOf(position);
  const int start = rows()[line].start;
  const std::u16string_view text =
      std::u16string_view(model_.text()).substr(start, std::max(0, position - start));
  // The point is not limited to the area: a position scrolled out of view gets coordinates outside
  // it, which scrollToCaret needs.
  return {textArea().left - scrollX_ + widthOf(shownText(text)),
          lineTop() + (line - topLine_) * lineHeight()};
}

int EditControl::positionAt(Point point) const {
  // Above the first row the quotient cannot be used: -5 / 16 is 0 in integers and would name the
  // first shown row. The fixed -1 names the row before it, so dragging above the box scrolls up a
  // row at a time.
  const int down = point.y - lineTop();
  const Row row = rows()[std::clamp(topLine_ + (down < 0 ? -1 : down / lineHeight()), 0,
                                    static_cast<int>(rows().size()) - 1)];
  const int start = row.start;
  const int end = start + row.length;
  int best = start, bestDistance = INT_MAX;
  // Tries each character edge of the row, the end included. With letters 8 pixels wide, an x of 3
  // gives position 0 and 5 gives position 1; at 4 the earlier one stays, as only a smaller
  // distance replaces it.
  for (int position = start;;) {
    const int distance = std::abs(pointOf(position).x - point.x);
    if (distance < bestDistance) best = position, bestDistance = distance;
    if (position >= end) break;
    position = std::min(model_.nextPosition(position), end);
  }
  return best;
}

void EditControl::scrollToCaret() {
  if (!exists()) return;
  const int caret = model_.caret();
  if (style_.multiLine) {
    const int line = rowOf(caret);
    const int shown = visibleLines();
    if (line < topLine_) topLine_ = line;
    // Scrolls just far enough to make the caret's row the last one shown: with 5 rows shown from
    // 0, row 5 sets the top to 1.
    if (line >= topLine_ + shown) topLine_ = line - shown + 1;
  }
  // Wrapped boxes and single lines limited to their width do not follow the caret sideways.
  if (!style_.autoHScroll && !style_.hScroll) return;
  const int width = std::max(1, textArea().width());
  // pointOf has subtracted the scrolling; adding it back gives the caret's distance from the
  // line's start, in the same terms as scrollX_.
  const int x = pointOf(caret).x - textArea().left + scrollX_;
  // The text jumps by a third of the box, so that typing does not scroll at every character.
  if (x < scrollX_) scrollX_ = std::max(0, x - width / 3);
  // In a box 90 wide and not scrolled, a caret at 95 sets 95 - 90 + 30 = 35 and so lands 60 pixels
  // from the left, with a third of the box free ahead of it.
  if (x > scrollX_ + width - 1) scrollX_ = x - width + width / 3;
}

ScrollBarParts EditControl::verticalBar() const {
  Rect inner = bounds();
  if (style_.border) inner = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  const int thickness = ScrollBarThickness(windows_.metrics().dpi);
  // With both bars this one ends where the horizontal one begins, and that one stops short of this
  // one's column, so the corner belongs to neither.
  const Rect bar{inner.right - thickness + 1, inner.top, inner.right,
                 inner.bottom - (style_.hScroll ? thickness : 0)};
  return LayoutScrollBar(bar, true, static_cast<int>(rows().size()), visibleLines(), topLine_);
}

ScrollBarParts EditControl::horizontalBar() const {
  Rect inner = bounds();
  if (style_.border) inner = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  const int thickness = ScrollBarThickness(windows_.metrics().dpi);
  const Rect bar{inner.left, inner.bottom - thickness + 1, inner.right - (style_.vScroll ? thickness : 0),
                 inner.bottom};
  // The extra pixel leaves room for the caret behind the widest row's last character; scrollBy
  // allows the same one.
  return LayoutScrollBar(bar, false, widestRow() + 1, textArea().width(), scrollX_);
}

// A tap on an arrow scrolls a line (or a few pixels), beside the thumb a page.
bool EditControl::onScrollBar(Point point) {
  if (style_.vScroll) {
    const ScrollBarParts bar = verticalBar();
    if (bar.lessArrow.contains(point)) return scrollBy(-1, 0), true;
    if (bar.moreArrow.contains(point)) return scrollBy(1, 0), true;
    if (bar.track.contains(point)) {
      // `bar` is the layout from before the scroll, so the tests that follow still judge the tap
      // by the old thumb, and one tap does one thing. A tap on the track counts as handled even
      // when there is no thumb.
      if (!bar.thumb.empty() && point.y < bar.thumb.top) scrollBy(-visibleLines(), 0);
      if (!bar.thumb.empty() && point.y > bar.thumb.bottom) scrollBy(visibleLines(), 0);
      if (bar.thumb.contains(point)) startThumbDrag(ThumbDrag::Vertical, point.y - bar.thumb.top);
      return true;
    }
  }
  if (style_.hScroll) {
    const ScrollBarParts bar = horizontalBar();
    const int page = std::max(1, textArea().width());
    if (bar.lessArrow.contains(point)) return scrollBy(0, -kArrowScrollPixels), true;
    if (bar.moreArrow.contains(point)) return scrollBy(0, kArrowScrollPixels), true;
    if (bar.track.contains(point)) {
      if (!bar.thumb.empty() && point.x < bar.thumb.left) scrollBy(0, -page);
      if (!bar.thumb.empty() && point.x > bar.thumb.right) scrollBy(0, page);
      if (bar.thumb.contains(point)) startThumbDrag(ThumbDrag::Horizontal, point.x - bar.thumb.left);
      return true;
    }
  }
  return false;
}

void EditControl::startThumbDrag(ThumbDrag axis, int grip) {
  thumbDrag_ = axis;
  grip_ = grip;
  // Moves keep coming when the pen slips off the narrow bar; PenUp ends the drag and the capture.
  windows_.setCapture(window());
}

// The thumb follows the pen, held where it was taken; the text scrolls to the position under it.
void EditControl::dragThumb(Point point) {
  if (thumbDrag_ == ThumbDrag::Vertical) {
    const ScrollBarParts bar = verticalBar();
    // The thumb's top within its track: a pen at 50, a track from 17 and a grip of 5 give 28.
    // Without the grip the thumb would jump to put its top under the pen.
    const int along = point.y - bar.track.top - grip_;
    const int line = ScrollPositionAt(bar, true, static_cast<int>(rows().size()), visibleLines(), along);
    scrollBy(line - topLine_, 0);
  } else {
    const ScrollBarParts bar = horizontalBar();
    const int along = point.x - bar.track.left - grip_;
    scrollBy(0, ScrollPositionAt(bar, false, widestRow() + 1, textArea().width(), along) - scrollX_);
  }
}

void EditControl::scrollBy(int lines, int pixels) {
  // With 20 rows of which 6 show, the top stops at 14; when all rows fit it stays 0. The caret is
  // left where it is and may go out of view until it next moves or the text changes.
  topLine_ = std::clamp(topLine_ + lines, 0, std::max(0, static_cast<int>(rows().size()) - visibleLines()));
  scrollX_ = std::clamp(scrollX_ + pixels, 0, std::max(0, widestRow() - textArea().width() + 1));
  repaint();
}

void EditControl::paint(DeviceContext& dc) {
  const ControlColors colors = this->colors();
  const Rect all = bounds();
  dc.fillRect(all, colors.back);
  if (style_.border) {
    dc.fillRect({all.left, all.top, all.right, all.top}, kFrame);
    dc.fillRect({all.left, all.bottom, all.right, all.bottom}, kFrame);
    dc.fillRect({all.left, all.top, all.left, all.bottom}, kFrame);
    dc.fillRect({all.right, all.top, all.right, all.bottom}, kFrame);
  }
  const Rect area = textArea();
  {
    // Lives in a block of its own, so that the clip to the text area is gone before the scroll
    // bars outside it are drawn.
    DeviceContext::StateSaver saver(dc);
    dc.clipTo({area.left - kMargin, area.top, area.right + kMargin, area.bottom});
    dc.setFont(font());
    const int height = lineHeight();
    const int count = static_cast<int>(rows().size());
    // Runs on to a row that is only partly inside and lets the clip cut it, though visibleLines()
    // does not count that row.
    for (int row = topLine_, y = lineTop(); row < count && y <= area.bottom; ++row, y += height)
      paintRow(dc, row, y, area, colors);
    // Drawn after the rows, because a highlight painted later would cover it.
    if (focused()) {
      const Point caret = pointOf(model_.caret());
      dc.fillRect({caret.x, caret.y, caret.x, caret.y + height - 1}, colors.text);
    }
  }
  if (style_.vScroll) DrawScrollBar(dc, verticalBar(), true);
  if (style_.hScroll) DrawScrollBar(dc, horizontalBar(), false);
}

void EditControl::paintRow(DeviceContext& dc, int index, int y, const Rect& area,
                           const ControlColors& colors) {
  const Row row = rows()[index];
  const std::u16string shown = shownText(rowText(row));
  const Measurer measurer(font());
  const int left = area.left - scrollX_;
  const Rect clip{area.left - kMargin, area.top, area.right + kMargin, area.bottom};
  auto drawRuns = [&](const Rect& within) {
    walkTabs(shown, tabWidth(), measurer,
             [&](std::u16string_view run, int x) { dc.drawText(left + x, y, run, within); });
  };
  // The whole row is drawn in the plain colour first; the selected part is then filled and the
  // same runs are drawn again, clipped to it. The characters keep their places, and one that
  // crosses the edge changes colour exactly there.
  dc.setTextColor(colors.text);
  drawRuns(clip);
  if (!showsSelection() || !model_.hasSelection()) return;
  const int end = row.start + row.length;
  const int from = std::max(model_.selectionStart(), row.start);
  const int to = std::min(model_.selectionEnd(), end);
  // A selected line break shows as a space's width; a wrapped row's end has none.
  const bool last = index + 1 == static_cast<int>(rows().size());
  // A real line break leaves a gap between rows: in "ab", CR LF, "cd" row 0 ends at 2 and row 1
  // starts at 4. A wrapped row's successor starts right at its end.
  const bool breakSelected = model_.selectionEnd() > end && !last && rows()[index + 1].start > end;
  // from > to means that the selection misses the row. Equal ends still count when the break is
  // selected, so an empty line inside a selection shows a mark.
  if (from > to || (from == to && !breakSelected)) return;
  auto xAt = [&](int position) {
    return left +
           widthOf(shownText(std::u16string_view(model_.text()).substr(row.start, position - row.start)));
  };
  // One less than the x of `to`, since the rectangle includes its right pixel and that x belongs
  // to the next character.
  const int right = xAt(to) - 1 + (breakSelected ? measurer.width(u" ") : 0);
  const Rect marked = Rect{xAt(from), y, right, y + lineHeight() - 1}.intersection(clip);
  if (marked.empty()) return;
  dc.fillRect(marked, kHighlight);
  dc.setTextColor(kHighlightText);
  drawRuns(marked);
}

}  // namespace orv::plat
