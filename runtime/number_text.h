// The text form of a number, written straight into a buffer.
#pragma once

#include <cstddef>
#include <string_view>

namespace orv::rt {

// A number in the 32-bit integer range with no fraction prints as that integer
// ("%i"), any other as "%f": six decimals, rounded to nearest from the exact
// binary value, ties to even. At most 99 characters.
class NumberText {
 public:
  static constexpr size_t kMaxLength = 99;

  explicit NumberText(double d);
  std::u16string_view view() const { return {units_, length_}; }

 private:
  char16_t units_[kMaxLength + 1];
  size_t length_ = 0;
};

}  // namespace orv::rt
