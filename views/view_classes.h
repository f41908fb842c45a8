// Publishing the view class prototypes as globals, in the order scripts see them.
#pragma once

#include "runtime/interpreter.h"

namespace orv::views {

void registerViewClasses(rt::Interpreter& interpreter);

}  // namespace orv::views
