// The native object of a TBitmap table: one picture, possibly empty, and the
// premultiplied copy of it that views draw.
#pragma once

#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/imaging/picture.h"
#include "runtime/collectable.h"
#include "runtime/interpreter.h"

namespace orv::views {

class BitmapObject : public rt::Collectable {
 public:
  explicit BitmapObject(rt::Interpreter& interpreter);

  // None when the bitmap has no pixels.
  const plat::Picture* picture() const { return picture_ ? &*picture_ : nullptr; }
  void setPicture(std::optional<plat::Picture> picture);
  // 0 × 0 when empty.
  plat::Size size() const { return picture_ ? picture_->size() : plat::Size{}; }
  // The pixels for drawing, converted once per change; none when empty.
  const plat::Bitmap* drawable();

  // The bitmap object of a table, found through `pObject` along the parent chain; null when none.
  static BitmapObject* of(rt::Interpreter& interpreter, const rt::Value& table);

 private:
  std::optional<plat::Picture> picture_;
  std::optional<plat::Bitmap> drawable_;
};

}  // namespace orv::views
