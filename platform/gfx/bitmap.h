// An off-screen picture: 32-bit pixels with alpha, the target of drawing and
// the source of copies, screenshots and decoded images.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace orv::plat {

class Bitmap {
 public:
  // A bitmap of the size, filled with opaque white.
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int width() const;
  int height() const;
  Size size() const { return {width(), height()}; }
  // The colour of one pixel (alpha ignored); black outside the bitmap.
  Color pixel(int x, int y) const;
  uint8_t alpha(int x, int y) const;
  // Writes the bitmap as a PNG file (host path); false on failure.
  bool savePng(const std::string& hostPath) const;

  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace orv::plat
