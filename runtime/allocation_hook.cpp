// The allocation countdown, process-wide: scripts run on one thread.
#include "runtime/allocation_hook.h"

#include <new>

namespace orv::rt {
namespace {

int64_t counted = 0;
int64_t failAt = 0;

}  // namespace

void FailAllocation(int64_t count) {
  counted = 0;
  failAt = count;
}

int64_t AllocationsCounted() {
  return counted;
}

void CheckAllocation() {
  if (++counted == failAt) throw std::bad_alloc();
}

}  // namespace orv::rt
