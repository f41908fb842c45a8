// The picture a TImage shows: a file loaded by name or an adopted bitmap handle.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/geometry.h"

namespace orv::views {

// A bitmap handle is what a script holds of a bitmap made for it: a value of
// kind binary whose payload is a number from this registry, never a pointer.
// The registry owns the bitmap until the handle is deleted; a deleted or
// made-up handle finds nothing.
void* AddBitmapHandle(plat::Bitmap bitmap);
const plat::Bitmap* FindBitmapHandle(void* handle);
void DeleteBitmapHandle(void* handle);

enum class ImageKind { None = 0, Bitmap = 1, Icon = 2, Png = 3, Jpeg = 4, Gif = 5 };

// The kind by the text from the last "." on, without regard to case.
ImageKind KindOfFileName(std::u16string_view fileName);

class ImageHolder {
 public:
  ImageHolder() = default;
  ImageHolder(const ImageHolder&) = delete;
  ImageHolder& operator=(const ImageHolder&) = delete;
  ~ImageHolder() { release(); }

  // Loads the file unless it is the one loaded already (names compared without
  // regard to case). A file that cannot be decoded keeps its kind and shows nothing.
  void loadFile(std::u16string_view fileName);
  // Holds the bitmap of the handle (kind bitmap) and deletes it when released;
  // a handle already held is kept.
  void adopt(void* handle);
  // 0 × 0 when nothing is shown.
  plat::Size naturalSize() const;
  // Draws the whole picture onto the box; opacity (0–100) applies to bitmaps only.
  void draw(plat::DeviceContext& dc, const plat::Rect& box, int opacity) const;
  void release();

  ImageKind kind() const { return kind_; }

 private:
  const plat::Bitmap* picture() const;

  std::optional<std::u16string> fileName_;  // none for an adopted handle
  ImageKind kind_ = ImageKind::None;
  void* handle_ = nullptr;               // an adopted bitmap handle
  std::optional<plat::Bitmap> decoded_;  // the picture of the file
};

}  // namespace orv::views
