// Breaking a text into lines no wider than a given width, word by word.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/gfx/geometry.h"

namespace orv::views {

// Words are separated by spaces only; a line feed or carriage return ends a
// line. Widths come from `measure`, so the wrapping needs no font of its own.
class TextWrapper {
 public:
  using Measure = std::function<plat::Size(std::u16string_view)>;
  // A longer word is continued by the next token.
  static constexpr size_t kMaxToken = 254;

  struct LineCount {
    int lines = 0;
    int lineHeight = 0;  // the height of "A"
  };

  TextWrapper(std::u16string_view text, int maxWidth, Measure measure);

  // Fills `token` with the spaces at the position and the word after them (at
  // most kMaxToken characters together); returns the position after the token.
  // The position itself does not move.
  size_t NextToken(std::u16string& token) const;
  // Takes the next line into `line` (when given) and its size; false when the
  // text has no more lines. The first token of a line is always placed, however wide.
  bool NextLine(std::u16string* line, plat::Size& size);
  // The number of lines of the whole text; leaves the position at the start.
  LineCount CountLines();

 private:
  std::u16string_view text_;
  int maxWidth_;
  Measure measure_;
  size_t position_ = 0;
};

}  // namespace orv::views
