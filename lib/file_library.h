// The file classes File and FileStream, and FromFile/ToFile.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib {

// AddIcoToExe, then the File and FileStream classes.
void registerFileLibrary(rt::Interpreter& interpreter);

// Registered by the system library.
int FromFile(rt::Interpreter& interpreter);
int ToFile(rt::Interpreter& interpreter);

}  // namespace orv::lib
