// Bitmaps as cairo ARGB32 image surfaces: creation, pixel read-back and PNG output.
#include "platform/gfx/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

namespace orv::plat {

namespace {

// Cairo keeps premultiplied native-endian words: alpha << 24 | red << 16 | green << 8 | blue.
uint32_t pixelWord(cairo_surface_t* surface, int x, int y) {
  // Finishes pending cairo drawing before the pixel memory is read directly.
  cairo_surface_flush(surface);
  // The stride is in bytes and may exceed four per pixel, so the row is found before the cast to
  // words. Callers check the range first.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// Divides the alpha back out, rounding to nearest: component 64 at alpha 128 gives (16320 + 64) /
// 128 = 128. Alpha 0 holds no colour and would divide by zero.
uint8_t unpremultiply(uint32_t component, uint32_t alpha) {
  return alpha == 0 ? 0
                    : static_cast<uint8_t>(std::min<uint32_t>(255, (component * 255 + alpha / 2) / alpha));
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0))) {
  // A new ARGB32 surface starts transparent, so white is painted over it.
  cairo_t* cairo = cairo_create(surface_);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_destroy(cairo);
}

Bitmap::~Bitmap() {
  if (surface_) cairo_surface_destroy(surface_);
}

Bitmap::Bitmap(Bitmap&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

// The swap hands the old surface to the other bitmap, whose destructor releases it.
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  std::swap(surface_, other.surface_);
  return *this;
}

int Bitmap::width() const {
  return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}

int Bitmap::height() const {
  return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

Color Bitmap::pixel(int x, int y) const {
  // A moved-from bitmap has size 0 by 0, so this check also keeps its null surface from being
  // read.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kBlack;
  const uint32_t word = pixelWord(surface_, x, y);
  const uint32_t alpha = word >> 24;
  return {unpremultiply(word >> 16 & 0xff, alpha), unpremultiply(word >> 8 & 0xff, alpha),
          unpremultiply(word & 0xff, alpha)};
}

uint8_t Bitmap::alpha(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return static_cast<uint8_t>(pixelWord(surface_, x, y) >> 24);
}

bool Bitmap::savePng(const std::string& hostPath) const {
  return surface_ && cairo_surface_write_to_png(surface_, hostPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace orv::plat
