// Compile and run on the core functions, with a step budget and a memory cap: any script ends, with or
// without an error. The budget ends loops and recursion (each backward jump and script call takes a
// step; Eval's code spends the same budget); the memory cap ends what grows; include files and token
// files are as bounded as the input they come from.
#include <malloc.h>

#include <cstdint>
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
constexpr std::int64_t kSteps = 100000;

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
  const orv::fuzz::ScriptInput input = orv::fuzz::scriptInput(orv::fuzz::bytesOf(data, size));
  orv::rt::Interpreter interpreter(&orv::lib::registerCoreFunctions);
  interpreter.localeStore.scriptPath = input.devicePath;
  interpreter.stepBudget = kSteps;
  capBytes = heldBytes + kRunMemory;
  orv::rt::CompileAndRun(interpreter, input.text);
  capBytes = SIZE_MAX;
  return 0;
}
