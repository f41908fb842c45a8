// Reading a WAVE file's bytes into the mixer's sound: 44.1 kHz mono integers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orv::lib::audio {

// Samples at 44100 per second, one channel, as signed 32-bit values (a stereo
// file's channels are summed, so values reach twice the 16-bit range).
using Sound = std::vector<int32_t>;

// The sound of a file laid out exactly as RIFF, "WAVEfmt ", a 16-byte PCM
// format chunk and the data chunk, with 1 or 2 channels of 8 or 16 bits at
// 11025, 22050 or 44100 Hz; none for any other layout or format, a header cut
// short included. A data chunk shorter than declared gives the whole frames
// present. Slower rates repeat each frame (4 or 2 times), without interpolation.
std::optional<Sound> readWave(std::span<const uint8_t> bytes);

}  // namespace orv::lib::audio
