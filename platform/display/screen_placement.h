// Where the magnified screen sits in a desktop window of any size, and how the
// pointer's window pixels map back to screen pixels.
#pragma once

#include "platform/gfx/geometry.h"

namespace orv::plat {

struct ScreenPlacement {
  int zoom = 1;    // whole magnification
  Point origin{};  // the screen's top-left corner in window pixels
  Size shown{};    // the magnified screen's size in window pixels

  // The screen pixel under a window pixel, rounding towards minus infinity so
  // that a pointer left of or above the screen stays outside it.
  Point toScreen(Point window) const;
};

// The largest whole zoom at which the screen fits the window (at least 1),
// centred; what is left around it is the window's border.
ScreenPlacement placeScreen(Size window, Size screen);

}  // namespace orv::plat
