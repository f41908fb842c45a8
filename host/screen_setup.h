// Choosing the display backend that the command line asks for and starting the window system on it.
#pragma once

#include "host/command_line.h"
#include "platform/display/event_script.h"

namespace orv::host {

enum class ScreenMode { Headless, Desktop };

// The steps of --events (none without it), read before anything runs; a bad
// file gives its message ("FILE:LINE: …", "FILE: cannot read …") as the error.
plat::EventScript loadEventScript(const CommandLine& commandLine);

// Whether startScreen will try a desktop window: no headless option, and a desktop to open it on.
bool desktopWanted(const CommandLine& commandLine);

// Starts the window system: headless with --headless, --events or
// --screenshot, or when there is no desktop to show a window on; in a desktop
// window otherwise, which opens when the script first shows something.
ScreenMode startScreen(const CommandLine& commandLine, plat::EventScript events);

}  // namespace orv::host
