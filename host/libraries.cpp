// The one list of libraries every script interpreter gets, in their fixed order.
#include "host/libraries.h"

#include "lib/audio/audio_library.h"
#include "lib/core_functions.h"
#include "lib/file_library.h"
#include "lib/runtime_control.h"
#include "lib/system/system_library.h"
#include "views/bitmap_classes.h"
#include "views/view_classes.h"

namespace orv::host {
namespace {

using Registrar = void (*)(rt::Interpreter&);

// Registration is plain stores into the globals, so a later library that uses
// a name already taken replaces the earlier value: the order is part of the
// contract. The full order: the system library, the view classes, runtime
// control, the file and audio classes, the bitmap classes.
constexpr Registrar kLibraries[] = {
    lib::system::registerSystemLibrary,
    views::registerViewClasses,
    [](rt::Interpreter& interpreter) { lib::registerRuntimeControl(interpreter, &newInterpreter); },
    lib::registerFileLibrary,
    lib::audio::registerAudioLibrary,
    views::registerBitmapClasses,
};

}  // namespace

void RegisterLibraries(rt::Interpreter& interpreter) {
  for (Registrar registrar : kLibraries) registrar(interpreter);
}

std::unique_ptr<rt::Interpreter> newInterpreter() {
  auto interpreter = std::make_unique<rt::Interpreter>(&lib::registerCoreFunctions);
  RegisterLibraries(*interpreter);
  return interpreter;
}

}  // namespace orv::host
