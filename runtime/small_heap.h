// Memory for the collector's objects. Small blocks come from size classes 16
// bytes apart, each a free list carved out of 64 KB chunks that are kept for
// reuse, so making and freeing an object is a few instructions and no header;
// larger blocks come from the system allocator. Under the address sanitizer
// every block comes from the system allocator, so a use after free is caught.
#pragma once

#include <cstddef>

namespace orv::rt {

void* AllocateSmall(size_t bytes);
// `bytes` is the size that the block was allocated with.
void FreeSmall(void* block, size_t bytes);

}  // namespace orv::rt
