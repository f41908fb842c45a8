// The audio library's classes: Track and Mixer, and what they share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/audio/sequencer.h"
#include "runtime/collectable.h"

namespace orv::rt {
class Interpreter;
struct Value;
}  // namespace orv::rt

namespace orv::lib::audio {

// A script's Track: a sound file and its pattern. What the playing thread
// reads lives in the shared state.
class Track final : public rt::Collectable {
 public:
  explicit Track(rt::Interpreter& interpreter);

  // Loads the WAVE file (see SetFile) and shows a load error at once.
  void load(std::u16string_view fileName);

  rt::Interpreter& interpreter;  // where load errors are reported
  const std::shared_ptr<TrackState> state = std::make_shared<TrackState>();
};

// The Track under "pObject" of a value, or null when it holds none.
Track* trackOf(rt::Interpreter& interpreter, const rt::Value& value);

// A script number as an integer: truncated toward zero, saturating at the
// ends of the 32-bit range; NaN is 0.
int32_t wholeNumber(double number);

void registerTrackClass(rt::Interpreter& interpreter);
void registerMixerClass(rt::Interpreter& interpreter);

}  // namespace orv::lib::audio
