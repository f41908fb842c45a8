// Placing the magnified screen in the desktop window, and the pointer's way back.
#include "platform/display/screen_placement.h"

#include <algorithm>

namespace orv::plat {
namespace {

int floorDivide(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

Point ScreenPlacement::toScreen(Point window) const {
  return {floorDivide(window.x - origin.x, zoom), floorDivide(window.y - origin.y, zoom)};
}

ScreenPlacement placeScreen(Size window, Size screen) {
  const int across = window.width / std::max(screen.width, 1);
  const int down = window.height / std::max(screen.height, 1);
  const int zoom = std::max(1, std::min(across, down));
  const Size shown{screen.width * zoom, screen.height * zoom};
  return {zoom, {(window.width - shown.width) / 2, (window.height - shown.height) / 2}, shown};
}

}  // namespace orv::plat
