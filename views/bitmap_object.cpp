// Bitmap objects: their picture, its drawable copy, and finding them from tables.
#include "views/bitmap_object.h"

#include "runtime/table.h"

namespace orv::views {

// Keeps one optional picture per object and builds its drawable copy on first request, so
// replacing the picture drops that copy. The constructor registers the object with the
// interpreter's collector.
BitmapObject::BitmapObject(rt::Interpreter& interpreter) {
  interpreter.collector.Register(this);
}

void BitmapObject::setPicture(std::optional<plat::Picture> picture) {
  picture_ = std::move(picture);
  // A 0 × 0 picture becomes none, so picture() and drawable() both answer null.
  if (picture_ && picture_->size() == plat::Size{}) picture_.reset();
  drawable_.reset();
}

const plat::Bitmap* BitmapObject::drawable() {
  if (!picture_) return nullptr;
  if (!drawable_) drawable_ = picture_->toBitmap();
  return &*drawable_;
}

BitmapObject* BitmapObject::of(rt::Interpreter& interpreter, const rt::Value& table) {
  if (!table.isTable()) return nullptr;
  const rt::Value object = rt::FindMember(interpreter, table.table, "pObject");
  if (object.type != rt::ValueType::Ptr) return nullptr;
  // A pointer to another kind of object gives null here.
  return dynamic_cast<BitmapObject*>(object.ptr);
}

}  // namespace orv::views
