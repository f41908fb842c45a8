// The sound player: SDL decodes the WAVE file and converts it to what its output takes.
#include "platform/audio/sound_player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/media_clock.h"
#include "platform/audio/sdl_wave_out.h"

namespace orv::plat {
namespace {

// Plays a single sound at a time on a shared SDL output, which is closed and reopened for each new
// sound because formats differ. A WAVE file is decoded first and the beep is computed once, then
// both take the same path through SoundOutput::play(). Every start first stops the previous sound,
// even when nothing new can be played.
constexpr int kBeepRate = 44100;
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 150;
constexpr int kBeepFadeSamples = 441;  // 10 ms in and out, so the tone starts and ends without a click
constexpr double kBeepAmplitude = 12000;

// The one output the player uses, opened anew for each sound's format.
class SoundOutput {
 public:
  ~SoundOutput() { close(); }

  bool play(const SDL_AudioSpec& format, const uint8_t* data, uint32_t bytes) {
    close();
    // The audio subsystem stays up between sounds; only the device is reopened.
    if (!session_) session_ = std::make_unique<SdlAudioSession>();
    if (!session_->ok()) return false;
    SDL_AudioSpec wanted = format;
    // Without a callback SDL plays from the queue, which SDL_QueueAudio below needs.
    wanted.callback = nullptr;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) return false;
    if (SDL_QueueAudio(device_, data, bytes) != 0) {
      close();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

 private:
  std::unique_ptr<SdlAudioSession> session_;
  SDL_AudioDeviceID device_ = 0;
};

SoundOutput& output() {
  static SoundOutput player;
  return player;
}

std::vector<int16_t> beepTone() {
  // 44100 * 150 / 1000 gives 6615 samples.
  const int count = kBeepRate * kBeepMs / 1000;
  std::vector<int16_t> tone(count);
  for (int i = 0; i < count; ++i) {
    // The smallest of the three wins: sample 0 gets 0, sample 441 reaches 1, and the last one,
    // 6614, is down to 1/441.
    const double fade = std::min(
        {1.0, static_cast<double>(i) / kBeepFadeSamples, static_cast<double>(count - i) / kBeepFadeSamples});
    const double phase = 2 * std::numbers::pi * kBeepHz * i / kBeepRate;
    tone[i] = static_cast<int16_t>(std::lround(kBeepAmplitude * fade * std::sin(phase)));
  }
  return tone;
}

}  // namespace

bool playSound(std::span<const uint8_t> waveFile) {
  stopSound();
  if (MediaClock::instance().isVirtual() || waveFile.empty()) return false;
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  SDL_RWops* source = SDL_RWFromConstMem(waveFile.data(), static_cast<int>(waveFile.size()));
  // The 1 makes SDL close the source, whether or not loading succeeds.
  if (!source || !SDL_LoadWAV_RW(source, 1, &format, &data, &bytes)) return false;
  const bool playing = output().play(format, data, bytes);
  // SDL_QueueAudio copied the samples, so the decoded data can go while the sound still plays.
  SDL_FreeWAV(data);
  return playing;
}

void stopSound() {
  output().close();
}

void beep() {
  stopSound();
  if (MediaClock::instance().isVirtual()) return;
  static const std::vector<int16_t> tone = beepTone();
  SDL_AudioSpec format{};
  format.freq = kBeepRate;
  format.format = AUDIO_S16SYS;
  format.channels = 1;
  format.samples = 1024;
  (void)output().play(format, reinterpret_cast<const uint8_t*>(tone.data()),
                      static_cast<uint32_t>(tone.size() * sizeof(int16_t)));
}

}  // namespace orv::plat
