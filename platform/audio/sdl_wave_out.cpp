// The SDL wave output: buffers go onto the device's queue; what has left the
// queue is done.
#include "platform/audio/sdl_wave_out.h"

#include <chrono>

namespace orv::plat {

// Plays buffers through SDL's audio queue and works out progress from how much of that queue is
// left. Stream positions count samples over all channels: write() stamps each buffer with the
// running total, and waitDone() compares that stamp with what has left the queue. One lock guards
// the counters, and a reset is final.
SdlAudioSession::SdlAudioSession() : ok_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

SdlAudioSession::~SdlAudioSession() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlWaveOut> SdlWaveOut::open(const WaveFormat& format) {
  auto session = std::make_unique<SdlAudioSession>();
  if (!session->ok()) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = format.sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = 1024;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) return nullptr;
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlWaveOut>(new SdlWaveOut(std::move(session), device, format.channels));
}

SdlWaveOut::SdlWaveOut(std::unique_ptr<SdlAudioSession> session, SDL_AudioDeviceID device, int channels)
    : session_(std::move(session)), device_(device), channels_(channels) {}

SdlWaveOut::~SdlWaveOut() {
  SDL_CloseAudioDevice(device_);
}

// The queue size is in bytes, two to a sample: with 3000 samples handed over and 2000 bytes still
// queued, 2000 are consumed.
uint64_t SdlWaveOut::consumed() {
  return handed_ - SDL_GetQueuedAudioSize(device_) / 2;
}

bool SdlWaveOut::write(WaveBuffer& buffer) {
  const std::lock_guard guard(lock_);
  const Uint32 bytes = static_cast<Uint32>(buffer.samples.size() * 2);
  if (reset_ || SDL_QueueAudio(device_, buffer.samples.data(), bytes) != 0) return false;
  handed_ += buffer.samples.size();
  buffer.end = handed_;
  return true;
}

bool SdlWaveOut::waitDone(const WaveBuffer& buffer) {
  std::unique_lock lock(lock_);
  for (int poll = 0; poll < 100 && buffer.end > consumed(); ++poll) {
    // Waiting releases the lock, so position() and reset() can run meanwhile.
    resetSignal_.wait_for(lock, std::chrono::milliseconds(50), [this] { return reset_; });
  }
  return buffer.end <= consumed();
}

uint64_t SdlWaveOut::position() {
  const std::lock_guard guard(lock_);
  return (consumed() - dropped_) / channels_;
}

void SdlWaveOut::reset() {
  const std::lock_guard guard(lock_);
  // Must come before the queue is cleared, since afterwards consumed() equals handed_ and the
  // dropped samples would count as played.
  dropped_ += handed_ - consumed();
  SDL_ClearQueuedAudio(device_);
  reset_ = true;
  resetSignal_.notify_all();
}

}  // namespace orv::plat
