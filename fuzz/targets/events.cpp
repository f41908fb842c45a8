// The events file: any text gives steps, or the first bad line's error.
#include <cstdlib>

#include "fuzz/scratch.h"
#include "platform/display/event_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto script = orv::plat::parseEventScript(orv::fuzz::bytesOf(data, size), "case.events");
  if (!script.error.empty() && script.error.rfind("case.events:", 0) != 0) std::abort();  // errors name the line
  return 0;
}
