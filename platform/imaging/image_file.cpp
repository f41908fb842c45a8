// Decoding BMP, ICO, PNG, JPEG and GIF data with gdk-pixbuf, limited to the picture sizes.
#include "platform/imaging/image_file.h"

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

const char* loaderFor(std::span<const uint8_t> bytes) {
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const Signature& signature : kSignatures) {
    if (head.starts_with(signature.magic)) return signature.loader;
  }
  return nullptr;
}

uint32_t readU32(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t readU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The BMP and icon loaders allocate what their headers declare before they check it against the
// data, so a damaged header of a few bytes could ask for gigabytes: a BMP whose info header claims
// more than the data holds, or an icon one of whose images starts past the data, is refused.
bool headersFit(std::string_view format, std::span<const uint8_t> bytes) {
  if (format == "bmp") {
    constexpr size_t kFileHeader = 14;
    return bytes.size() >= kFileHeader + 4 && readU32(bytes, kFileHeader) <= bytes.size() - kFileHeader;
  }
  if (format == "ico") {
    constexpr size_t kDirectory = 6, kEntry = 16, kOffsetInEntry = 12, kInfoHeader = 40;
    if (bytes.size() < kDirectory) return false;
    const size_t count = readU16(bytes, 4);
    if (bytes.size() < kDirectory + count * kEntry) return false;
    for (size_t entry = 0; entry < count; ++entry) {
      const uint64_t offset = readU32(bytes, kDirectory + entry * kEntry + kOffsetInEntry);
      if (offset + kInfoHeader > bytes.size()) return false;
    }
  }
  return true;
}

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer tooLarge) {
  if (!pictureSizeAllowed(width, height)) {
    *static_cast<bool*>(tooLarge) = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);  // tells the decoder to stop before it allocates
  }
}

}  // namespace

std::optional<Picture> decodePicture(std::span<const uint8_t> bytes) {
  const char* format = loaderFor(bytes);
  if (!format || !headersFit(format, bytes)) return std::nullopt;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
  if (!loader) return std::nullopt;
  bool tooLarge = false;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &tooLarge);
  // A failed write closes the loader itself; only a complete decode counts.
  const bool decoded = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr) &&
                       gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  std::optional<Picture> result;
  if (decoded && !tooLarge && pixbuf && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
      gdk_pixbuf_get_n_channels(pixbuf) >= 3) {
    result.emplace(GDK_PIXBUF(g_object_ref(pixbuf)));
  }
  g_object_unref(loader);
  return result;
}

std::optional<Picture> loadPictureFile(std::string_view devicePath) {
  const std::optional<std::vector<uint8_t>> bytes = readWholeFile(devicePath);
  return bytes ? decodePicture(*bytes) : std::nullopt;
}

std::optional<Bitmap> decodeImage(std::span<const uint8_t> bytes) {
  const std::optional<Picture> picture = decodePicture(bytes);
  return picture ? std::optional<Bitmap>(picture->toBitmap()) : std::nullopt;
}

std::optional<Bitmap> loadImageFile(std::string_view devicePath) {
  const std::optional<Picture> picture = loadPictureFile(devicePath);
  return picture ? std::optional<Bitmap>(picture->toBitmap()) : std::nullopt;
}

}  // namespace orv::plat
