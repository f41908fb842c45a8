// Fault injection for tests: the k-th allocation of a string, table, function or
// native object, or growth of a table, from now on fails as memory running out
// does, so that a test can check that every such failure ends the script with
// errOutOfMemory, crashes nothing and leaks nothing.
#pragma once

#include <cstdint>

namespace orv::rt {

// Arms the hook: the `count`-th allocation from now throws std::bad_alloc,
// once; 0 only counts. Counting starts again from zero.
void FailAllocation(int64_t count);
// Allocations counted since the hook was last armed.
int64_t AllocationsCounted();
// Called before each allocation of a string, table, function or native object, and
// before a table's entries grow.
void CheckAllocation();

}  // namespace orv::rt
