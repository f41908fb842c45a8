// Placing and drawing a bitmap view's bitmap, and the view's script methods.
#include "views/bitmap_view.h"

#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/bitmap_classes.h"
#include "views/bitmap_object.h"
#include "views/property.h"
#include "views/view_class.h"

namespace orv::views {

namespace {

// Finds the bitmap through the view's property, works out its box and draws it, and gives scripts
// SetBitmap, Zoom and Rect. Drawing and Rect both go through place(), which writes the factor it
// used back into zoom_. A fit is therefore worked out once and then kept until setZoom() changes
// the factor.
BitmapObject* shownBitmap(TBitmapView& view) {
  return BitmapObject::of(view.interpreter(), Property(view.interpreter(), view.table(), "bitmap"));
}

}  // namespace

BitmapPlacement TBitmapView::place() {
  BitmapObject* bitmap = shownBitmap(*this);
  const BitmapPlacement placement = PlaceBitmap(contentRect(), bitmap ? bitmap->size() : plat::Size{}, zoom_);
  // A 300 × 200 picture fitted into a 150 × 150 area gives 150 × 100 and stores 0.5, which later
  // calls reuse even if the area changes. Without a picture, or with a fit of zero width, zoom_
  // stays 0 and the next call fits again.
  zoom_ = placement.zoom;
  return placement;
}

void TBitmapView::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  const BitmapPlacement placement = place();
  BitmapObject* bitmap = shownBitmap(*this);  // read again: the property may be a function
  const plat::Bitmap* pixels = bitmap ? bitmap->drawable() : nullptr;
  if (!pixels || placement.width <= 0 || placement.height <= 0) return;
  // Both rectangles name their last pixel, hence the - 1: a box at left 10 and 150 wide ends at
  // 159.
  dc.drawBitmap(*pixels, {0, 0, pixels->width() - 1, pixels->height() - 1},
                {placement.left, placement.top, placement.left + placement.width - 1,
                 placement.top + placement.height - 1});
}

namespace {

using rt::Interpreter;

TBitmapView* thisBitmapView(Interpreter& in) {
  return dynamic_cast<TBitmapView*>(ThisView(in));
}

int SetBitmap(Interpreter& in) {
  if (!rt::CheckArgs(in, 1, 1)) return 0;
  rt::Value bitmap;
  rt::ArgTable(in, bitmap, 1);
  if (!in.errorRecord.ok()) return 0;
  // Only the property changes; zoom_ keeps the factor in force, so the new bitmap is drawn with
  // it.
  if (TBitmapView* view = thisBitmapView(in))
    rt::TableSet(view->table(), rt::makeStr(rt::InternUtf8(in, "bitmap")), bitmap);
  return 0;
}

int Zoom(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 1)) return 0;
  const bool setting = rt::ArgsGiven(in) == 1;
  const double zoom = setting ? rt::ArgNumber(in, 1) : 0;
  if (!in.errorRecord.ok()) return 0;
  TBitmapView* view = thisBitmapView(in);
  if (!view) return rt::PushValue(in, rt::makeNum(0));
  // Zoom(0) asks for a new fit, and the call returns 0 because the factor is not known until
  // place() runs.
  if (setting) view->setZoom(zoom);
  return rt::PushValue(in, rt::makeNum(view->zoom()));
}

int Rect(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  TBitmapView* view = thisBitmapView(in);
  if (!view) return 0;
  const BitmapPlacement placement = view->place();
  rt::ScriptTable* table = rt::CreateTable(in);
  SetNumber(in, table, "left", placement.left);
  SetNumber(in, table, "top", placement.top);
  SetNumber(in, table, "width", placement.width);
  SetNumber(in, table, "height", placement.height);
  return rt::PushValue(in, rt::makeTable(table));
}

constexpr rt::NativeEntry kBitmapViewMethods[] = {
    {"SetBitmap", SetBitmap},
    {"Rect", Rect},
    {"Zoom", Zoom},
};

}  // namespace

void RegisterBitmapViewClass(Interpreter& interpreter) {
  rt::RegisterMethods(interpreter, RegisterViewClass(interpreter, "TBitmapView", CreateNative<TBitmapView>),
                      kBitmapViewMethods);
}

void registerBitmapClasses(Interpreter& interpreter) {
  RegisterBitmapClass(interpreter);
  RegisterBitmapViewClass(interpreter);
}

}  // namespace orv::views
