// The value a text denotes, shared by Eval and the readers of stored values.
#pragma once

namespace orv::rt {
class Interpreter;
class StringObject;
}  // namespace orv::rt

namespace orv::lib::core {

// Pushes what Eval gives for the text (a number, a bool, the value of a table
// constructor, else the text itself) and returns the native result count.
int evalText(rt::Interpreter& interpreter, rt::StringObject* source);

}  // namespace orv::lib::core
