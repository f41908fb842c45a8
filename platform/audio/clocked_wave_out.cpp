// The clocked wave output: buffer times from the media clock, the recording, and
// the feeder kept in step with virtual time.
#include "platform/audio/clocked_wave_out.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/wav_recording.h"

namespace orv::plat {

ClockedWaveOut::ClockedWaveOut(const WaveFormat& format, WavRecording* recording)
    : samplesPerSecond_(static_cast<uint64_t>(format.sampleRate) * format.channels),
      recording_(recording),
      virtual_(MediaClock::instance().isVirtual()),
      openedMs_(MediaClock::instance().now()) {
  if (virtual_) MediaClock::instance().follow(this);
}

ClockedWaveOut::~ClockedWaveOut() {
  if (virtual_) MediaClock::instance().unfollow(this);
}

uint64_t ClockedWaveOut::samplesAt(uint64_t nowMs) const {
  return (std::max(nowMs, openedMs_) - openedMs_) * samplesPerSecond_ / 1000;
}

uint64_t ClockedWaveOut::played() {
  const uint64_t elapsed = virtual_ ? clockSamples_ : samplesAt(MediaClock::instance().now());
  return std::min(elapsed, handed_);
}

bool ClockedWaveOut::done(const WaveBuffer& buffer) {
  return reset_ || buffer.end <= played();
}

// The feeder waits for a buffer the clock has not finished, or will feed no more.
bool ClockedWaveOut::settled() {
  return reset_ || (awaited_ && !done(*awaited_));
}

bool ClockedWaveOut::write(WaveBuffer& buffer) {
  const std::lock_guard guard(lock_);
  if (reset_) return false;
  if (recording_) recording_->append(buffer.samples);
  handed_ += buffer.samples.size();
  buffer.end = handed_;
  return true;
}

bool ClockedWaveOut::waitDone(const WaveBuffer& buffer) {
  std::unique_lock lock(lock_);
  if (virtual_) {
    awaited_ = &buffer;
    changed_.notify_all();
    changed_.wait(lock, [&] { return done(buffer); });
    awaited_ = nullptr;
    return true;
  }
  for (int poll = 0; poll < 100 && !done(buffer); ++poll) {
    changed_.wait_for(lock, std::chrono::milliseconds(50), [this] { return reset_; });
  }
  return done(buffer);
}

uint64_t ClockedWaveOut::position() {
  const std::lock_guard guard(lock_);
  return played();
}

void ClockedWaveOut::reset() {
  const std::lock_guard guard(lock_);
  reset_ = true;
  changed_.notify_all();
}

void ClockedWaveOut::settle() {
  if (!virtual_) return;
  std::unique_lock lock(lock_);
  changed_.wait(lock, [this] { return settled(); });
}

// The clock moves in steps that end where the awaited buffer ends, so the
// feeder hands over the next buffer before the clock passes the last one it
// gave: the device never runs dry however far a single wait jumps.
void ClockedWaveOut::clockMoved(uint64_t nowMs) {
  const uint64_t target = samplesAt(nowMs);
  std::unique_lock lock(lock_);
  changed_.wait(lock, [this] { return settled(); });
  while (!reset_ && awaited_ && awaited_->end <= target) {
    clockSamples_ = awaited_->end;
    changed_.notify_all();
    changed_.wait(lock, [this] { return settled(); });
  }
  clockSamples_ = std::max(clockSamples_, target);
}

}  // namespace orv::plat
