// The step sequencer: tracks with on/off patterns, the step clock and the
// rendering of all sounding voices into 16-bit mono samples.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "lib/audio/wave_reader.h"

namespace orv::lib::audio {

// What the playing thread reads of a track. Shared between the script's Track
// and every mixer it was added to, so it outlives whichever goes first.
struct TrackState {
  std::mutex lock;  // guards pattern and sound while a step reads them
  std::vector<uint8_t> pattern;
  std::shared_ptr<const Sound> sound;  // null: the track is silent
  std::atomic<int32_t> volume{100};    // read by sounding voices without a lock
};

// The mixer's state on both threads: the script thread changes tempo, volumes
// and tracks, the playing thread renders.
class Sequencer {
 public:
  static constexpr int32_t kSampleRate = 44100;
  static constexpr int32_t kStepWrap = 4620;  // the step counter runs 0 … 4619
  static constexpr size_t kTrackLimit = 256;

  // Appends a track; false when the list is full and takes no more.
  bool addTrack(std::shared_ptr<TrackState> track);
  // Tempo in beats per minute; 0 or less leaves the tempo as it is.
  void setBpm(int32_t bpm);
  void setVolume(int32_t volume) { volume_ = volume; }
  // The pattern starts again at step 0 with the next sample rendered.
  void restart();
  int32_t samplesPerStep();

  // Fills `out` with the next samples. Runs on the playing thread; allocates
  // only when a fill is longer than any before.
  void render(std::span<int16_t> out);

  // The step the next step advance plays (for tests).
  int32_t step();

 private:
  struct Voice {
    std::shared_ptr<const Sound> sound;  // keeps the samples while the voice sounds
    size_t position = 0;
    const std::atomic<int32_t>* volume;  // its track's, so changes reach voices already sounding
  };

  void advanceStep();
  void mixVoices(size_t offset, size_t count);

  std::mutex lock_;  // guards tracks_, step_, samplesPerStep_ and samplesLeftInStep_
  int32_t step_ = 0;
  int32_t bpm_ = 120;
  int32_t samplesPerStep_ = kSampleRate * 60 / 120;
  int32_t samplesLeftInStep_ = 0;
  std::vector<std::shared_ptr<TrackState>> tracks_;
  std::atomic<int32_t> volume_{80};
  // Only the playing thread touches these.
  std::vector<Voice> voices_;
  std::vector<int32_t> mix_;
};

}  // namespace orv::lib::audio
