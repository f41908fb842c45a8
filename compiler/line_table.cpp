// The line table's byte encoding and the line arithmetic of source texts.
#include "compiler/line_table.h"

#include <algorithm>

namespace orv::comp {
namespace {

void putVarint(std::vector<uint8_t>& out, uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

uint32_t getVarint(const uint8_t*& cursor) {
  uint32_t value = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = *cursor++;
    value |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

// Line differences are signed (an include file's lines restart at 1).
uint32_t zigzag(int64_t value) { return static_cast<uint32_t>(value < 0 ? -2 * value - 1 : 2 * value); }
int64_t unzigzag(uint32_t value) { return (value & 1) ? -static_cast<int64_t>(value / 2) - 1 : value / 2; }

}  // namespace

// An entry: the offset's difference, the line's difference shifted left with
// a flag for a change of file in bit 0, the new file when flagged, the column.
void LineTable::add(uint32_t offset, const SourcePlace& place) {
  const bool fileChanged = place.file != last_.file;
  putVarint(data_, offset - lastOffset_);
  putVarint(data_, zigzag(static_cast<int64_t>(place.line) - last_.line) << 1 | (fileChanged ? 1 : 0));
  if (fileChanged) putVarint(data_, place.file);
  putVarint(data_, place.column);
  lastOffset_ = offset;
  last_ = place;
}

SourcePlace LineTable::find(uint32_t offset) const {
  SourcePlace found;
  SourcePlace place;
  uint32_t at = 0;
  const uint8_t* cursor = data_.data();
  const uint8_t* const end = cursor + data_.size();
  while (cursor < end) {
    at += getVarint(cursor);
    if (at > offset) break;
    const uint32_t lineField = getVarint(cursor);
    if (lineField & 1) place.file = static_cast<uint16_t>(getVarint(cursor));
    place.line = static_cast<uint32_t>(place.line + unzigzag(lineField >> 1));
    place.column = getVarint(cursor);
    found = place;
  }
  return found;
}

std::vector<uint32_t> lineStartsOf(std::u16string_view text) {
  std::vector<uint32_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    const bool crBeforeLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    if ((text[i] == u'\n' || text[i] == u'\r') && !crBeforeLf) starts.push_back(static_cast<uint32_t>(i + 1));
  }
  return starts;
}

SourcePlace placeIn(const std::vector<uint32_t>& lineStarts, uint32_t offset) {
  const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  const auto line = static_cast<uint32_t>(after - lineStarts.begin());
  return SourcePlace{0, line, offset - lineStarts[line - 1] + 1};
}

}  // namespace orv::comp
