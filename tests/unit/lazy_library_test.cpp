// Binding a lazily loaded library: every slot at once, and a clear end when a library or function is missing.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/lazy/lazy_library.h"

namespace {

// Binds functions of the real zlib through orvBindLazyLibrary and checks the slots it fills, then
// lets two bindings fail in a child process. The slots of the first test start at the address of
// this text, so a slot that still equals it was not written.
constexpr char kUnbound[] = "unbound";

TEST(LazyLibrary, BindsEverySlotOnTheFirstCallAndOnlyOnce) {
  void* slots[] = {const_cast<char*>(kUnbound), const_cast<char*>(kUnbound)};
  LazyLibrary library{"libz.so.1", "zlibVersion\0crc32\0", slots, 2, nullptr};
  using Version = const char* (*)();
  const auto version = reinterpret_cast<Version>(orvBindLazyLibrary(&library, &slots[0]));
  EXPECT_EQ(std::strncmp(version(), "1.", 2), 0);
  EXPECT_NE(slots[1], kUnbound);
  EXPECT_NE(library.handle, nullptr);
  void* const crc32 = slots[1];
  EXPECT_EQ(orvBindLazyLibrary(&library, &slots[1]), crc32);
}

TEST(LazyLibraryDeathTest, AMissingLibraryOrFunctionEndsTheRunWithItsName) {
  void* slots[] = {nullptr, nullptr};
  LazyLibrary missing{"liborvane-missing.so.7", "f\0", slots, 1, nullptr};
  EXPECT_EXIT(orvBindLazyLibrary(&missing, &slots[0]), testing::ExitedWithCode(127),
              "^orvane: cannot load liborvane-missing.so.7: .*liborvane-missing.so.7");
  LazyLibrary old{"libz.so.1", "crc32\0orvane_missing_function\0", slots, 2, nullptr};
  // The call asks for slot 0, whose crc32 exists, yet it still ends the run, because one call
  // resolves both names.
  EXPECT_EXIT(orvBindLazyLibrary(&old, &slots[0]), testing::ExitedWithCode(127),
              "^orvane: cannot find a function in libz.so.1: .*orvane_missing_function");
}

}  // namespace
