// The time that sound devices play and record in: real time, or in headless
// runs the display's virtual clock, which moves only when the script waits.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace orv::plat {

class MediaClock {
 public:
  // A device that plays or records in virtual time. Told of every move of the
  // clock, it returns only once it has caught up with the new time (its
  // feeding thread has handed over everything due by then), so that script
  // code never runs ahead of the sound.
  class Follower {
   public:
    virtual void clockMoved(uint64_t nowMs) = 0;

   protected:
    ~Follower() = default;
  };

  static MediaClock& instance();

  // From now on time is virtual, starting at `nowMs`; the headless display
  // switches it on and moves it.
  void useVirtualTime(uint64_t nowMs);
  bool isVirtual() const;
  // Milliseconds: the virtual clock, or a steady real-time clock.
  uint64_t now() const;
  // Moves the virtual clock forward and lets every follower catch up.
  void advanceTo(uint64_t nowMs);

  void follow(Follower* follower);
  void unfollow(Follower* follower);

 private:
  mutable std::mutex lock_;
  bool virtual_ = false;
  uint64_t virtualNow_ = 0;
  std::vector<Follower*> followers_;
};

}  // namespace orv::plat
