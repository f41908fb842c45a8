// The wave output device: a queue of sample buffers played in order, on the
// desktop's sound output, into the --audio-out file, or to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace orv::plat {

// 16-bit signed PCM.
struct WaveFormat {
  int sampleRate = 44100;
  int channels = 1;
};

// A block of samples for a device. The device notes where the buffer ends in
// its stream when it takes it.
struct WaveBuffer {
  std::vector<int16_t> samples;
  bool handed = false;  // taken by the device and not yet known to be done
  uint64_t end = 0;     // samples the device had taken in all, this buffer included
};

// Closing is destruction. Safe to use from two threads: the one that feeds the
// buffers and the one that asks for the position, resets and closes.
class WaveOut {
 public:
  virtual ~WaveOut() = default;

  // Queues the buffer behind those handed before; false when the device did not take it.
  virtual bool write(WaveBuffer& buffer) = 0;
  // Blocks until the device has finished a buffer it took (played or dropped
  // it). False when it gave up: a real device polls every 50 ms, at most 100
  // times; a device in virtual time waits as long as the clock takes.
  virtual bool waitDone(const WaveBuffer& buffer) = 0;
  // Samples played since the device was opened, never more than it was handed.
  virtual uint64_t position() = 0;
  // Drops everything queued: every buffer taken is done at once, and the
  // device takes no more.
  virtual void reset() = 0;
  // In virtual time, returns once the feeding thread has handed over all that
  // the clock asks of it and waits for the clock; elsewhere at once.
  virtual void settle() {}
};

// The output for a player in `format`: the --audio-out recording when there is
// one (16-bit mono 44.1 kHz, as the mixer plays), nothing in virtual time, the
// desktop's default sound output otherwise. None when that cannot be opened.
std::unique_ptr<WaveOut> openWaveOut(const WaveFormat& format);

}  // namespace orv::plat
