// The capture device of the voice recorder: 16-bit mono 44100 Hz from the
// desktop's default input, or in virtual time a silent input that follows the
// media clock, into a WAV recording.
#pragma once

#include <memory>

namespace orv::plat {

class WavRecording;

class WaveCapture {
 public:
  // Records into `target` (which must outlive the capture) from now until the
  // capture goes; none when the desktop has no input device.
  static std::unique_ptr<WaveCapture> open(WavRecording& target);
  virtual ~WaveCapture() = default;
};

}  // namespace orv::plat
