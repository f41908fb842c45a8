// A picture that scripts edit: 8-bit RGB or RGBA pixels in a gdk-pixbuf, and
// the operations on it. Every operation leaves its input alone and returns the
// result as a new picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace orv::plat {

// The largest pictures decoded or made: larger ones are refused before their pixels are allocated.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;
bool pictureSizeAllowed(int64_t width, int64_t height);

enum class QuarterTurns { Clockwise, HalfTurn, CounterClockwise };

class Picture {
 public:
  // Takes over a reference to the pixbuf.
  explicit Picture(GdkPixbuf* pixbuf) : pixbuf_(pixbuf) {}
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const;
  int height() const;
  Size size() const { return {width(), height()}; }
  bool hasAlpha() const;
  // The colour of one pixel (alpha ignored); black outside the picture.
  Color pixel(int x, int y) const;

  // The area of the size at (left, top), which must lie inside the picture and not be empty.
  Picture cropped(int left, int top, int width, int height) const;
  // Scaled to exactly width × height (both at least 1) with bilinear filtering.
  Picture resampled(int width, int height) const;
  Picture rotated(QuarterTurns turns) const;
  // Every colour channel (not alpha) through the table.
  Picture levelled(const std::array<uint8_t, 256>& table) const;
  // Every pixel grey: R = G = B = 0.30 R + 0.59 G + 0.11 B, so black stays black and white white.
  Picture greyed() const;

  // The pixels premultiplied for drawing.
  Bitmap toBitmap() const;
  // The picture as JPEG data of the quality (0–100); none when the encoder fails.
  std::optional<std::vector<uint8_t>> encodeJpeg(int quality) const;

  GdkPixbuf* pixbuf() const { return pixbuf_; }

 private:
  GdkPixbuf* pixbuf_ = nullptr;
};

}  // namespace orv::plat
