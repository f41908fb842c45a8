// Playing one sound at a time on an output of its own, asynchronously: a
// sound file or the beep. In virtual time (headless) nothing plays.
#pragma once

#include <cstdint>
#include <span>

namespace orv::plat {

// Starts playing a WAVE file's bytes on the desktop's sound output in place
// of the sound playing now; false, with nothing playing, when they are no
// sound SDL can play or there is no output.
bool playSound(std::span<const uint8_t> waveFile);
// Stops the sound that plays, if any.
void stopSound();
// Plays a short tone in place of the sound playing now.
void beep();

}  // namespace orv::plat
