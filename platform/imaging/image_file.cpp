// Decoding BMP, ICO, PNG, JPEG and GIF files with gdk-pixbuf into premultiplied bitmaps.
#include "platform/imaging/image_file.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/fs/file.h"

namespace orv::plat {

namespace {

// The formats we decode, recognised by their leading bytes, so that no other
// loader gdk-pixbuf may have installed ever sees the file.
struct Signature {
  std::string_view magic;
  const char* loader;
};
constexpr std::array kSignatures{
    Signature{{"\x89PNG\r\n\x1a\n", 8}, "png"},
    Signature{{"\xff\xd8\xff", 3}, "jpeg"},
    Signature{{"GIF8", 4}, "gif"},
    Signature{{"BM", 2}, "bmp"},
    Signature{{"\0\0\1\0", 4}, "ico"},
};

// Larger images are refused rather than decoded into gigabytes of pixels.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 26;

const char* loaderFor(std::span<const uint8_t> bytes) {
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const Signature& signature : kSignatures) {
    if (head.starts_with(signature.magic)) return signature.loader;
  }
  return nullptr;
}

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer tooLarge) {
  if (width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels) {
    *static_cast<bool*>(tooLarge) = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);  // tells the decoder to stop before it allocates
  }
}

uint32_t premultiply(uint32_t component, uint32_t alpha) {
  return (component * alpha + 127) / 255;
}

Bitmap toBitmap(const GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
  const uint8_t* source = gdk_pixbuf_read_pixels(pixbuf);

  Bitmap bitmap(width, height);
  cairo_surface_t* surface = bitmap.surface();
  cairo_surface_flush(surface);
  uint8_t* target = cairo_image_surface_get_data(surface);
  const int targetStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = source + y * sourceStride;
    uint32_t* out = reinterpret_cast<uint32_t*>(target + y * targetStride);
    for (int x = 0; x < width; ++x, in += channels) {
      const uint32_t alpha = hasAlpha ? in[3] : 255;
      out[x] = alpha << 24 | premultiply(in[0], alpha) << 16 | premultiply(in[1], alpha) << 8 |
               premultiply(in[2], alpha);
    }
  }
  cairo_surface_mark_dirty(surface);
  return bitmap;
}

}  // namespace

std::optional<Bitmap> loadImageFile(std::string_view devicePath) {
  const std::optional<std::vector<uint8_t>> bytes = readWholeFile(devicePath);
  return bytes ? decodeImage(*bytes) : std::nullopt;
}

std::optional<Bitmap> decodeImage(std::span<const uint8_t> bytes) {
  const char* format = loaderFor(bytes);
  if (!format) return std::nullopt;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
  if (!loader) return std::nullopt;
  bool tooLarge = false;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &tooLarge);
  // A failed write closes the loader itself; only a complete decode counts.
  const bool decoded = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr) &&
                       gdk_pixbuf_loader_close(loader, nullptr);
  const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  std::optional<Bitmap> result;
  if (decoded && !tooLarge && pixbuf && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8) {
    result = toBitmap(pixbuf);
  }
  g_object_unref(loader);
  return result;
}

}  // namespace orv::plat
