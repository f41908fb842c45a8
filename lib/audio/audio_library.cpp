// Registers the audio library's classes: Mixer, then Track.
#include "lib/audio/audio_library.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/audio/audio_classes.h"

namespace orv::lib::audio {

// NaN is caught first because it would pass through the clamp, and the clamp precedes the cast
// because an out-of-range conversion is undefined. 3e9 gives 2147483647, -2.7 gives -2.
int32_t wholeNumber(double number) {
  if (std::isnan(number)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(std::clamp(number, kLow, kHigh)));
}

void registerAudioLibrary(rt::Interpreter& interpreter) {
  registerMixerClass(interpreter);
  registerTrackClass(interpreter);
}

}  // namespace orv::lib::audio
