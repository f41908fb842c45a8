// The sequencer's arithmetic: steps and their lengths, voices, volumes, clipping and the step wrap.
#include "lib/audio/sequencer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace orv::lib::audio {
namespace {

std::shared_ptr<TrackState> track(std::vector<uint8_t> pattern, Sound sound) {
  auto state = std::make_shared<TrackState>();
  state->pattern = std::move(pattern);
  state->sound = std::make_shared<const Sound>(std::move(sound));
  return state;
}

std::vector<int16_t> render(Sequencer& sequencer, size_t count) {
  std::vector<int16_t> out(count);
  sequencer.render(out);
  return out;
}

// The indexes of the non-zero samples.
std::vector<size_t> onsets(const std::vector<int16_t>& samples) {
  std::vector<size_t> at;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) at.push_back(i);
  }
  return at;
}

TEST(Sequencer, StepLengthsFollowTheTempo) {
  struct Case {
    int32_t bpm, samplesPerStep;
  };
  for (const Case c : {Case{120, 22050}, {100, 26460}, {7, 378000}, {2646000, 1}, {1000000000, 1}}) {
    Sequencer sequencer;
    sequencer.setBpm(c.bpm);
    EXPECT_EQ(sequencer.samplesPerStep(), c.samplesPerStep) << c.bpm;
  }
  Sequencer sequencer;
  sequencer.setBpm(0);
  sequencer.setBpm(-60);
  EXPECT_EQ(sequencer.samplesPerStep(), 22050);
}

TEST(Sequencer, OnStepsStartTheSoundAcrossFills) {
  Sequencer sequencer;
  sequencer.setBpm(100);
  sequencer.addTrack(track({1, 0, 1}, {10000}));
  // Fills of 5000 samples, as the playing thread asks for them.
  std::vector<int16_t> all;
  for (int fill = 0; fill < 20; ++fill) {
    const std::vector<int16_t> part = render(sequencer, 5000);
    all.insert(all.end(), part.begin(), part.end());
  }
  EXPECT_EQ(onsets(all), (std::vector<size_t>{0, 2 * 26460, 3 * 26460}));
  EXPECT_EQ(all[0], 8000);  // 10000 × 100 × 80 ÷ 10000
}

TEST(Sequencer, VoicesOverlapAndScaleWithBothVolumes) {
  Sequencer sequencer;
  sequencer.setBpm(2646000);  // a step of one sample
  auto state = track({1}, {10000, 10000, 10000});
  sequencer.addTrack(state);
  EXPECT_EQ(render(sequencer, 4), (std::vector<int16_t>{8000, 16000, 24000, 24000}));
  // Three voices of 10000 at 100 % and 80 % clip at the top of the range; negative values at the bottom.
  state->volume = 150;
  EXPECT_EQ(render(sequencer, 1)[0], 32767);
  state->volume = -150;
  EXPECT_EQ(render(sequencer, 1)[0], -32768);
  // Division truncates toward zero: ±7 × 100 × 33 ÷ 10000 = ±2.31.
  Sequencer single;
  single.setVolume(33);
  single.addTrack(track({1}, {7, -7}));
  EXPECT_EQ(render(single, 2), (std::vector<int16_t>{2, -2}));
}

TEST(Sequencer, VolumeProductsWrapIn32Bits) {
  Sequencer sequencer;
  sequencer.setVolume(1000000);
  sequencer.addTrack(track({1}, {32767}));
  // 32767 × 100 × 1000000 wraps modulo 2^32 to −360046848, which divides to −36004 and clips.
  EXPECT_EQ(render(sequencer, 1)[0], -32768);
  Sequencer small;
  small.setVolume(100000);
  small.addTrack(track({1}, {3}));
  EXPECT_EQ(render(small, 1)[0], 3000);  // no wrap yet: 3 × 100 × 100000 ÷ 10000
}

TEST(Sequencer, StepCounterWrapsAt4620) {
  Sequencer sequencer;
  sequencer.setBpm(2646000);
  // Only step 4619 of a 4620-step pattern is on; the step after it is 0 again.
  std::vector<uint8_t> pattern(4620, 0);
  pattern[4619] = 1;
  sequencer.addTrack(track(pattern, {10000}));
  const std::vector<int16_t> first = render(sequencer, 4621);
  EXPECT_EQ(onsets(first), std::vector<size_t>{4619});
  EXPECT_EQ(sequencer.step(), 1);
  // A pattern of 8 steps restarts at the wrap: step 4620 plays pattern[0], not pattern[4620 % 8].
  Sequencer eight;
  eight.setBpm(2646000);
  eight.addTrack(track({1, 0, 0, 0, 0, 0, 0, 0}, {10000}));
  const std::vector<int16_t> samples = render(eight, 4621);
  EXPECT_EQ(onsets(std::vector<int16_t>(samples.begin() + 4608, samples.end())),
            (std::vector<size_t>{0, 8, 12}));  // 4608, 4616, then 4620
}

TEST(Sequencer, RestartBeginsAtStepZeroWhileVoicesSound) {
  Sequencer sequencer;
  sequencer.addTrack(track({0, 1}, Sound(30000, 100)));
  render(sequencer, 22050 + 10);  // step 1 started the sound 10 samples ago
  sequencer.restart();
  // Step 0 is off, so only the old voice sounds, carrying on where it was.
  const std::vector<int16_t> after = render(sequencer, 22050);
  EXPECT_EQ(after[0], 80);
  EXPECT_EQ(onsets(after).size(), 22050u);
  // Step 1 comes a full step after the restart and overlaps the old voice.
  EXPECT_EQ(render(sequencer, 1)[0], 160);
}

TEST(Sequencer, SilentTracksEmptyPatternsAndTheTrackLimit) {
  Sequencer sequencer;
  auto silent = std::make_shared<TrackState>();
  silent->pattern = {1};
  sequencer.addTrack(silent);
  sequencer.addTrack(track({}, {5000}));
  EXPECT_EQ(onsets(render(sequencer, 100)), std::vector<size_t>{});
  Sequencer full;
  for (size_t i = 0; i < Sequencer::kTrackLimit; ++i) full.addTrack(track({0}, {1}));
  full.addTrack(track({1}, {1}));  // the 257th
  EXPECT_EQ(render(full, 1)[0], 0);
}

// The playing thread renders while the script thread swaps the track's sound
// and pattern: voices keep the samples they started with alive (the
// sanitizer build sees any read of freed samples).
TEST(Sequencer, SoundsSwappedWhileRenderingStayAlive) {
  Sequencer sequencer;
  sequencer.setBpm(2646000);
  auto state = track({1, 0, 1}, {1});
  sequencer.addTrack(state);
  std::atomic<bool> done = false;
  std::atomic<int> renders = 0;
  std::thread player([&] {
    std::vector<int16_t> out(5000);
    while (!done) {
      sequencer.render(out);
      ++renders;
    }
  });
  for (int i = 0; renders < 50; ++i) {
    auto sound = std::make_shared<const Sound>(Sound(1 + i % 300, i % 5000));
    const std::lock_guard guard(state->lock);
    state->sound = std::move(sound);
    state->pattern[1] = i % 2;
  }
  done = true;
  player.join();
  // Once the old voices have ended, only the newest sound plays.
  state->pattern = {0};
  render(sequencer, 400);
  state->pattern = {1};
  state->sound = std::make_shared<const Sound>(Sound{10000});
  EXPECT_EQ(render(sequencer, 2), (std::vector<int16_t>{8000, 8000}));
}

}  // namespace
}  // namespace orv::lib::audio
