// Image files by kind, bitmap handles, and drawing them with scaling and opacity.
#include "views/image_holder.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "lib/text_case.h"
#include "platform/imaging/image_file.h"
#include "platform/text/utf.h"

namespace orv::views {
namespace {

// Keeps bitmaps in one process-wide registry under numeric handles, and lets a holder show either
// such a bitmap or a decoded file. Loading and adopting both release the old picture first, so a
// holder has one source at a time; picture() picks it, and measuring and drawing go through that.
// Adopting a handle passes its bitmap to the holder, whose release() deletes it from the registry.
struct HandleRegistry {
  std::unordered_map<uintptr_t, std::unique_ptr<plat::Bitmap>> bitmaps;
  uintptr_t nextId = 1;  // never reused, so a stale handle cannot reach a newer bitmap
};

HandleRegistry& handles() {
  static HandleRegistry registry;
  return registry;
}

struct Extension {
  std::u16string_view text;
  ImageKind kind;
};

constexpr Extension kExtensions[] = {
    {u".bmp", ImageKind::Bitmap}, {u".ico", ImageKind::Icon}, {u".png", ImageKind::Png},
    {u".jpg", ImageKind::Jpeg},   {u".gif", ImageKind::Gif},
};

}  // namespace

void* AddBitmapHandle(plat::Bitmap bitmap) {
  HandleRegistry& registry = handles();
  const uintptr_t id = registry.nextId++;
  registry.bitmaps.emplace(id, std::make_unique<plat::Bitmap>(std::move(bitmap)));
  return reinterpret_cast<void*>(id);
}

// The pointer is borrowed: it stays good while other bitmaps are added, until this handle is
// deleted.
const plat::Bitmap* FindBitmapHandle(void* handle) {
  const auto& bitmaps = handles().bitmaps;
  auto found = bitmaps.find(reinterpret_cast<uintptr_t>(handle));
  return found == bitmaps.end() ? nullptr : found->second.get();
}

void DeleteBitmapHandle(void* handle) {
  handles().bitmaps.erase(reinterpret_cast<uintptr_t>(handle));
}

ImageKind KindOfFileName(std::u16string_view fileName) {
  const size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos) return ImageKind::None;
  // The dot stays in the text because the table's entries carry it: "Scan.PNG" is looked up as
  // ".png".
  const std::u16string extension = lib::toLowerText(fileName.substr(dot));
  for (const Extension& known : kExtensions) {
    if (known.text == extension) return known.kind;
  }
  return ImageKind::None;
}

void ImageHolder::loadFile(std::u16string_view fileName) {
  // A name that failed to decode is remembered too, so repeated calls do not try it again until
  // release().
  if (fileName_ && lib::toLowerText(*fileName_) == lib::toLowerText(fileName)) return;
  release();
  fileName_ = std::u16string(fileName);
  kind_ = KindOfFileName(fileName);
  if (kind_ != ImageKind::None) decoded_ = plat::loadImageFile(plat::utf16ToUtf8(fileName));
}

void ImageHolder::adopt(void* handle) {
  // Without this check, adopting the held handle again would delete its own bitmap in release().
  if (handle_ && handle == handle_) return;
  release();
  handle_ = handle;
  kind_ = ImageKind::Bitmap;
}

const plat::Bitmap* ImageHolder::picture() const {
  if (handle_) return FindBitmapHandle(handle_);
  return decoded_ ? &*decoded_ : nullptr;
}

plat::Size ImageHolder::naturalSize() const {
  const plat::Bitmap* bitmap = picture();
  return bitmap ? bitmap->size() : plat::Size{};
}

void ImageHolder::draw(plat::DeviceContext& dc, const plat::Rect& box, int opacity) const {
  const plat::Bitmap* bitmap = picture();
  if (!bitmap || box.empty()) return;
  // Integer scaling from 0–100 to 0–255: an opacity of 50 gives 50 * 255 / 100 = 127.
  const int alpha = kind_ == ImageKind::Bitmap ? opacity * 255 / 100 : 255;
  dc.drawBitmap(*bitmap, {0, 0, bitmap->width() - 1, bitmap->height() - 1}, box, alpha);
}

void ImageHolder::release() {
  if (handle_) DeleteBitmapHandle(handle_);
  handle_ = nullptr;
  fileName_.reset();
  decoded_.reset();
  kind_ = ImageKind::None;
}

}  // namespace orv::views
