// Font descriptions and text measuring.
#pragma once

#include <string>

namespace orv::plat {

// A font as views describe it. `height` is the character cell height in
// pixels (15 when 0); weights run 100–900 (400 normal).
struct Font {
  std::string family = "Arial";
  int height = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;

  int cellHeight() const { return height > 0 ? height : 15; }
};

}  // namespace orv::plat
