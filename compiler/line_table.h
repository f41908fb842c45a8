// Where compiled instructions came from: a compact table per code buffer from
// code offsets to source places, read only when an error is reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orv::comp {

struct SourcePlace {
  uint16_t file = 0;    // 0: the compiled text; k: the interpreter's source file k - 1
  uint32_t line = 0;    // from 1; 0 when unknown (tokens replayed from a token file)
  uint32_t column = 0;  // from 1, in UTF-16 units
  bool known() const { return line != 0; }
  bool operator==(const SourcePlace&) const = default;
};

// Entries are written in ascending code order, one where the place changes,
// each as a few variable-length bytes of differences to the entry before.
class LineTable {
 public:
  // Instructions from `offset` on (until the next entry) come from `place`.
  void add(uint32_t offset, const SourcePlace& place);
  // The place of the instruction that holds the byte at `offset`.
  SourcePlace find(uint32_t offset) const;
  const SourcePlace& lastPlace() const { return last_; }
  size_t bytes() const { return data_.size(); }

 private:
  std::vector<uint8_t> data_;
  uint32_t lastOffset_ = 0;
  SourcePlace last_;
};

// The offsets at which the lines of a text start; a line ends at LF, CR LF or a lone CR.
std::vector<uint32_t> lineStartsOf(std::u16string_view text);
// The place of an offset, given the text's line starts.
SourcePlace placeIn(const std::vector<uint32_t>& lineStarts, uint32_t offset);

}  // namespace orv::comp
