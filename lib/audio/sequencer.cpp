// The step sequencer's arithmetic: step advance, mixing with the volumes, clipping.
#include "lib/audio/sequencer.h"

#include <algorithm>

namespace orv::lib::audio {

bool Sequencer::addTrack(std::shared_ptr<TrackState> track) {
  const std::lock_guard guard(lock_);
  if (tracks_.size() == kTrackLimit) return false;
  tracks_.push_back(std::move(track));
  return true;
}

// A tempo so fast that a step would last no sample gets steps of one sample,
// so that rendering always moves on.
void Sequencer::setBpm(int32_t bpm) {
  if (bpm <= 0) return;
  const std::lock_guard guard(lock_);
  bpm_ = bpm;
  samplesPerStep_ = std::max(kSampleRate * 60 / bpm, 1);
}

void Sequencer::restart() {
  const std::lock_guard guard(lock_);
  step_ = 0;
  samplesLeftInStep_ = 0;
}

int32_t Sequencer::samplesPerStep() {
  const std::lock_guard guard(lock_);
  return samplesPerStep_;
}

int32_t Sequencer::step() {
  const std::lock_guard guard(lock_);
  return step_;
}

// Under lock_: every track whose pattern is on at this step starts its sound
// from the beginning; a silent track starts nothing.
void Sequencer::advanceStep() {
  for (const std::shared_ptr<TrackState>& track : tracks_) {
    const std::lock_guard guard(track->lock);
    const std::vector<uint8_t>& pattern = track->pattern;
    if (pattern.empty() || !pattern[step_ % pattern.size()] || !track->sound) continue;
    voices_.push_back({track->sound, 0, &track->volume});
  }
  step_ = (step_ + 1) % kStepWrap;
}

// Adds up to `count` samples of every voice at mix_[offset …], newest voice
// first, each scaled by (sample × track volume × master volume) ÷ 10000 in
// 32-bit arithmetic (wrapping as the hardware does, truncating toward zero);
// voices that reach their end are dropped.
void Sequencer::mixVoices(size_t offset, size_t count) {
  const uint32_t master = static_cast<uint32_t>(volume_.load(std::memory_order_relaxed));
  for (size_t v = voices_.size(); v-- > 0;) {
    Voice& voice = voices_[v];
    const Sound& sound = *voice.sound;
    const size_t take = std::min(count, sound.size() - voice.position);
    const uint32_t scale = static_cast<uint32_t>(voice.volume->load(std::memory_order_relaxed)) * master;
    const int32_t* samples = sound.data() + voice.position;
    int32_t* mix = mix_.data() + offset;
    for (size_t i = 0; i < take; ++i) {
      const int32_t scaled = static_cast<int32_t>(static_cast<uint32_t>(samples[i]) * scale) / 10000;
      mix[i] = static_cast<int32_t>(static_cast<uint32_t>(mix[i]) + static_cast<uint32_t>(scaled));
    }
    voice.position += take;
    if (voice.position >= sound.size()) voices_.erase(voices_.begin() + static_cast<ptrdiff_t>(v));
  }
}

void Sequencer::render(std::span<int16_t> out) {
  const size_t total = out.size();
  if (mix_.size() < total) mix_.resize(total);
  std::fill_n(mix_.begin(), total, 0);
  size_t done = 0;
  while (done < total) {
    size_t chunk;
    {
      const std::lock_guard guard(lock_);
      if (samplesLeftInStep_ == 0) {
        advanceStep();
        samplesLeftInStep_ = samplesPerStep_;
      }
      chunk = std::min<size_t>(samplesLeftInStep_, total - done);
      samplesLeftInStep_ -= static_cast<int32_t>(chunk);
    }
    mixVoices(done, chunk);
    done += chunk;
  }
  for (size_t i = 0; i < total; ++i) out[i] = static_cast<int16_t>(std::clamp(mix_[i], -32768, 32767));
}

}  // namespace orv::lib::audio
