// Word wrapping for multi-line text views.
#include "views/text_wrapper.h"

#include <utility>

namespace orv::views {
namespace {

bool isBreak(char16_t c) {
  return c == u'\n' || c == u'\r';
}

}  // namespace

// The text is not copied; its characters must stay alive and unchanged while the wrapper is used.
TextWrapper::TextWrapper(std::u16string_view text, int maxWidth, Measure measure)
    : text_(text), maxWidth_(maxWidth), measure_(std::move(measure)) {}

size_t TextWrapper::NextToken(std::u16string& token) const {
  token.clear();
  size_t at = position_;
  while (at < text_.size() && text_[at] == u' ' && token.size() < kMaxToken) token.push_back(text_[at++]);
  // Leading spaces count towards the limit too: 10 spaces leave room for 244 characters of the
  // word. At a line break or the end of the text the token stays empty.
  while (at < text_.size() && text_[at] != u' ' && !isBreak(text_[at]) && token.size() < kMaxToken) {
    token.push_back(text_[at++]);
  }
  return at;
}

bool TextWrapper::NextLine(std::u16string* line, plat::Size& size) {
  const size_t start = position_;
  std::u16string token;
  position_ = NextToken(token);
  // Spaces in front of a wrapped line are dropped, while the indentation of the text's very first
  // line is kept.
  if (start != 0) token.erase(0, token.find_first_not_of(u' '));  // all of it when it is only spaces
  size = measure_(token);
  if (line) *line = token;

  while (position_ < text_.size() && !isBreak(text_[position_])) {
    const size_t next = NextToken(token);
    const int width = measure_(token).width;
    // With a maximum of 100 and 60 used, a token of 40 still fits and one of 41 does not. The
    // position has not moved yet, so the next call reads the same token again.
    if (size.width + width > maxWidth_) break;  // the token starts the next line
    size.width += width;
    position_ = next;
    if (line) *line += token;
  }

  // Two equal characters are two breaks, so "a\n\nb" has a blank line in the middle.
  if (position_ < text_.size() && isBreak(text_[position_])) {
    const char16_t first = text_[position_++];
    // CR LF and LF CR are one break.
    if (position_ < text_.size() && isBreak(text_[position_]) && text_[position_] != first) ++position_;
  }
  // A blank line inside the text has width 0 but still counts, because text follows it. A break at
  // the very end adds no line: "a\n" is one line.
  return position_ < text_.size() || size.width > 0;
}

TextWrapper::LineCount TextWrapper::CountLines() {
  LineCount count;
  count.lineHeight = measure_(u"A").height;
  // Counting always covers the whole text, even after some lines have been taken.
  position_ = 0;
  plat::Size size;
  while (NextLine(nullptr, size)) ++count.lines;
  position_ = 0;
  return count;
}

}  // namespace orv::views
