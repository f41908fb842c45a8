// The handheld's command-line quoting rules, applied to a UTF-8 command line.
#include "platform/process/command_line.h"

namespace orv::plat {
namespace {

// Cuts a command line into arguments in one left-to-right pass: the outer loop skips blanks and
// starts an argument, and the inner one consumes characters up to a blank outside quotes or the
// end, so `a"b c"d` gives `ab cd`.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (true) {
    while (i < commandLine.size() && isBlank(commandLine[i])) ++i;
    // Tested before an argument starts, so trailing blanks add no empty one.
    if (i == commandLine.size()) return arguments;
    std::string argument;
    bool quoted = false;
    while (i < commandLine.size() && (quoted || !isBlank(commandLine[i]))) {
      const char c = commandLine[i];
      if (c == '\\') {
        size_t backslashes = 0;
        while (i < commandLine.size() && commandLine[i] == '\\') ++backslashes, ++i;
        if (i < commandLine.size() && commandLine[i] == '"') {
          // Three backslashes and a quote: 3 / 2 gives one backslash, and the odd one makes the
          // quote literal.
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2 == 0) continue;  // the quote groups: handled on the next round
          argument.push_back('"');
          ++i;
        } else {
          argument.append(backslashes, '\\');
        }
      } else if (c == '"') {
        quoted = !quoted;
        ++i;
      } else {
        argument.push_back(c);
        ++i;
      }
    }
    arguments.push_back(std::move(argument));
  }
}

}  // namespace orv::plat
