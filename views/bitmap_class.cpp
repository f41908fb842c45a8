// TBitmap: loading, cropping, scaling, turning, levels, grey and JPEG saving of a picture.
//
// Every operation that takes a destination uses it only when the call has all
// its arguments; the destination then receives the result and the bitmap
// itself stays as it was. An operation that has nothing to do (an empty
// bitmap, an empty area, an unknown angle, a size out of range) changes neither.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "platform/fs/replace_file.h"
#include "platform/imaging/image_file.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/bitmap_arithmetic.h"
#include "views/bitmap_classes.h"
#include "views/bitmap_object.h"
#include "views/property.h"
#include "views/view_class.h"

namespace orv::views {
namespace {

using rt::Interpreter;

constexpr int kJpegQuality = 99;

// The bitmap of `this`, or null when it has none.
BitmapObject* self(Interpreter& in) {
  return BitmapObject::of(in, rt::Arg(in, 0));
}

// Arguments 1, 2 … as whole numbers into `out`; false with errNumberExpected pending when one is not a
// number.
bool numbers(Interpreter& in, std::span<int64_t> out) {
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = WholeNumber(rt::ArgNumber(in, static_cast<int>(i) + 1));
    if (!in.errorRecord.ok()) return false;
  }
  return true;
}

// The destination when the call has `full` arguments (the last one), else null;
// false with errTableExpected pending when that argument holds no bitmap.
bool destination(Interpreter& in, int full, BitmapObject*& out) {
  out = nullptr;
  if (rt::ArgsGiven(in) != full) return true;
  out = BitmapObject::of(in, rt::Arg(in, full));
  if (!out) rt::ReportError(in, rt::ErrorCode::errTableExpected);
  return out != nullptr;
}

// The result goes to the destination, or replaces the bitmap's own picture.
void deliver(BitmapObject& source, BitmapObject* target, plat::Picture result) {
  (target ? *target : source).setPicture(std::move(result));
}

int pushSize(Interpreter& in, plat::Size size) {
  rt::ScriptTable* table = rt::CreateTable(in);
  SetNumber(in, table, "width", size.width);
  SetNumber(in, table, "height", size.height);
  return rt::PushValue(in, rt::makeTable(table));
}

int Default(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  rt::ScriptTable* table = rt::CreateTable(in);
  rt::TableSet(table, in.parentKey, rt::Arg(in, 0));
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(in, "pObject")), rt::makePtr(new BitmapObject(in)));
  return rt::PushValue(in, rt::makeTable(table));
}

int FromFile(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::string path = rt::ArgText(in, 1)->utf8();
  BitmapObject* bitmap = self(in);
  if (!bitmap) return rt::PushValue(in, rt::makeBool(false));
  bitmap->setPicture(plat::loadPictureFile(path));
  return rt::PushValue(in, rt::makeBool(bitmap->picture() != nullptr));
}

int Save(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  const std::string path = rt::ArgText(in, 1)->utf8();
  BitmapObject* bitmap = self(in);
  const std::optional<std::vector<uint8_t>> jpeg =
      bitmap && bitmap->picture() ? bitmap->picture()->encodeJpeg(kJpegQuality) : std::nullopt;
  return rt::PushValue(in, rt::makeBool(jpeg && plat::replaceFile(path, *jpeg)));
}

// Keeps [left, right) × [top, bottom) after ordering the corners, held within the picture.
int Crop(Interpreter& in) {
  if (!rt::CheckArgs(in, 4, 5)) return 0;
  std::array<int64_t, 4> corner;
  BitmapObject* target;
  if (!numbers(in, corner) || !destination(in, 5, target)) return 0;
  BitmapObject* bitmap = self(in);
  if (!bitmap || !bitmap->picture()) return 0;
  const plat::Size size = bitmap->size();
  const int64_t left = std::clamp<int64_t>(std::min(corner[0], corner[2]), 0, size.width);
  const int64_t right = std::clamp<int64_t>(std::max(corner[0], corner[2]), 0, size.width);
  const int64_t top = std::clamp<int64_t>(std::min(corner[1], corner[3]), 0, size.height);
  const int64_t bottom = std::clamp<int64_t>(std::max(corner[1], corner[3]), 0, size.height);
  if (left == right || top == bottom) return 0;
  deliver(*bitmap, target,
          bitmap->picture()->cropped(static_cast<int>(left), static_cast<int>(top),
                                     static_cast<int>(right - left), static_cast<int>(bottom - top)));
  return 0;
}

// Size(): the size. Size(n), Size(n, -1 [, dest]): the longer side n, the other
// in proportion. Size(w, h [, dest]): exactly w × h.
int Size(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 3)) return 0;
  const int given = rt::ArgsGiven(in);
  std::array<int64_t, 2> side{0, -1};
  BitmapObject* target = nullptr;
  if (given == 1 && !numbers(in, std::span(side).first(1))) return 0;
  if (given >= 2 && (!numbers(in, side) || !destination(in, 3, target))) return 0;
  BitmapObject* bitmap = self(in);
  if (!bitmap) return 0;
  if (given > 0 && bitmap->picture()) {
    const WideSize size =
        side[1] == -1 ? ProportionalSize(bitmap->size(), side[0]) : WideSize{side[0], side[1]};
    if (plat::pictureSizeAllowed(size.width, size.height)) {
      deliver(*bitmap, target,
              bitmap->picture()->resampled(static_cast<int>(size.width), static_cast<int>(size.height)));
    }
  }
  return pushSize(in, bitmap->size());
}

int Rotate(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 2)) return 0;
  std::array<int64_t, 1> angle;
  BitmapObject* target;
  if (!numbers(in, angle) || !destination(in, 2, target)) return 0;
  BitmapObject* bitmap = self(in);
  if (!bitmap || !bitmap->picture()) return 0;
  if (angle[0] == 90) deliver(*bitmap, target, bitmap->picture()->rotated(plat::QuarterTurns::Clockwise));
  if (angle[0] == 180) deliver(*bitmap, target, bitmap->picture()->rotated(plat::QuarterTurns::HalfTurn));
  if (angle[0] == 270)
    deliver(*bitmap, target, bitmap->picture()->rotated(plat::QuarterTurns::CounterClockwise));
  return 0;
}

int BrightnessContrast(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 3)) return 0;
  std::array<int64_t, 2> level{0, 0};
  BitmapObject* target;
  const bool read = numbers(in, std::span(level).first(std::min(rt::ArgsGiven(in), 2)));
  if (!read || !destination(in, 3, target)) return 0;
  BitmapObject* bitmap = self(in);
  if (!bitmap || !bitmap->picture()) return 0;
  deliver(*bitmap, target, bitmap->picture()->levelled(LevelTable(level[0], level[1])));
  return 0;
}

int BlackAndWhite(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 1)) return 0;
  BitmapObject* target;
  if (!destination(in, 1, target)) return 0;
  BitmapObject* bitmap = self(in);
  if (!bitmap || !bitmap->picture()) return 0;
  deliver(*bitmap, target, bitmap->picture()->greyed());
  return 0;
}

constexpr rt::NativeEntry kBitmapMethods[] = {
    {"Default", Default},
    {"FromFile", FromFile},
    {"Save", Save},
    {"Crop", Crop},
    {"Size", Size},
    {"Rotate", Rotate},
    {"BrightnessContrast", BrightnessContrast},
    {"BlackAndWhite", BlackAndWhite},
};

}  // namespace

void RegisterBitmapClass(Interpreter& interpreter) {
  rt::RegisterMethods(interpreter, RegisterBaseSet(interpreter, "TBitmap"), kBitmapMethods);
}

}  // namespace orv::views
