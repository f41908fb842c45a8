// The file library's registration: AddIcoToExe, then the File and FileStream classes.
#include "lib/file_library.h"

#include "lib/file_classes.h"
#include "runtime/native.h"

namespace orv::lib {
namespace {

// Kept for scripts written for the handheld's build tools; it only reads its arguments.
int AddIcoToExe(rt::Interpreter& interpreter) {
  if (!rt::CheckArgs(interpreter, 2, 2)) return 0;
  (void)rt::ArgText(interpreter, 1);
  (void)rt::ArgText(interpreter, 2);
  return 0;
}

}  // namespace

void registerFileLibrary(rt::Interpreter& interpreter) {
  rt::RegisterFunction(interpreter, "AddIcoToExe", AddIcoToExe);
  registerFileClass(interpreter);
  registerFileStreamClass(interpreter);
}

}  // namespace orv::lib
