// The media clock: real or virtual milliseconds, and the devices that follow virtual time.
#include "platform/audio/media_clock.h"

#include <algorithm>
#include <chrono>

namespace orv::plat {

MediaClock& MediaClock::instance() {
  static MediaClock clock;
  return clock;
}

void MediaClock::useVirtualTime(uint64_t nowMs) {
  const std::lock_guard guard(lock_);
  virtual_ = true;
  virtualNow_ = nowMs;
}

bool MediaClock::isVirtual() const {
  const std::lock_guard guard(lock_);
  return virtual_;
}

uint64_t MediaClock::now() const {
  {
    const std::lock_guard guard(lock_);
    if (virtual_) return virtualNow_;
  }
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Followers open and close on the script thread, the one that moves the clock,
// so none comes or goes while they catch up.
void MediaClock::advanceTo(uint64_t nowMs) {
  std::vector<Follower*> followers;
  {
    const std::lock_guard guard(lock_);
    if (!virtual_ || nowMs <= virtualNow_) return;
    virtualNow_ = nowMs;
    followers = followers_;
  }
  for (Follower* follower : followers) follower->clockMoved(nowMs);
}

void MediaClock::follow(Follower* follower) {
  const std::lock_guard guard(lock_);
  followers_.push_back(follower);
}

void MediaClock::unfollow(Follower* follower) {
  const std::lock_guard guard(lock_);
  std::erase(followers_, follower);
}

}  // namespace orv::plat
