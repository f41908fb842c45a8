// The collector stress switch, read once per process.
#include "runtime/gc_stress.h"

#include <cstdlib>
#include <cstring>

#include "runtime/interpreter.h"

namespace orv::rt {

// Answers whether collector stress is on and, when it is, lets StressCollect force a full
// collection. Without the build option the environment is read on the first call only, so later
// changes have no effect.
bool GcStressRequested() {
#ifdef ORV_GC_STRESS
  return true;
#else
  static const bool requested = [] {
    const char* setting = std::getenv("ORV_GC_STRESS");
    // Unset, empty and exactly "0" mean off; "00" or "no" would turn stress on.
    return setting && *setting && std::strcmp(setting, "0") != 0;
  }();
  return requested;
#endif
}

void StressCollect(Interpreter& interpreter) {
  if (interpreter.collector.stress && interpreter.gcEnabled && interpreter.collectionPauses == 0) {
    interpreter.collector.Collect();
  }
}

}  // namespace orv::rt
