// Capturing sound: SDL2's default recording device, or silence in the media clock's virtual time.
#include "platform/audio/wave_capture.h"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/audio/media_clock.h"
#include "platform/audio/sdl_wave_out.h"
#include "platform/audio/wav_recording.h"

namespace orv::plat {
namespace {

constexpr int kSampleRate = 44100;

// Headless there is no microphone: each move of the clock records its time's worth of zero samples.
class SilentCapture final : public WaveCapture, private MediaClock::Follower {
 public:
  explicit SilentCapture(WavRecording& target) : target_(target), startMs_(MediaClock::instance().now()) {
    MediaClock::instance().follow(this);
  }
  ~SilentCapture() override { MediaClock::instance().unfollow(this); }

 private:
  // Counted from the start, so that pieces of time add up to whole samples.
  void clockMoved(uint64_t nowMs) override {
    const uint64_t due = (nowMs - startMs_) * kSampleRate / 1000;
    if (due <= written_) return;
    const std::vector<int16_t> silence(due - written_, 0);
    target_.append(silence);
    written_ = due;
  }

  WavRecording& target_;
  const uint64_t startMs_;
  uint64_t written_ = 0;
};

// SDL hands the samples over on its audio thread; the recording takes them under its own lock.
class SdlCapture final : public WaveCapture {
 public:
  static std::unique_ptr<WaveCapture> open(WavRecording& target) {
    auto session = std::make_unique<SdlAudioSession>();
    if (!session->ok()) return nullptr;
    auto capture = std::unique_ptr<SdlCapture>(new SdlCapture(std::move(session), target));
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlCapture::take;
    wanted.userdata = capture.get();
    SDL_AudioSpec obtained{};
    capture->device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (capture->device_ == 0) return nullptr;
    SDL_PauseAudioDevice(capture->device_, 0);
    return capture;
  }
  ~SdlCapture() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  }

 private:
  SdlCapture(std::unique_ptr<SdlAudioSession> session, WavRecording& target)
      : session_(std::move(session)), target_(target) {}

  static void take(void* self, Uint8* bytes, int length) {
    const auto* samples = reinterpret_cast<const int16_t*>(bytes);
    static_cast<SdlCapture*>(self)->target_.append({samples, static_cast<size_t>(length) / 2});
  }

  std::unique_ptr<SdlAudioSession> session_;
  WavRecording& target_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<WaveCapture> WaveCapture::open(WavRecording& target) {
  if (MediaClock::instance().isVirtual()) return std::make_unique<SilentCapture>(target);
  return SdlCapture::open(target);
}

}  // namespace orv::plat
