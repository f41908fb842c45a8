// The desktop's default sound output through SDL2 audio's queue.
#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/audio/wave_out.h"

namespace orv::plat {

// Starts SDL's audio subsystem for as long as the holder lives; false when
// there is no audio driver.
class SdlAudioSession {
 public:
  SdlAudioSession();
  ~SdlAudioSession();
  SdlAudioSession(const SdlAudioSession&) = delete;
  SdlAudioSession& operator=(const SdlAudioSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

class SdlWaveOut final : public WaveOut {
 public:
  // None when SDL has no audio driver or no output device.
  static std::unique_ptr<SdlWaveOut> open(const WaveFormat& format);
  ~SdlWaveOut() override;

  bool write(WaveBuffer& buffer) override;
  bool waitDone(const WaveBuffer& buffer) override;
  uint64_t position() override;
  void reset() override;

 private:
  SdlWaveOut(std::unique_ptr<SdlAudioSession> session, SDL_AudioDeviceID device, int channels);
  // Under lock_: samples the device took off its queue, played or dropped.
  uint64_t consumed();

  std::unique_ptr<SdlAudioSession> session_;
  const SDL_AudioDeviceID device_;
  const int channels_;
  std::mutex lock_;
  std::condition_variable resetSignal_;
  uint64_t handed_ = 0;
  uint64_t dropped_ = 0;
  bool reset_ = false;
};

}  // namespace orv::plat
