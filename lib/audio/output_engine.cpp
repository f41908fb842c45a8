// The playing thread: wait for the next buffer of the ring, fill it, hand it over.
#include "lib/audio/output_engine.h"

namespace orv::lib::audio {

OutputEngine::OutputEngine(std::unique_ptr<plat::WaveOut> device, Fill fill)
    : device_(std::move(device)), fill_(std::move(fill)) {
  for (plat::WaveBuffer& buffer : ring_) buffer.samples.resize(kBufferSamples);
  thread_ = std::thread(&OutputEngine::play, this);
  device_->settle();
}

// Resetting the device ends the wait the thread may be in, so it sees the
// stop at once; the device closes only after the thread has ended.
OutputEngine::~OutputEngine() {
  stop_ = true;
  device_->reset();
  thread_.join();
}

// The first rounds fill the whole ring without waiting; after that each round
// waits for the oldest buffer to finish (a stuck device is given up on after
// its wait ends) and refills it. A device that refuses a buffer plays no more.
void OutputEngine::play() {
  for (size_t next = 0; !stop_; next = (next + 1) % kBufferCount) {
    plat::WaveBuffer& buffer = ring_[next];
    if (buffer.handed) {
      (void)device_->waitDone(buffer);
      buffer.handed = false;
      if (stop_) break;
    }
    fill_(buffer.samples);
    buffer.handed = device_->write(buffer);
    if (!buffer.handed) break;
  }
}

}  // namespace orv::lib::audio
