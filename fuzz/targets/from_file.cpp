// FromFile: any file gives a value (or null) without stopping the script.
#include <cstdlib>

#include "fuzz/scratch.h"
#include "lib/core_functions.h"
#include "lib/system/system_library.h"
#include "runtime/interpreter.h"
#include "runtime/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::writeScratchFile("value.txt", orv::fuzz::bytesOf(data, size));
  orv::rt::Interpreter interpreter(&orv::lib::registerCoreFunctions);
  orv::lib::system::registerSystemLibrary(interpreter);
  orv::rt::CompileAndRun(interpreter, u"var v = FromFile(\"/value.txt\")\n");
  if (!interpreter.errorRecord.ok()) std::abort();  // the script, and so the read, went through
  return 0;
}
