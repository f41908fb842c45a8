// Running a dialog window modally above the active window.
#pragma once

#include "platform/wm/window_system.h"

namespace orv::plat {

// Creates the dialog (no done button, the focus on it) with the active window
// as its owner, disabled meanwhile, and runs a nested loop until the
// procedure posts its quit; then destroys the dialog and gives the owner back
// its activation and the focus its window. False when no window could be made.
bool runModalDialog(WindowSystem& windows, WindowProcedure& procedure, WindowOptions options);

}  // namespace orv::plat
