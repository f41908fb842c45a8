// Picture operations on gdk-pixbuf: cropping, scaling, quarter turns, grey
// levels and JPEG encoding; the level table is the one operation of our own.
#include "platform/imaging/picture.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <utility>

namespace orv::plat {

namespace {

// Adding 127 before the division rounds to the nearest value instead of down: component 200 at
// alpha 128 gives 25727 / 255 = 100. Alpha 255 returns the component unchanged, alpha 0 gives 0,
// and the result never exceeds alpha.
uint32_t premultiply(uint32_t component, uint32_t alpha) {
  return (component * alpha + 127) / 255;
}

// An own copy of the pixbuf's pixels (gdk-pixbuf may share them between pixbufs).
Picture ownCopy(GdkPixbuf* shared) {
  // Uses up the caller's reference to `shared`; null passes through as an empty picture.
  Picture copy(shared ? gdk_pixbuf_copy(shared) : nullptr);
  if (shared) g_object_unref(shared);
  return copy;
}

}  // namespace

bool pictureSizeAllowed(int64_t width, int64_t height) {
  // The sides are checked first, which keeps the product at 2^28 or less. Both limits count: 8192
  // × 8192 is exactly 2^26 pixels and passes, 16384 × 16384 has allowed sides but too many pixels.
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

Picture::~Picture() {
  if (pixbuf_) g_object_unref(pixbuf_);
}

Picture::Picture(Picture&& other) noexcept : pixbuf_(std::exchange(other.pixbuf_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  // The old pixbuf moves into `other` and is released by its destructor; assigning a picture to
  // itself changes nothing.
  std::swap(pixbuf_, other.pixbuf_);
  return *this;
}

int Picture::width() const {
  return pixbuf_ ? gdk_pixbuf_get_width(pixbuf_) : 0;
}

int Picture::height() const {
  return pixbuf_ ? gdk_pixbuf_get_height(pixbuf_) : 0;
}

bool Picture::hasAlpha() const {
  return pixbuf_ && gdk_pixbuf_get_has_alpha(pixbuf_);
}

Color Picture::pixel(int x, int y) const {
  // An empty picture has width 0, so every coordinate returns here before the null pixbuf is read.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kBlack;
  const uint8_t* at = gdk_pixbuf_read_pixels(pixbuf_) + y * gdk_pixbuf_get_rowstride(pixbuf_) +
                      x * gdk_pixbuf_get_n_channels(pixbuf_);
  return {at[0], at[1], at[2]};
}

Picture Picture::cropped(int left, int top, int width, int height) const {
  // The sub-pixbuf points into this picture's pixels, so without the copy a later write to one
  // would show in the other.
  return ownCopy(gdk_pixbuf_new_subpixbuf(pixbuf_, left, top, width, height));
}

Picture Picture::resampled(int newWidth, int newHeight) const {
  return Picture(gdk_pixbuf_scale_simple(pixbuf_, newWidth, newHeight, GDK_INTERP_BILINEAR));
}

Picture Picture::rotated(QuarterTurns turns) const {
  const GdkPixbufRotation rotation = turns == QuarterTurns::Clockwise  ? GDK_PIXBUF_ROTATE_CLOCKWISE
                                     : turns == QuarterTurns::HalfTurn ? GDK_PIXBUF_ROTATE_UPSIDEDOWN
                                                                       : GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE;
  return Picture(gdk_pixbuf_rotate_simple(pixbuf_, rotation));
}

Picture Picture::levelled(const std::array<uint8_t, 256>& table) const {
  Picture result(gdk_pixbuf_copy(pixbuf_));
  GdkPixbuf* target = result.pixbuf_;
  if (!target) return result;
  const int channels = gdk_pixbuf_get_n_channels(target);
  const int stride = gdk_pixbuf_get_rowstride(target);
  // Rows may be padded: five RGB pixels take 15 bytes while the stride can be 16. Rows are
  // therefore found by stride, but only the pixel bytes are changed.
  const int rowBytes = width() * channels;
  uint8_t* pixels = gdk_pixbuf_get_pixels(target);
  for (int y = 0; y < height(); ++y) {
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < rowBytes; x += channels) {
      row[x] = table[row[x]];
      row[x + 1] = table[row[x + 1]];
      row[x + 2] = table[row[x + 2]];
    }
  }
  return result;
}

Picture Picture::greyed() const {
  Picture result(gdk_pixbuf_copy(pixbuf_));
  // Saturation 0 leaves just the luminance. The copy serves as a destination of matching size and
  // format, and its pixels are overwritten.
  if (result.pixbuf_) gdk_pixbuf_saturate_and_pixelate(pixbuf_, result.pixbuf_, 0, FALSE);
  return result;
}

Bitmap Picture::toBitmap() const {
  const int channels = gdk_pixbuf_get_n_channels(pixbuf_);
  const bool alpha = hasAlpha();
  const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf_);
  const uint8_t* source = gdk_pixbuf_read_pixels(pixbuf_);

  Bitmap bitmap(width(), height());
  cairo_surface_t* surface = bitmap.surface();
  // Cairo requires a flush before its pixels are touched directly, and the mark-dirty call after
  // the loop so that it notices the change.
  cairo_surface_flush(surface);
  uint8_t* target = cairo_image_surface_get_data(surface);
  const int targetStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height(); ++y) {
    const uint8_t* in = source + static_cast<ptrdiff_t>(y) * sourceStride;
    uint32_t* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
    for (int x = 0; x < width(); ++x, in += channels) {
      const uint32_t a = alpha ? in[3] : 255;
      // One 32-bit word per pixel, alpha in the top byte: pure red at alpha 128 becomes
      // 0x80800000.
      out[x] = a << 24 | premultiply(in[0], a) << 16 | premultiply(in[1], a) << 8 | premultiply(in[2], a);
    }
  }
  cairo_surface_mark_dirty(surface);
  return bitmap;
}

std::optional<std::vector<uint8_t>> Picture::encodeJpeg(int quality) const {
  if (!pixbuf_) return std::nullopt;
  gchar* buffer = nullptr;
  gsize size = 0;
  const std::string qualityText = std::to_string(quality);
  // The null after "jpeg" declines error details; the last one ends the list of option pairs,
  // whose values must be text.
  if (!gdk_pixbuf_save_to_buffer(pixbuf_, &buffer, &size, "jpeg", nullptr, "quality", qualityText.c_str(),
                                 nullptr)) {
    return std::nullopt;
  }
  // The encoder's buffer belongs to GLib, so the bytes are copied out before it is freed.
  std::vector<uint8_t> bytes(buffer, buffer + size);
  g_free(buffer);
  return bytes;
}

}  // namespace orv::plat
