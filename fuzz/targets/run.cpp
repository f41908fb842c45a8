// Compile and run on the core functions, with a memory cap: any script ends, with or without an error.
// The virtual machine has no instruction budget, so texts that could loop without end (loops, and
// Eval or FromFile, which can run loops built from strings) are left out; recursion ends at the
// value stack's limit.
#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string>

#include "fuzz/scratch.h"
#include "lib/core_functions.h"
#include "runtime/interpreter.h"
#include "runtime/script_runner.h"

namespace {

// The bytes held through operator new, and the most a run may add to what was held at its start:
// beyond it allocation fails as it would on a full machine, and the script ends with errOutOfMemory.
size_t heldBytes = 0;
size_t capBytes = SIZE_MAX;
constexpr size_t kRunMemory = size_t{64} << 20;

bool mayLoop(const std::u16string& text) {
  std::string folded;
  for (char16_t unit : text) folded += unit < 128 ? static_cast<char>(std::tolower(unit)) : '?';
  for (const char* word : {"while", "for", "eval", "fromfile", "include"})
    if (folded.find(word) != std::string::npos) return true;
  return !text.empty() && text[0] == u'\x04D2';  // a token file, whose tokens the text does not show
}

}  // namespace

void* operator new(size_t size) {
  if (size > capBytes - heldBytes) throw std::bad_alloc();
  void* block = std::malloc(size);
  if (!block) throw std::bad_alloc();
  heldBytes += malloc_usable_size(block);
  return block;
}
void operator delete(void* block) noexcept {
  if (block) heldBytes -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = orv::fuzz::scriptInput(orv::fuzz::bytesOf(data, size)).text;
  if (mayLoop(text)) return 0;
  orv::rt::Interpreter interpreter(&orv::lib::registerCoreFunctions);
  capBytes = heldBytes + kRunMemory;
  orv::rt::CompileAndRun(interpreter, text);
  capBytes = SIZE_MAX;
  return 0;
}
