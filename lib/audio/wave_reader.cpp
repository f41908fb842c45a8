// The WAVE reader: one fixed header layout, then frame by frame conversion.
#include "lib/audio/wave_reader.h"

#include <algorithm>
#include <cstring>

namespace orv::lib::audio {
namespace {

constexpr size_t kHeaderSize = 44;
constexpr int kOutputRate = 44100;

uint16_t u16At(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

uint32_t u32At(std::span<const uint8_t> bytes, size_t offset) {
  return u16At(bytes, offset) | static_cast<uint32_t>(u16At(bytes, offset + 2)) << 16;
}

bool tagAt(std::span<const uint8_t> bytes, size_t offset, const char* tag) {
  return std::memcmp(bytes.data() + offset, tag, std::strlen(tag)) == 0;
}

// One channel's sample at `offset`: 8-bit samples are unsigned around 128 and
// scaled to the 16-bit range, 16-bit ones signed little-endian.
int32_t sampleAt(std::span<const uint8_t> bytes, size_t offset, int bits) {
  if (bits == 8) return (bytes[offset] - 128) * 256;
  return static_cast<int16_t>(u16At(bytes, offset));
}

}  // namespace

std::optional<Sound> readWave(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVEfmt ") ||
      !tagAt(bytes, 36, "data")) {
    return std::nullopt;
  }
  const uint16_t formatTag = u16At(bytes, 20);
  const uint16_t channels = u16At(bytes, 22);
  const uint32_t rate = u32At(bytes, 24);
  const uint16_t blockAlign = u16At(bytes, 32);
  const uint16_t bits = u16At(bytes, 34);
  const uint32_t declared = u32At(bytes, 40);
  if (formatTag != 1 || (rate != 11025 && rate != 22050 && rate != 44100)) return std::nullopt;
  if (channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return std::nullopt;
  const size_t sampleBytes = bits / 8;
  // Every frame must hold its channels' samples, so that no read leaves the data.
  if (blockAlign < channels * sampleBytes) return std::nullopt;

  const std::span<const uint8_t> data =
      bytes.subspan(kHeaderSize, std::min<size_t>(declared, bytes.size() - kHeaderSize));
  const size_t frames = data.size() / blockAlign;
  const size_t factor = kOutputRate / rate;
  Sound sound;
  sound.reserve(frames * factor);
  for (size_t frame = 0; frame < frames; ++frame) {
    const size_t offset = frame * blockAlign;
    int32_t value = sampleAt(data, offset, bits);
    if (channels == 2) value += sampleAt(data, offset + sampleBytes, bits);
    sound.insert(sound.end(), factor, value);
  }
  return sound;
}

}  // namespace orv::lib::audio
