// Keeping the desktop awake.
#pragma once

namespace orv::plat {

// Tells the desktop's screen saver that the user is active, so that it neither
// blanks nor locks for its idle period; nothing happens without a session bus.
void resetIdleTimer();

}  // namespace orv::plat
