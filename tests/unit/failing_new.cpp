// The replaced global operator new and delete: malloc and free behind the countdown. The sanitizers
// still see every block, through malloc.
#include "tests/unit/failing_new.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace orv::test {
namespace {

// Counts the program's calls of operator new and can make a chosen one fail. The replaced forms
// all end in allocate; the throwing ones pass through allocateOrThrow, which turns null into
// std::bad_alloc. FailNew sets both counters and NewsCounted reads the first. They are plain
// integers without synchronization, so a countdown is exact only while one thread allocates.
int64_t counted = 0;
int64_t failAt = 0;

// One allocation of `size` bytes aligned to `alignment`, or null when it fails or the countdown ends.
void* allocate(std::size_t size, std::size_t alignment) {
  // The count rises before the comparison, so a failAt of 0 is not met. Equality makes the failure
  // happen once: with failAt 3, the third call gives null and the fourth succeeds. The failed call
  // is counted too.
  if (++counted == failAt) return nullptr;
  // malloc may give null for zero bytes, which would look like a failure here.
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc is given a multiple of the alignment: 40 bytes aligned to 32 become (40 + 31) /
  // 32 * 32 = 64.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  void* block = allocate(size, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

void FailNew(int64_t count) {
  counted = 0;
  failAt = count;
}

int64_t NewsCounted() {
  return counted;
}

}  // namespace orv::test

using orv::test::allocate;
using orv::test::allocateOrThrow;

void* operator new(std::size_t size) {
  return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
  return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms call allocate directly, since an exception leaving a noexcept function would
// end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}

// Blocks from malloc and from aligned_alloc are both released by free, so the delete forms can
// ignore size and alignment.
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
