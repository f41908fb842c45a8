// Choosing the wave output of a run.
#include "platform/audio/wave_out.h"

#include "platform/audio/clocked_wave_out.h"
#include "platform/audio/media_clock.h"
#include "platform/audio/sdl_wave_out.h"
#include "platform/audio/wav_recording.h"

namespace orv::plat {

// Picks the output by precedence: a recording wins even in real time, so the desktop then stays
// silent, and only the SDL branch can return null.
std::unique_ptr<WaveOut> openWaveOut(const WaveFormat& format) {
  if (WavRecording* recording = audioRecording()) return std::make_unique<ClockedWaveOut>(format, recording);
  if (MediaClock::instance().isVirtual()) return std::make_unique<ClockedWaveOut>(format, nullptr);
  return SdlWaveOut::open(format);
}

}  // namespace orv::plat
