// Publishing TBitmap and TBitmapView, which scripts get after every other library.
#pragma once

#include "runtime/interpreter.h"

namespace orv::views {

void registerBitmapClasses(rt::Interpreter& interpreter);

// The two halves: the bitmap class and the view that shows bitmaps.
void RegisterBitmapClass(rt::Interpreter& interpreter);
void RegisterBitmapViewClass(rt::Interpreter& interpreter);

}  // namespace orv::views
