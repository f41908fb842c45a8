// The output engine on the clocked device in virtual time: the ring is full when the engine
// has started, the clock hands out time buffer by buffer, and a stop waits for nothing.
#include <gtest/gtest.h>

#include <atomic>

#include "lib/audio/output_engine.h"
#include "platform/audio/clocked_wave_out.h"
#include "platform/audio/media_clock.h"

namespace orv::lib::audio {
namespace {

TEST(VirtualTimeAudio, ThePlayingThreadKeepsInStepWithTheClock) {
  plat::MediaClock& clock = plat::MediaClock::instance();
  clock.useVirtualTime(1000);
  std::atomic<int> fills = 0;
  auto device = std::make_unique<plat::ClockedWaveOut>(plat::WaveFormat{}, nullptr);
  plat::WaveOut* output = device.get();
  {
    OutputEngine engine(std::move(device), [&fills](std::span<int16_t> out) {
      EXPECT_EQ(out.size(), OutputEngine::kBufferSamples);
      ++fills;
    });
    EXPECT_EQ(fills, 4);
    EXPECT_EQ(output->position(), 0u);
    clock.advanceTo(1113);  // 4983 samples: the first buffer is not done yet
    EXPECT_EQ(fills, 4);
    EXPECT_EQ(output->position(), 4983u);
    clock.advanceTo(1114);
    EXPECT_EQ(fills, 5);
    // One jump of ten seconds is played buffer by buffer, so the device never runs dry.
    clock.advanceTo(11000);
    EXPECT_EQ(engine.position(), 441000u);
    EXPECT_EQ(fills, 4 + 441000 / 5000);
  }
  // The engine is gone, and the clock no longer waits for its thread.
  clock.advanceTo(20000);
}

}  // namespace
}  // namespace orv::lib::audio
