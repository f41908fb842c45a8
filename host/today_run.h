// Running a script on the emulated Today screen (--today).
#pragma once

#include <string>

#include "runtime/interpreter.h"

namespace orv::host {

// Opens the Today screen, tells the script about it (gTodayParentWnd holds its
// window, gTodayHInst the program's instance), runs the script, and then the
// Today screen's loop until its window is closed; an error in an item's
// handler closes it too and stays pending.
void runOnTodayScreen(rt::Interpreter& interpreter, const std::u16string& text);

}  // namespace orv::host
