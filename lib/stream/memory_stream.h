// A growable in-memory byte stream.
#pragma once

#include "lib/stream/stream.h"

namespace orv::lib {

class MemoryStream final : public Stream {
 public:
  static constexpr int32_t kGrowthStep = 4096;

  explicit MemoryStream(rt::Interpreter* interpreter = nullptr, int32_t growthStep = kGrowthStep)
      : Stream(interpreter), growthStep_(growthStep) {}

  int32_t Read(void* destination, int32_t count) override;
  // Grows the array in whole steps when the bytes do not fit; a gap left by a
  // seek past the end reads as zero bytes.
  void Write(const void* source, int32_t count) override;
  // The bytes written (`size` of them); the stream is empty afterwards.
  std::vector<uint8_t> Data() override;
  void Close() override;
  void Seek(int32_t offset) override { position = offset; }

  int32_t capacity() const { return static_cast<int32_t>(data_.size()); }

 private:
  void clear();

  int32_t growthStep_;
  std::vector<uint8_t> data_;  // always `capacity` bytes long
};

}  // namespace orv::lib
