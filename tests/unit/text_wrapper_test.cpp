// Word wrapping: tokens, line breaks, widths and the line count, with a fixed-pitch fake font.
#include "views/text_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::views {
namespace {

constexpr int kCharWidth = 10;
constexpr int kLineHeight = 12;
constexpr int kCapitalAHeight = 13;  // differs, so the line count's height shows where it came from

plat::Size fixedPitch(std::u16string_view text) {
  return {static_cast<int>(text.size()) * kCharWidth, text == u"A" ? kCapitalAHeight : kLineHeight};
}

std::vector<std::u16string> wrap(std::u16string_view text, int maxWidth) {
  TextWrapper wrapper(text, maxWidth, fixedPitch);
  std::vector<std::u16string> lines;
  std::u16string line;
  plat::Size size;
  while (wrapper.NextLine(&line, size)) {
    EXPECT_EQ(size.width, static_cast<int>(line.size()) * kCharWidth)
        << std::string(line.begin(), line.end());
    lines.push_back(line);
    if (lines.size() > 1000) break;  // a wrapper that stops advancing
  }
  return lines;
}

TEST(TextWrapper, LinesEndAtBreaksAndAtTheWidth) {
  struct Case {
    std::u16string_view text;
    int maxWidth;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"a\n\nb", 1000, {u"a", u"", u"b"}},  // two breaks give an empty line
      {u"ab\n", 1000, {u"ab"}},              // a final break adds no line
      {u"", 1000, {}},
      {u"a\r\nb", 1000, {u"a", u"b"}},       // CR LF is one break
      {u"a\n\rb", 1000, {u"a", u"b"}},       // and so is LF CR
      {u"a\r\rb", 1000, {u"a", u"", u"b"}},  // but not CR CR
      {u"a\r\n\r\nb", 1000, {u"a", u"", u"b"}},
      {u"aa bb cc", 50, {u"aa bb", u"cc"}},      // a line may be exactly as wide as the limit
      {u"aa bb cc", 49, {u"aa", u"bb", u"cc"}},  // a wrapped line loses its leading spaces
      {u"  aa", 1000, {u"  aa"}},                // but the first line of the text keeps them
      {u"aa\n  bb", 1000, {u"aa", u"bb"}},
      {u"abcdefghij xy", 50, {u"abcdefghij", u"xy"}},  // the first token is placed however wide
      {u"a b\tc", 1000, {u"a b\tc"}},                  // only spaces separate words
      {u"aaaa", 0, {u"aaaa"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap(c.text, c.maxWidth), c.lines)
        << std::string(c.text.begin(), c.text.end()) << " in " << c.maxWidth;
  }
}

TEST(TextWrapper, ALongWordIsCutIntoTokensOf254Characters) {
  const std::u16string word(300, u'w');
  TextWrapper wrapper(word, 100, fixedPitch);
  std::u16string token;
  EXPECT_EQ(wrapper.NextToken(token), 254u);
  EXPECT_EQ(token, std::u16string(254, u'w'));

  EXPECT_EQ(wrap(word, 100),
            (std::vector<std::u16string>{std::u16string(254, u'w'), std::u16string(46, u'w')}));
  EXPECT_EQ(wrap(word, 3000), (std::vector<std::u16string>{word}));  // both pieces fit on one line

  // Leading spaces count towards the 254.
  const std::u16string spaced = std::u16string(4, u' ') + word;
  TextWrapper spacedWrapper(spaced, 100, fixedPitch);
  EXPECT_EQ(spacedWrapper.NextToken(token), 254u);
  EXPECT_EQ(token, std::u16string(4, u' ') + std::u16string(250, u'w'));
}

TEST(TextWrapper, TokensAreSpacesThenAWordAndLeaveThePositionAlone) {
  TextWrapper wrapper(u"  ab cd\nef", 1000, fixedPitch);
  std::u16string token;
  EXPECT_EQ(wrapper.NextToken(token), 4u);
  EXPECT_EQ(token, u"  ab");
  EXPECT_EQ(wrapper.NextToken(token), 4u);  // reading did not commit

  plat::Size size;
  ASSERT_TRUE(wrapper.NextLine(nullptr, size));
  EXPECT_EQ(size, (plat::Size{70, kLineHeight}));  // "  ab cd"
  EXPECT_EQ(wrapper.NextToken(token), 10u);
  EXPECT_EQ(token, u"ef");
}

TEST(TextWrapper, CountLinesUsesTheHeightOfACapitalAAndStartsOverAfterwards) {
  TextWrapper wrapper(u"aa bb cc\ndd", 50, fixedPitch);
  const TextWrapper::LineCount count = wrapper.CountLines();
  EXPECT_EQ(count.lines, 3);
  EXPECT_EQ(count.lineHeight, kCapitalAHeight);

  std::u16string line;
  plat::Size size;
  ASSERT_TRUE(wrapper.NextLine(&line, size));
  EXPECT_EQ(line, u"aa bb");
  EXPECT_EQ(wrapper.CountLines().lines, 3);  // counting again from any position gives the same

  EXPECT_EQ(TextWrapper(u"", 50, fixedPitch).CountLines().lines, 0);
}

}  // namespace
}  // namespace orv::views
