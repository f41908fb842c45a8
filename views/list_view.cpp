// Painting, hit-testing, layout, scrolling, keys and pen of lists; positions are read afresh at every use.
#include "views/list_view.h"

#include <optional>

#include "runtime/native.h"
#include "views/property.h"

namespace orv::views {
namespace {

// Shows a list by moving a single template view from item to item: painting, hit-testing and
// refreshing each bind it to an index and place it at that item's rectangle. The positions live in
// the script table (`topPos`, `curPos`, `listSize`), so script and view share them. Item sizes
// come from the page count in a uniform list and from the script's GetItemSize in others. Keys and
// the pen write the cursor first, then bring the picture up to date, then raise the change event.
struct KeyMove {
  int key;                   // virtual key code
  std::optional<Axis> only;  // the axis a key belongs to; none: both
  CursorMove move;
};

// A key bound to the other axis matches no entry, so it moves nothing.
constexpr KeyMove kKeyMoves[] = {
    {0x21, std::nullopt, CursorMove::PageUp},    {0x22, std::nullopt, CursorMove::PageDown},
    {0x23, std::nullopt, CursorMove::End},       {0x24, std::nullopt, CursorMove::Home},
    {0x26, Axis::Vertical, CursorMove::Back},    {0x25, Axis::Horizontal, CursorMove::Back},
    {0x28, Axis::Vertical, CursorMove::Forward}, {0x27, Axis::Horizontal, CursorMove::Forward},
};

}  // namespace

Axis ListView::axis() {
  return BoolProperty(interpreter_, table_, "horizontal").value_or(false) ? Axis::Horizontal : Axis::Vertical;
}

// Defining GetItemSize is what makes a list non-uniform; there is no separate setting.
bool ListView::uniform() {
  return !table_ || rt::FindMember(interpreter_, table_, "GetItemSize").isNull();
}

int ListView::topIndex() {
  return NumberProperty(interpreter_, table_, "topPos").value_or(0);
}
int ListView::cursor() {
  return NumberProperty(interpreter_, table_, "curPos").value_or(0);
}
std::optional<int> ListView::listSize() {
  return NumberProperty(interpreter_, table_, "listSize");
}

// The event is raised by reading the member of that name; the value read is dropped.
void ListView::fire(const char* event) {
  Property(interpreter_, table_, event);
}

Span ListView::extentOf(const plat::Rect& r, Axis along) const {
  return along == Axis::Horizontal ? Span{r.left, r.right} : Span{r.top, r.bottom};
}

// This and pageCount() call each other, but in opposite modes: here a uniform list asks for the
// page count, there a non-uniform one asks for sizes. Changing either test alone could make them
// recurse without end.
int ListView::itemSize(int index, Axis along) {
  if (uniform()) {
    const int pages = pageCount();
    const Span extent = extentOf(contentRect(), along);
    // Both ends are inclusive, hence the + 1. 100 pixels with 3 items per page give 33 each, and
    // the remainder is not handed out.
    return pages > 0 ? (extent.end - extent.start + 1) / pages : 0;
  }
  rt::Value size;
  rt::InvokeMethod(table_, interpreter_, "GetItemSize", size, {rt::makeNum(index)});
  return sizeOf(size, along);
}

// A uniform list without `pgSize` fits all its items on one page. A non-uniform count depends on
// `topPos`, as the walk starts there.
int ListView::pageCount() {
  if (uniform()) {
    if (const std::optional<int> pages = NumberProperty(interpreter_, table_, "pgSize")) return *pages;
    return listSize().value_or(0);
  }
  const Axis along = axis();
  const Span extent = extentOf(contentRect(), along);
  return WalkedPageCount(topIndex(), listSize().value_or(0), extent.end - extent.start + 1,
                         [&](int i) { return itemSize(i, along); });
}

plat::Rect ListView::itemRect(int k) {
  const plat::Rect r = contentRect();
  const Axis along = axis();
  const int start = extentOf(r, along).start;
  std::optional<Span> span;
  if (uniform()) {
    span = UniformItemSpan(start, k, topIndex(), itemSize(k, along));
  } else {
    span = WalkedItemSpan(start, k, topIndex(), [&](int i) { return itemSize(i, along); });
  }
  // Non-uniform items before `topPos` have no span; they get the whole content rectangle.
  if (!span) return r;
  if (along == Axis::Horizontal) return {span->start, r.top, span->end, r.bottom};
  return {r.left, span->start, r.right, span->end};
}

// The template stays bound to item k until the next call, so use it for k before preparing another
// item.
void ListView::prepareItem(int k) {
  setItem({rt::makeNum(k)});
  placeTemplate(itemRect(k));
}

void ListView::refreshItem(int k) {
  if (!templateView()) return;
  prepareItem(k);
  templateView()->layout();
  templateView()->invalidate();
}

// A uniform list without a page count has no item size: it shows no items rather than dividing by zero.
void ListView::paint(plat::DeviceContext& dc, const plat::Rect& clip) {
  if (!visible_ || !rect_.overlaps(clip)) return;
  plat::DeviceContext::StateSaver saver(dc);
  dc.clipTo(contentRect());
  drawBackground(dc);
  const int count = listSize().value_or(0);
  View* item = templateView();
  if (count <= 0 || !item || (uniform() && pageCount() <= 0)) return;
  const Axis along = axis();
  const int clipEnd = extentOf(clip, along).end;
  std::optional<int> previousEnd;
  for (int i = topIndex();; ++i) {
    prepareItem(i);
    item->paint(dc, clip);
    if (!interpreter_.errorRecord.ok()) return;  // the script failed: leave the rest unpainted
    const int end = extentOf(item->contentRect(), along).end;
    // Uniform items of size 0 (more items per page than pixels) never advance:
    // every further item would land on the same pixels, so one paint shows them all.
    if (uniform() && previousEnd == end) return;
    previousEnd = end;
    // Stops at the first item reaching the clip's far edge or at the last of the list, so a long
    // list costs only what can be seen.
    if (!(end < clipEnd && i + 1 < count)) return;
  }
}

int ListView::itemAt(plat::Point point) {
  const int count = listSize().value_or(0);
  if (!rect_.contains(point) || count <= 0 || (uniform() && pageCount() <= 0)) return -1;
  const Axis along = axis();
  const int coordinate = along == Axis::Horizontal ? point.x : point.y;
  for (int i = topIndex();; ++i) {
    const plat::Rect item = itemRect(i);
    // Neighbours share a pixel and the first match wins: with items 0 … 20 and 20 … 40, coordinate
    // 20 belongs to the first.
    if (item.contains(point)) return i;
    if (!interpreter_.errorRecord.ok()) return -1;
    if (!(extentOf(item, along).end < coordinate && i + 1 < count)) return -1;
  }
}

View* ListView::hitTest(plat::Point point) {
  View* item = templateView();
  if (!item) return nullptr;
  const int index = itemAt(point);
  if (index < 0) return nullptr;
  // Leaves the template bound to the item that was hit, so the returned view stands for that item.
  prepareItem(index);
  return item->hitTest(point);
}

void ListView::layout() {
  const int remembered = topIndex();
  // `topPos` is zeroed first because a non-uniform page count starts from it, and the question is
  // whether the list fits from item 0. If it does, the list stays at the top: five items of 20
  // pixels in 100 give 5, not below 5. In 80 pixels the count is 4 and the old position returns.
  SetNumber(interpreter_, table_, "topPos", 0);
  if (pageCount() < listSize().value_or(0)) SetNumber(interpreter_, table_, "topPos", remembered);
}

bool ListView::scrollCursorIntoView() {
  // With `topPos` 0, 4 items per page and the cursor at 5, the new top is 5 - 4 + 1 = 2.
  // Repainting is left to the caller, told by the result.
  const std::optional<int> top = ScrolledTopPos(topIndex(), cursor(), pageCount());
  if (!top) return false;
  SetNumber(interpreter_, table_, "topPos", *top);
  fire("OnTopPosChange");
  return true;
}

void ScrollListView::fireKeyDown(int key) {
  const Axis along = axis();
  for (const KeyMove& rule : kKeyMoves) {
    if (rule.key != key || (rule.only && *rule.only != along)) continue;
    const int previous = cursor();
    const int next = MovedCursor(rule.move, previous, listSize(), pageCount());
    // A move that is stopped at an end of the list raises no change event.
    if (next == previous) break;
    // Must be written before scrolling, which reads the cursor back from the table.
    SetNumber(interpreter_, table_, "curPos", next);
    // Scrolling shifts the items, so the whole list is redone; otherwise just the two items whose
    // cursor state changed.
    if (scrollCursorIntoView()) {
      layout();
      invalidate();
    } else {
      refreshItem(next);
      refreshItem(previous);
    }
    fire("OnCurPosChange");
    break;
  }
  // Reached for every key, whether or not it moved the cursor.
  View::fireKeyDown(key);
}

void ScrollListView::fireMouseUp(plat::Point point) {
  const int index = itemAt(point);
  const int previous = cursor();
  // A point outside the items gives -1 and leaves the cursor alone. No scrolling follows, since
  // the item was found under the pen.
  if (index >= 0 && index != previous) {
    SetNumber(interpreter_, table_, "curPos", index);
    refreshItem(index);
    refreshItem(previous);
    fire("OnCurPosChange");
  }
  View::fireMouseUp(point);
}

}  // namespace orv::views
