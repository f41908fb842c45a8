// `orvane --repl`: the interactive prompt on one interpreter.
#pragma once

namespace orv::host {

// Reads entries until the end of input and runs each on the same interpreter,
// with every library registered; returns the exit status (0).
int runPrompt();

}  // namespace orv::host
