// The memory stream: reads and writes at `position` over an array grown in fixed steps.
#include "lib/stream/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace orv::lib {

int32_t MemoryStream::Read(void* destination, int32_t count) {
  // Seek stores any offset unchecked, so a position below zero or past the end is caught here and
  // delivers nothing.
  if (count <= 0 || position < 0 || position >= size) return 0;
  const int32_t delivered = std::min(count, size - position);
  std::memcpy(destination, data_.data() + position, static_cast<size_t>(delivered));
  position += delivered;
  return delivered;
}

void MemoryStream::Write(const void* source, int32_t count) {
  if (count <= 0 || position < 0) return;
  const int64_t end = int64_t{position} + count;
  if (end > INT32_MAX) return;  // positions are 32-bit
  int64_t capacity = static_cast<int64_t>(data_.size());
  if (end > capacity) {
    // The shortfall is rounded up to whole steps: with 4096 bytes held and a step of 4096, an end
    // of 5000 lacks 904 and gives 8192.
    capacity += (end - capacity + growthStep_ - 1) / growthStep_ * growthStep_;
    data_.resize(static_cast<size_t>(std::min<int64_t>(capacity, INT32_MAX)));
  }
  std::memcpy(data_.data() + position, source, static_cast<size_t>(count));
  position = static_cast<int32_t>(end);
  // Overwriting earlier bytes must not shorten the stream.
  size = std::max(size, position);
}

std::vector<uint8_t> MemoryStream::Data() {
  std::vector<uint8_t> bytes = std::move(data_);
  // Cuts off the unused tail of the last step; this needs `size`, so it comes before clear()
  // zeroes it.
  bytes.resize(static_cast<size_t>(size));
  clear();
  return bytes;
}

void MemoryStream::Close() {
  clear();
}

void MemoryStream::clear() {
  data_ = {};
  position = 0;
  size = 0;
}

}  // namespace orv::lib
