// The start procedure: from the command line to the script's exit status.
#pragma once

namespace orv::host {

// Exit status 0 after a clean run (or Die), 1 after a script error or when memory runs out, 2 for a
// usage error or a script that cannot be read.
int start(int argc, char** argv);

}  // namespace orv::host
