// Message box layout: wrapping its text and placing its parts inside the work area.
#include "platform/controls/message_box_layout.h"

#include <gtest/gtest.h>

namespace orv::plat {
namespace {

// Every unit is 6 pixels wide.
const MeasureWidth kMonospace = [](std::u16string_view text) { return static_cast<int>(text.size()) * 6; };

TEST(WrapText, BreaksBetweenWordsAtLineBreaksAndInsideLongWords) {
  struct Case {
    const char16_t* text;
    int width;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"Save the changes?", 60, {u"Save the", u"changes?"}},
      {u"Save the changes?", 200, {u"Save the changes?"}},
      {u"one\ntwo\r\n\nthree", 200, {u"one", u"two", u"", u"three"}},
      {u"abcdefghijkl xy", 30, {u"abcde", u"fghij", u"kl xy"}},
      {u"a  b", 200, {u"a b"}},  // runs of spaces become one
      {u"", 60, {u""}},
      {u"wide", 1, {u"w", u"i", u"d", u"e"}},                         // narrower than a letter: one a line
      {u"\U0001F600\U0001F600", 18, {u"\U0001F600", u"\U0001F600"}},  // a surrogate pair is not split
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.width, kMonospace), c.lines) << c.width;
  }
}

TEST(MessageBoxLayout, CentresTheBoxAndItsButtonsInTheWorkArea) {
  const MessageBoxMetrics metrics = messageBoxMetrics(96);
  const Rect work{0, 26, 239, 319};
  const MessageBoxLayout layout = layoutMessageBox(metrics, work, u"Save the changes to the file?",
                                                   {u"Yes", u"No", u"Not this time"}, kMonospace);
  EXPECT_EQ(layout.box.left, 8);
  EXPECT_EQ(layout.box.right, 231);
  const int above = layout.box.top - work.top;
  const int below = work.bottom - layout.box.bottom;
  EXPECT_TRUE(above == below || above + 1 == below) << above << " " << below;
  const int width = layout.box.width();
  EXPECT_EQ(layout.caption, (Rect{0, 0, width - 1, 19}));
  // The text starts right of the icon and its lines fit between there and the padding.
  EXPECT_GT(layout.firstLine.x, layout.icon.right);
  for (const std::u16string& line : layout.lines) EXPECT_LE(layout.firstLine.x + kMonospace(line), width - 8);
  ASSERT_EQ(layout.buttons.size(), 3u);
  EXPECT_EQ(layout.buttons[0].left, width - 1 - layout.buttons[2].right);  // centred
  EXPECT_EQ(layout.buttons[1].left - layout.buttons[0].right, metrics.buttonGap + 1);
  EXPECT_EQ(layout.buttons[0].width(), metrics.buttonWidth);
  EXPECT_EQ(layout.buttons[2].width(), 13 * 6 + 2 * metrics.padding);  // a label wider than the least
  EXPECT_EQ(layout.buttons[0].bottom, layout.box.height() - 1 - metrics.padding);
}

TEST(MessageBoxLayout, LeavesOutTheLinesThatDoNotFitTheWorkArea) {
  const MessageBoxMetrics metrics = messageBoxMetrics(96);
  const Rect work{0, 26, 239, 125};  // 100 pixels tall
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line\n";
  const MessageBoxLayout layout = layoutMessageBox(metrics, work, text, {u"OK"}, kMonospace);
  const int fixed = metrics.captionHeight + 3 * metrics.padding + metrics.buttonHeight;
  EXPECT_EQ(static_cast<int>(layout.lines.size()), (100 - fixed) / metrics.lineHeight);
  EXPECT_GE(layout.box.top, work.top);
  EXPECT_LE(layout.box.bottom, work.bottom);
}

TEST(MessageBoxLayout, ScalesWithTheResolution) {
  const MessageBoxMetrics small = messageBoxMetrics(96);
  const MessageBoxMetrics large = messageBoxMetrics(192);
  EXPECT_EQ(large.captionHeight, 2 * small.captionHeight);
  EXPECT_EQ(large.buttonHeight, 2 * small.buttonHeight);
  EXPECT_EQ(large.lineHeight, 2 * small.lineHeight);
}

}  // namespace
}  // namespace orv::plat
