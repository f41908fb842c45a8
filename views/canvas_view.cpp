// Placing the children of canvases.
#include "views/canvas_view.h"

#include "runtime/string_table.h"
#include "views/dip.h"
#include "views/layout/canvas.h"
#include "views/property.h"
#include "views/style.h"

namespace orv::views {

using namespace layout;
namespace {

// A DIP number or a pixel text, in pixels; none for any other value.
std::optional<int> pixelsOf(const rt::Value& value, int dpi) {
  if (value.isNum()) return ToPixels(value.num, dpi);
  if (value.isStr()) return ParsePixels(value.str->view());
  return std::nullopt;
}

// Both overloads end in the one Anchor type, so the two axes can share CanvasSpan: Left and Top
// become Start, Right and Bottom become End.
Anchor anchorOf(HAlign align) {
  return align == HAlign::Center ? Anchor::Center : align == HAlign::Right ? Anchor::End : Anchor::Start;
}

Anchor anchorOf(VAlign align) {
  return align == VAlign::Center ? Anchor::Center : align == VAlign::Bottom ? Anchor::End : Anchor::Start;
}

}  // namespace

void CanvasView::createIn(plat::WindowId hostWindow) {
  View::createIn(hostWindow);
  if (!interpreter_.errorRecord.ok()) return;
  rt::CollectionPause pause(interpreter_);  // getters run while the children are held by pointer
  const plat::Rect r = contentRect();
  for (View* child : children()) {
    if (!child) continue;
    // The rectangle is set before the child is created, so creation can already rely on it.
    child->setRect(placement(*child, r));
    child->createIn(hostWindow_);
  }
}

void CanvasView::layout() {
  // placement() reads properties here too, so collection is paused for the whole loop, as in
  // createIn().
  rt::CollectionPause pause(interpreter_);
  const plat::Rect r = contentRect();
  for (View* child : children()) {
    if (!child) continue;
    child->setRect(placement(*child, r));
    if (child->visible()) child->layout();
  }
}

// Solves the two axes independently: width and left use the horizontal DPI, height and top the
// vertical one. A property that is neither a number nor a pixel text reaches CanvasSpan as none,
// with the anchor from the child's style beside it.
plat::Rect CanvasView::placement(View& child, const plat::Rect& content) {
  rt::ScriptTable* table = child.table();
  // "auto" has to be tested before pixelsOf(), which would pass it to ParsePixels as a pixel text.
  // Only the two sizes accept it; left and top go straight to pixelsOf().
  const auto size = [&](const char* name, Axis axis) -> std::optional<int> {
    const rt::Value value = Property(interpreter_, table, name);
    if (value.isStr() && value.str->view() == u"auto") return LayoutAlong(child, axis);
    return pixelsOf(value, dpiAlong(axis));
  };
  const std::optional<int> width = size("width", Axis::Horizontal);
  const std::optional<int> left = pixelsOf(Property(interpreter_, table, "left"), dpiAlong(Axis::Horizontal));
  const Span x = CanvasSpan(content.left, content.right, width, left, anchorOf(HAlignOf(child)));
  const std::optional<int> height = size("height", Axis::Vertical);
  const std::optional<int> top = pixelsOf(Property(interpreter_, table, "top"), dpiAlong(Axis::Vertical));
  const Span y = CanvasSpan(content.top, content.bottom, height, top, anchorOf(VAlignOf(child)));
  return {x.first, y.first, x.last, y.last};
}

}  // namespace orv::views
