// Benchmark of the mixer's fill: one buffer of 5000 samples (about 113 ms of
// sound) rendered with 16 voices sounding.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "lib/audio/sequencer.h"

namespace orv::lib::audio {
namespace {

constexpr size_t kFillSamples = 5000;
constexpr int kVoices = 16;
constexpr double kFillSeconds = kFillSamples / 44100.0;

// 16 tracks on at step 0 only, with sounds longer than the run's 2000 fills
// (226 s), so every fill mixes exactly 16 voices and crosses a step now and then.
void BM_Fill16Voices(benchmark::State& state) {
  Sequencer sequencer;
  std::vector<int32_t> samples(44100 * 240);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int32_t>(i % 2000) - 1000;
  const auto sound = std::make_shared<const Sound>(std::move(samples));
  for (int i = 0; i < kVoices; ++i) {
    auto track = std::make_shared<TrackState>();
    track->pattern.assign(Sequencer::kStepWrap, 0);
    track->pattern[0] = 1;
    track->sound = sound;
    sequencer.addTrack(track);
  }
  std::vector<int16_t> out(kFillSamples);
  sequencer.render(out);  // starts the 16 voices
  for (auto _ : state) {
    sequencer.render(out);
    benchmark::DoNotOptimize(out.data());
  }
  // Seconds of sound rendered per second of work: the fill's share of its
  // own playing time is the inverse.
  state.counters["times_real_time"] =
      benchmark::Counter(kFillSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Fill16Voices)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace orv::lib::audio

BENCHMARK_MAIN();
