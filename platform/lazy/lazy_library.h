// A lazily bound library as its generated stubs lay it out (lazy.cmake), and its binding.
#pragma once

#include <cstdint>

struct LazyLibrary {
  const char* soname;
  const char* names;  // the functions' names, each ended by a zero byte, in the order of the slots
  void** slots;
  uint64_t count;
  void* handle;  // set once every slot holds its function
};

// Loads the library once and points every one of its slots at its function; returns the function
// that `slot` belongs to. A library or function that is missing ends the program with status 127
// and a message on standard error.
extern "C" __attribute__((visibility("hidden"))) void* orvBindLazyLibrary(LazyLibrary* library, void** slot);
