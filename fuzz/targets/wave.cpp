// The WAVE reader: any bytes give a sound or none, never a read outside them.
#include "fuzz/scratch.h"
#include "lib/audio/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::lib::audio::readWave({data, size});
  return 0;
}
