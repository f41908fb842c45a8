// The WAVE reader: conversion to 44.1 kHz mono and the layouts it refuses.
#include "lib/audio/wave_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orv::lib::audio {
namespace {

// The defaults describe a plain file the reader accepts: PCM, mono, 44100 Hz, 16 bits. A case
// names just the fields it changes, so a refusal can be traced to them.
struct Header {
  uint16_t formatTag = 1, channels = 1;
  uint32_t rate = 44100;
  uint16_t blockAlign = 2, bits = 16;
  const char* dataTag = "data";
  uint32_t formatSize = 16;
};

// Writes the low byte first, as WAVE files need: 44100 is 0xAC44 and becomes 44 AC. Higher bits of
// the value are dropped.
void put16(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& bytes, uint32_t value) {
  put16(bytes, value & 0xFFFF);
  put16(bytes, value >> 16);
}

void putTag(std::vector<uint8_t>& bytes, const char* tag) {
  bytes.insert(bytes.end(), tag, tag + std::strlen(tag));
}

// A file of the given header and data; `declared` overrides the data size field.
std::vector<uint8_t> wave(const Header& header, const std::vector<uint8_t>& data, int64_t declared = -1) {
  std::vector<uint8_t> bytes;
  putTag(bytes, "RIFF");
  // The RIFF size is the 44-byte header less its first 8 bytes, plus the data. It follows the real
  // data even when `declared` differs.
  put32(bytes, 36 + static_cast<uint32_t>(data.size()));
  putTag(bytes, "WAVEfmt ");
  // This sets just the size field. The format body written below stays 16 bytes, so a caller
  // asking for 18 must insert the other two itself.
  put32(bytes, header.formatSize);
  put16(bytes, header.formatTag);
  put16(bytes, header.channels);
  put32(bytes, header.rate);
  put32(bytes, header.rate * header.blockAlign);
  put16(bytes, header.blockAlign);
  put16(bytes, header.bits);
  putTag(bytes, header.dataTag);
  put32(bytes, declared < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(declared));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

std::vector<uint8_t> samples16(std::initializer_list<int16_t> values) {
  std::vector<uint8_t> bytes;
  // The cast keeps the two's complement bits: -32768 becomes 0x8000 and is stored as 00 80.
  for (const int16_t value : values) put16(bytes, static_cast<uint16_t>(value));
  return bytes;
}

TEST(WaveReader, ConvertsRatesChannelsAndSampleSizes) {
  struct Case {
    const char* name;
    Header header;
    std::vector<uint8_t> data;
    Sound expected;
  };
  // Lower rates repeat each sample, and stereo frames are summed without clipping: 30000 + 30000
  // gives 60000, beyond 16 bits. An 8-bit byte b becomes (b - 128) * 256, so 0 gives -32768 and
  // the stereo pair 129, 130 gives 256 + 512.
  const Case cases[] = {
      {"16-bit mono", {}, samples16({1000, -32768, 32767}), {1000, -32768, 32767}},
      {"22050 Hz twice", {.rate = 22050}, samples16({7, -9}), {7, 7, -9, -9}},
      {"11025 Hz four times", {.rate = 11025}, samples16({5}), {5, 5, 5, 5}},
      {"stereo summed", {.channels = 2, .blockAlign = 4}, samples16({30000, 30000, -100, 40}), {60000, -60}},
      {"8-bit around 128", {.blockAlign = 1, .bits = 8}, {0, 128, 255}, {-32768, 0, 127 * 256}},
      {"8-bit stereo", {.channels = 2, .blockAlign = 2, .bits = 8}, {129, 130}, {256 + 512}},
      {"padded frames read their first bytes", {.blockAlign = 4}, samples16({11, 99, 22, 99}), {11, 22}},
      {"a partial frame is left out", {}, {1, 0, 2}, {1}},
      {"no data", {}, {}, {}},
  };
  for (const Case& c : cases) {
    const std::optional<Sound> sound = readWave(wave(c.header, c.data));
    // Stops at a refused case, since the next line dereferences the optional.
    ASSERT_TRUE(sound) << c.name;
    EXPECT_EQ(*sound, c.expected) << c.name;
  }
}

TEST(WaveReader, DataShorterThanDeclaredGivesTheFramesPresent) {
  // The header promises 1000 bytes but 4 follow, so the two whole frames are returned instead of a
  // refusal.
  EXPECT_EQ(readWave(wave({}, samples16({3, 4}), 1000)), Sound({3, 4}));
  // Bytes after a shorter declared size are not samples.
  EXPECT_EQ(readWave(wave({}, samples16({3, 4}), 2)), Sound({3}));
}

TEST(WaveReader, RefusesOtherLayoutsAndFormats) {
  struct Case {
    const char* name;
    Header header;
  };
  // All cases carry the same four samples. In the case of too small frames, two 16-bit channels
  // need 4 bytes while the block align says 2.
  const Case cases[] = {
      {"not PCM", {.formatTag = 3}},
      {"8000 Hz", {.rate = 8000}},
      {"48000 Hz", {.rate = 48000}},
      {"no channels", {.channels = 0}},
      {"three channels", {.channels = 3, .blockAlign = 6}},
      {"24 bits", {.blockAlign = 3, .bits = 24}},
      {"block align 0", {.blockAlign = 0}},
      {"frames smaller than their samples", {.channels = 2, .blockAlign = 2}},
      {"another chunk before the data", {.dataTag = "LIST"}},
  };
  for (const Case& c : cases) EXPECT_FALSE(readWave(wave(c.header, samples16({1, 2, 3, 4})))) << c.name;
  // An extended format chunk moves "data" away from where the layout has it.
  std::vector<uint8_t> extended = wave({.formatSize = 18}, samples16({1}));
  // Offset 36 is the end of the format body: 12 bytes of RIFF header, 8 of chunk header and 16 of
  // format. The two bytes make the chunk match its size of 18 and push "data" to 38.
  extended.insert(extended.begin() + 36, {0, 0});
  EXPECT_FALSE(readWave(extended));
}

TEST(WaveReader, RefusesEveryHeaderCutShort) {
  const std::vector<uint8_t> whole = wave({}, {});
  // A header without data is 44 bytes long. The lengths 0 to 43 must be refused, while all 44
  // bytes are a valid sound without samples.
  for (size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(readWave(std::span(whole).first(length))) << length;
  }
  EXPECT_TRUE(readWave(whole));
}

}  // namespace
}  // namespace orv::lib::audio
