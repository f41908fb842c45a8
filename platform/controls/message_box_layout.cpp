// Message box layout: wrapping the text and placing the caption, icon, lines and buttons.
#include "platform/controls/message_box_layout.h"

#include <algorithm>
#include <numeric>

namespace orv::plat {
namespace {

// Computes where the parts of a message box go, without drawing anything. layoutMessageBox takes
// the width from the work area, has wrapText fill the column beside the icon, and derives the
// height from the lines it keeps, so these steps must stay in that order. Widths of text come only
// from the measure callback, so a layout holds for the font that callback measures. The box is
// placed in the work area's coordinates; the caption, icon, text and buttons count from the box's
// own corner.
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The longest start of `word` that fits, at least one character, never half a surrogate pair.
size_t fittingPrefix(std::u16string_view word, int width, const MeasureWidth& measure) {
  // Starts at one without measuring, so that the caller's loop advances even when a single
  // character is wider than the line.
  size_t length = 1;
  while (length < word.size() && measure(word.substr(0, length + 1)) <= width) ++length;
  // A cut before a low surrogate moves back one unit, or takes the whole pair when it comes first:
  // "a😀b" cut at 2 becomes 1, and "😀b" cut at 1 becomes 2.
  if (length < word.size() && isLowSurrogate(word[length])) length = length == 1 ? 2 : length - 1;
  return length;
}

// Greedy filling of one paragraph (a text without line breaks).
void wrapParagraph(std::u16string_view paragraph, int width, const MeasureWidth& measure,
                   std::vector<std::u16string>& lines) {
  const size_t before = lines.size();
  std::u16string line;
  // A start equal to the size is still a valid, empty last word; end + 1 then passes the size and
  // ends the loop.
  for (size_t start = 0; start <= paragraph.size();) {
    size_t end = paragraph.find(u' ', start);
    if (end == std::u16string_view::npos) end = paragraph.size();
    std::u16string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    // Runs of spaces shrink to one, and spaces at either end vanish.
    if (word.empty()) continue;
    const std::u16string joined = line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
    // With a width of 10 and one unit per character, "hello big world" keeps "hello big" (9), then
    // starts a new line with "world", since joining would take 15.
    if (measure(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // A word wider than a whole line is cut: "abcdefghijkl" at width 5 gives "abcde" and "fghij",
    // and "kl" opens a line that later words may join. A single unit is left as it is, even if too
    // wide.
    while (word.size() > 1 && measure(word) > width) {
      const size_t length = fittingPrefix(word, width, measure);
      lines.emplace_back(word.substr(0, length));
      word.remove_prefix(length);
    }
    line = std::u16string(word);
  }
  if (!line.empty() || lines.size() == before)
    lines.push_back(std::move(line));  // an empty paragraph is a line
}

}  // namespace

std::vector<std::u16string> wrapText(std::u16string_view text, int width, const MeasureWidth& measure) {
  std::vector<std::u16string> lines;
  // A break at the very end still starts a paragraph, so "a\n" gives "a" and an empty line.
  for (size_t start = 0;;) {
    const size_t end = text.find(u'\n', start);
    std::u16string_view paragraph =
        text.substr(start, end == std::u16string_view::npos ? text.npos : end - start);
    if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);
    wrapParagraph(paragraph, width, measure, lines);
    if (end == std::u16string_view::npos) return lines;
    start = end + 1;
  }
}

MessageBoxMetrics messageBoxMetrics(int dpi) {
  // Multiplies first and drops the fraction: 14 at 120 dpi is 1680 / 96 = 17.
  const auto dip = [dpi](int dips) { return dips * dpi / 96; };
  return {.margin = dip(8),
          .padding = dip(8),
          .captionHeight = dip(20),
          .iconSize = dip(24),
          .lineHeight = dip(14),
          .buttonWidth = dip(56),
          .buttonHeight = dip(22),
          .buttonGap = dip(6)};
}

MessageBoxLayout layoutMessageBox(const MessageBoxMetrics& metrics, const Rect& workArea,
                                  std::u16string_view text, const std::vector<std::u16string>& labels,
                                  const MeasureWidth& measure) {
  MessageBoxLayout layout;
  const int padding = metrics.padding;
  const int width = std::max(workArea.width() - 2 * metrics.margin, 1);
  const int textLeft = padding + metrics.iconSize + padding;
  layout.lines = wrapText(text, std::max(width - textLeft - padding, 1), measure);

  // Whatever the text leaves of the work area's height holds as many lines as fit.
  const int fixed = metrics.captionHeight + 3 * padding + metrics.buttonHeight;
  // At 96 dpi the fixed parts take 20 + 24 + 22 = 66, so a work area 240 high has room for 174 /
  // 14 = 12 lines. Lines beyond that are dropped without a mark.
  const int lineRoom = std::max(workArea.height() - fixed, 0) / std::max(metrics.lineHeight, 1);
  if (static_cast<int>(layout.lines.size()) > lineRoom) layout.lines.resize(lineRoom);
  const int textHeight = static_cast<int>(layout.lines.size()) * metrics.lineHeight;
  const int body = std::max(metrics.iconSize, textHeight);
  // The icon can need more height than the lines were allowed, so the total is capped again.
  const int height = std::min(fixed + body, workArea.height());

  const int left = workArea.left + (workArea.width() - width) / 2;
  const int top = workArea.top + (workArea.height() - height) / 2;
  layout.box = {left, top, left + width - 1, top + height - 1};
  layout.caption = {0, 0, width - 1, metrics.captionHeight - 1};
  const int bodyTop = metrics.captionHeight + padding;
  layout.icon = {padding, bodyTop, padding + metrics.iconSize - 1, bodyTop + metrics.iconSize - 1};
  layout.firstLine = {textLeft, bodyTop + (body - textHeight) / 2};  // a short text beside the icon's middle

  std::vector<int> widths;
  // A label wider than the standard button widens its own button only.
  for (const std::u16string& label : labels)
    widths.push_back(std::max(metrics.buttonWidth, measure(label) + 2 * padding));
  const int row = std::accumulate(widths.begin(), widths.end(), 0) +
                  metrics.buttonGap * std::max(static_cast<int>(widths.size()) - 1, 0);
  // Two buttons of 56 with a gap of 6 make a row of 118; in a box 224 wide they start at 53 and
  // 115.
  int x = (width - row) / 2;
  // Measured from the bottom edge, so the buttons keep their place when the height was capped.
  const int buttonTop = height - padding - metrics.buttonHeight;
  for (const int buttonWidth : widths) {
    layout.buttons.push_back({x, buttonTop, x + buttonWidth - 1, buttonTop + metrics.buttonHeight - 1});
    x += buttonWidth + metrics.buttonGap;
  }
  return layout;
}

}  // namespace orv::plat
