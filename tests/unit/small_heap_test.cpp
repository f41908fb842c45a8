// The small-object heap: blocks of every size hold their bytes apart, and freed ones serve again.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/small_heap.h"

namespace orv::rt {
namespace {

// Gives each live block a random size and fill byte, frees about half at random, allocates again
// and looks for changed bytes. Blocks that overlapped, or heap bookkeeping written into memory
// still in use, would most likely show up as a wrong fill byte.
struct Block {
  unsigned char* bytes;
  size_t size;
  unsigned char fill;
};

bool intact(const Block& block) {
  for (size_t i = 0; i < block.size; ++i) {
    if (block.bytes[i] != block.fill) return false;
  }
  return true;
}

TEST(SmallHeap, BlocksOfEverySizeKeepTheirBytesThroughFreesAndReuse) {
  // The fixed seed makes a failing run repeat exactly.
  std::mt19937 random(7);
  std::vector<Block> live;
  auto allocate = [&] {
    const size_t size = random() % 300 + 1;  // small sizes and some beyond the largest class
    Block block{static_cast<unsigned char*>(AllocateSmall(size)), size, static_cast<unsigned char>(random())};
    ASSERT_EQ(reinterpret_cast<uintptr_t>(block.bytes) % alignof(std::max_align_t), 0u);
    std::memset(block.bytes, block.fill, size);
    live.push_back(block);
  };
  for (int i = 0; i < 20000; ++i) allocate();
  for (int round = 0; round < 3; ++round) {
    // The index moves on only past a kept block: after a free, the last block has been moved into
    // slot i and still needs its turn.
    for (size_t i = 0; i < live.size();) {
      if (random() % 2) {
        ASSERT_TRUE(intact(live[i])) << "block " << i << " of " << live[i].size << " bytes";
        FreeSmall(live[i].bytes, live[i].size);
        live[i] = live.back();
        live.pop_back();
      } else {
        ++i;
      }
    }
    for (int i = 0; i < 10000; ++i) allocate();
  }
  for (const Block& block : live) {
    ASSERT_TRUE(intact(block));
    FreeSmall(block.bytes, block.size);
  }
}

}  // namespace
}  // namespace orv::rt
