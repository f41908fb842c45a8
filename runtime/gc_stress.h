// The collector stress switch: with ORV_GC_STRESS (the CMake option, or the
// environment variable set to anything but 0), the collector runs at every safe
// point after any registration and at every entry into script from native code,
// so a value that native code holds unrooted across script is freed at once.
#pragma once

namespace orv::rt {

class Interpreter;

bool GcStressRequested();
// Under stress, collects now unless the script or native code holds collection back.
void StressCollect(Interpreter& interpreter);

}  // namespace orv::rt
