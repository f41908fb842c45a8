// Fault injection for every C++ allocation of the test program: the global operator new is replaced,
// so that the standard containers of view, window-system and platform code fail as memory running
// out does, not only the runtime's own objects.
#pragma once

#include <cstdint>

namespace orv::test {

// Arms the countdown: the `count`-th operator new from now throws std::bad_alloc (the nothrow forms
// give null), once; 0 only counts. Counting starts again from zero.
void FailNew(int64_t count);
// Calls of operator new counted since the countdown was last armed.
int64_t NewsCounted();

}  // namespace orv::test
