// Functions through which scripts control the runtime: nested runs, token
// files, the collector, the application name and the message locale.
#pragma once

#include <memory>

namespace orv::rt {
class Interpreter;
}

namespace orv::lib {

// Makes a fresh interpreter with every library registered.
using InterpreterFactory = std::unique_ptr<rt::Interpreter> (*)();

void registerRuntimeControl(rt::Interpreter& interpreter, InterpreterFactory factory);

}  // namespace orv::lib
