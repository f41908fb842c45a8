// The command line: arguments (the input split at NUL bytes) give options or a usage error.
#include <string>
#include <vector>

#include "fuzz/scratch.h"
#include "host/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments(1);
  for (char c : orv::fuzz::bytesOf(data, size)) {
    if (c == '\0') {
      arguments.emplace_back();
    } else {
      arguments.back() += c;
    }
  }
  orv::host::parseCommandLine(arguments);
  return 0;
}
