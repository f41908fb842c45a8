// A wave output that plays in the media clock's time without a sound card:
// into the --audio-out recording, or to nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/audio/media_clock.h"
#include "platform/audio/wave_out.h"

namespace orv::plat {

class WavRecording;

// A buffer plays for its length in samples at the format's rate, from the
// moment the one before it ended; the position is how many samples' playing
// time has passed on the clock since the device opened, capped at what it was
// handed. In virtual time the device follows the clock and keeps its feeder
// in step with it (see MediaClock::Follower).
class ClockedWaveOut final : public WaveOut, private MediaClock::Follower {
 public:
  // `recording` (may be null) receives every buffer handed over, in order.
  ClockedWaveOut(const WaveFormat& format, WavRecording* recording);
  ~ClockedWaveOut() override;

  bool write(WaveBuffer& buffer) override;
  bool waitDone(const WaveBuffer& buffer) override;
  uint64_t position() override;
  void reset() override;
  void settle() override;

 private:
  void clockMoved(uint64_t nowMs) override;
  // Under lock_:
  uint64_t samplesAt(uint64_t nowMs) const;
  uint64_t played();
  bool done(const WaveBuffer& buffer);
  bool settled();

  const uint64_t samplesPerSecond_;
  WavRecording* const recording_;
  const bool virtual_;
  const uint64_t openedMs_;
  std::mutex lock_;
  std::condition_variable changed_;
  uint64_t handed_ = 0;
  uint64_t clockSamples_ = 0;  // virtual time: the samples' worth of time the clock has moved
  bool reset_ = false;
  const WaveBuffer* awaited_ = nullptr;  // the buffer the feeder waits for
};

}  // namespace orv::plat
