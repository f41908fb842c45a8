// The vibration motor's state, which the script thread switches and the screen may read.
#include "platform/device/vibration.h"

#include <atomic>

namespace orv::plat {
namespace {
std::atomic<bool> motorOn{false};
}

void startVibration() {
  motorOn = true;
}
void stopVibration() {
  motorOn = false;
}
bool vibrating() {
  return motorOn;
}

}  // namespace orv::plat
