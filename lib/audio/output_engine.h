// The output engine: a playing thread that keeps a ring of buffers filled and
// handed to a wave output device, one buffer ahead of what it plays.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <thread>

#include "platform/audio/wave_out.h"

namespace orv::lib::audio {

class OutputEngine {
 public:
  static constexpr size_t kBufferCount = 4;
  static constexpr size_t kBufferSamples = 5000;  // 10000 bytes, about 113 ms

  // Called on the playing thread to fill each buffer, never on the script thread.
  using Fill = std::function<void(std::span<int16_t>)>;

  // Starts playing on the device. Returns once the playing thread has caught
  // up with the device's clock (in virtual time: the ring is full).
  OutputEngine(std::unique_ptr<plat::WaveOut> device, Fill fill);
  // Stops at once: what is queued is dropped, nothing waits for it to play.
  ~OutputEngine();
  OutputEngine(const OutputEngine&) = delete;
  OutputEngine& operator=(const OutputEngine&) = delete;

  // Samples played since the output was opened.
  uint64_t position() { return device_->position(); }

 private:
  void play();

  std::unique_ptr<plat::WaveOut> device_;
  Fill fill_;
  plat::WaveBuffer ring_[kBufferCount];
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace orv::lib::audio
