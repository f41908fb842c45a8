// The desktop's sound output through SDL's dummy audio driver, which plays to
// nothing in real time: buffers, reset, and decoding a sound file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/sdl_wave_out.h"
#include "platform/audio/sound_player.h"

namespace orv::plat {
namespace {

class SdlAudio : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudio, ResetFinishesEveryBufferAtOnce) {
  std::unique_ptr<SdlWaveOut> device = SdlWaveOut::open({});
  ASSERT_TRUE(device);
  WaveBuffer first{.samples = std::vector<int16_t>(44100)};
  WaveBuffer second{.samples = std::vector<int16_t>(44100)};
  ASSERT_TRUE(device->write(first));
  ASSERT_TRUE(device->write(second));
  EXPECT_EQ(second.end, 88200u);
  device->reset();
  // Two seconds of sound were queued; after the reset neither is waited for.
  EXPECT_TRUE(device->waitDone(first));
  EXPECT_TRUE(device->waitDone(second));
  EXPECT_LT(device->position(), 88200u);  // dropped samples were not played
  EXPECT_FALSE(device->write(first));
}

TEST_F(SdlAudio, PlaysWaveFilesAndRefusesOtherBytes) {
  // A 16-bit mono 22050 Hz file of four samples.
  const std::vector<uint8_t> file = {'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
                                     'm', 't', ' ',  16,   0,  0, 0, 1, 0,   1,   0,   0x22, 0x56,
                                     0,   0,   0x44, 0xAC, 0,  0, 2, 0, 16,  0,   'd', 'a',  't',
                                     'a', 8,   0,    0,    0,  1, 0, 2, 0,   3,   0,   4,    0};
  EXPECT_TRUE(playSound(file));
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  EXPECT_FALSE(playSound(text));
  EXPECT_FALSE(playSound({}));
  beep();
  stopSound();
}

}  // namespace
}  // namespace orv::plat
