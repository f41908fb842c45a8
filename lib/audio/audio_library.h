// The audio library: the Mixer and Track classes of the step sequencer.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib::audio {

void registerAudioLibrary(rt::Interpreter& interpreter);

}  // namespace orv::lib::audio
