// The file natives of the system library that live in files of their own.
#pragma once

namespace orv::rt {
class Interpreter;
}

namespace orv::lib::system {

int LoadText(rt::Interpreter& interpreter);     // text_files.cpp
int ResolveLink(rt::Interpreter& interpreter);  // links.cpp

}  // namespace orv::lib::system
