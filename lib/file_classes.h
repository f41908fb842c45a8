// The parts of the file library: the File and FileStream classes.
#pragma once

#include "platform/fs/file.h"

namespace orv::rt {
class Interpreter;
}

namespace orv::lib {

void registerFileClass(rt::Interpreter& interpreter);
void registerFileStreamClass(rt::Interpreter& interpreter);

// Pushes a new FileStream instance on the file (which may be invalid) and
// returns the native result count. A file opened only for reading is read
// through a cache.
enum class OpenedFor { Reading, Writing };
int pushFileStream(rt::Interpreter& interpreter, plat::File file, OpenedFor openedFor);

}  // namespace orv::lib
