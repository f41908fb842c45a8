// The window system's windows: the registry of ids, the tree and z-order,
// creation and destruction, and each window's attributes and geometry.
#include "platform/wm/window_system.h"

#include <algorithm>

#include "platform/wm/window_state.h"

namespace orv::plat {

// Precise ticks arrive on the timer thread: into the queue, and the loop woken.
WindowSystem::State::State()
    : preciseTimers([this](TimerKey key) {
        // PreciseTimers holds its lock during this call, so nothing here may call back into
        // preciseTimers.
        queue.push({Message{.kind = MessageKind::Timer, .window = key.window, .timerId = key.timerId}, {}});
        if (display) display->wake();
      }) {}

ScreenMetrics ScreenMetrics::forScreen(Size size, int dpi) {
  // The dpi is set first because dip reads it. At 192 dpi the bars become 52 pixels and the panel
  // 160; at 131 dpi 26 * 131 / 96 is cut down to 35.
  ScreenMetrics metrics{.size = size, .dpi = dpi};
  metrics.titleBarHeight = metrics.dip(26);
  metrics.menuBarHeight = metrics.dip(26);
  metrics.inputPanelHeight = metrics.dip(80);
  return metrics;
}

WindowSystem::WindowSystem() : state_(std::make_unique<State>()) {}

WindowSystem::~WindowSystem() = default;

WindowSystem& WindowSystem::instance() {
  static WindowSystem system;
  return system;
}

void WindowSystem::start(std::unique_ptr<Display> display, ScreenMetrics metrics) {
  state_->display = std::move(display);
  state_->metrics = metrics;
  // The old bitmap has the old metrics' size; screen() makes a new one on next use. References
  // handed out by screen() before this end here.
  state_->screenBitmap.reset();
  state_->changed = true;
}

bool WindowSystem::started() const {
  return state_->display != nullptr;
}
const ScreenMetrics& WindowSystem::metrics() const {
  return state_->metrics;
}
const Bitmap& WindowSystem::screen() const {
  return state_->screen();
}

Bitmap& WindowSystem::State::screen() {
  if (!screenBitmap) screenBitmap = std::make_unique<Bitmap>(metrics.size.width, metrics.size.height);
  return *screenBitmap;
}
Display& WindowSystem::display() const {
  // Requires start to have installed a display; callers that cannot be sure ask started() first.
  return *state_->display;
}

// The record stays at its address while other windows come and go, because the map holds it by
// pointer. It dies in forget, so code that has sent a message must look the window up again.
WindowSystem::WindowRecord* WindowSystem::find(WindowId window) const {
  const auto found = state_->windows.find(window);
  return found == state_->windows.end() ? nullptr : found->second.get();
}

WindowSystem::WindowRecord* WindowSystem::topLevelOf(WindowId window) const {
  WindowRecord* record = find(window);
  while (record && record->child) record = find(record->parent);
  return record;
}

WindowSystem::WindowRecord* WindowSystem::activeRecord() const {
  return find(state_->active);
}

WindowId WindowSystem::createWindow(WindowProcedure* procedure, const WindowOptions& options) {
  if (!started() || !procedure) return kNoWindow;
  // For a child window, options.owner names the parent.
  WindowRecord* parent = options.child ? find(options.owner) : nullptr;
  if (options.child && !parent) return kNoWindow;
  // Everything that can run out of memory comes before the window joins the registry and its list,
  // so that a failure leaves no trace of it.
  auto record = std::make_unique<WindowRecord>();
  record->id = state_->nextId++;
  record->procedure = procedure;
  record->child = options.child;
  record->parent = options.child ? options.owner : kNoWindow;
  // An owner that does not exist is dropped, and the window is created without one.
  record->owner = options.child || !exists(options.owner) ? kNoWindow : options.owner;
  record->rect = options.rect;
  record->title = options.title;
  const Rect client = screenClientRect(*record);
  // At least one pixel each way, so that a window with an empty client area still has a bitmap.
  record->bitmap = std::make_shared<Bitmap>(std::max(1, client.width()), std::max(1, client.height()));
  record->invalid = Rect{0, 0, client.width() - 1, client.height() - 1};
  std::vector<WindowId>& siblings = parent ? parent->children : state_->zOrder;
  // Makes the push_back below unable to throw once the window is in the registry.
  siblings.reserve(siblings.size() + 1);
  WindowRecord& window = *record;
  state_->windows.emplace(window.id, std::move(record));
  siblings.push_back(window.id);
  markChanged();

  // Kept by value because the handlers of Create, Size and activation may destroy the window,
  // leaving the reference dangling. That is why each later step asks exists, and why a window that
  // did not survive yields kNoWindow.
  const WindowId id = window.id;
  Message create{.kind = MessageKind::Create, .window = id};
  send(create);
  Message size{.kind = MessageKind::Size, .window = id};
  if (exists(id)) send(size);
  if (exists(id) && !options.child) activate(id);
  return exists(id) ? id : kNoWindow;
}

// Destroying allocates nothing until the windows are gone, so that memory running out cannot leave
// a window half destroyed.
void WindowSystem::destroyWindow(WindowId window) {
  WindowRecord* record = find(window);
  // A handler that destroys its own window again while handling Destroy ends here.
  if (!record || record->destroying) return;
  record->destroying = true;
  // Owned windows go first, the most recent first.
  for (WindowId owned = lastOwnedBy(window); owned != kNoWindow; owned = lastOwnedBy(window))
    destroyWindow(owned);
  // The records of the whole family are still in place while the handlers run, so they can still
  // query their windows; forgetFamily removes them afterwards.
  sendDestroy(window);
  const bool wasActive = state_->active == window;
  forgetFamily(window);
  if (wasActive) {
    // forget clears focus and capture but not active, so it is cleared here, also for the case
    // that no visible window is left.
    state_->active = kNoWindow;
    WindowId next = kNoWindow;
    for (const WindowId id : state_->zOrder) {
      // The list runs bottom first, so the last match is the topmost visible window.
      if (isVisible(id)) next = id;
    }
    if (next != kNoWindow) activate(next);
  }
  markChanged();
}

// Searches from the top. Windows already being destroyed are skipped because destroyWindow ignores
// them, and its loop over owned windows would otherwise get the same id forever.
WindowId WindowSystem::lastOwnedBy(WindowId window) const {
  for (auto id = state_->zOrder.rbegin(); id != state_->zOrder.rend(); ++id) {
    if (const WindowRecord* other = find(*id); other && other->owner == window && !other->destroying)
      return *id;
  }
  return kNoWindow;
}

// Destroy to the window, then to its descendants, parents before children.
void WindowSystem::sendDestroy(WindowId window) {
  WindowRecord* record = find(window);
  if (!record) return;
  // Set here too, because descendants are reached without passing through destroyWindow.
  record->destroying = true;
  Message destroy{.kind = MessageKind::Destroy, .window = window};
  record->procedure->handle(destroy);
  if ((record = find(window))) {
    // By index, since a handler may change the list of children and invalidate iterators.
    for (size_t i = 0; i < record->children.size(); ++i) sendDestroy(record->children[i]);
  }
}

// Drops the window and its descendants from the registry.
void WindowSystem::forgetFamily(WindowId window) {
  WindowRecord* record = find(window);
  if (!record) return;
  while (!record->children.empty()) {
    const WindowId child = record->children.back();
    forgetFamily(child);
    std::erase(record->children, child);  // forgetting the child did it, unless it had no record
  }
  // The window itself goes last, so that each child's forget still finds its parent's list.
  forget(window);
}

// Drops one window from the registry with everything that refers to it.
void WindowSystem::forget(WindowId window) {
  WindowRecord* record = find(window);
  if (!record) return;
  if (WindowRecord* parent = find(record->parent)) std::erase(parent->children, window);
  std::erase(state_->zOrder, window);
  if (state_->focus == window) state_->focus = kNoWindow;
  if (state_->capture == window) state_->capture = kNoWindow;
  state_->timers.killWindow(window);
  // Before the queue is cleared: once this returns, the timer thread delivers no more ticks for
  // the window, so the removal below catches the last one. The other way round, a tick could slip
  // in between.
  state_->preciseTimers.killWindow(window);
  state_->queue.removeMessages([&](const Message& message) { return message.window == window; });
  // Frees the record; pointers to it are dangling from here on.
  state_->windows.erase(window);
}

bool WindowSystem::exists(WindowId window) const {
  return find(window) != nullptr;
}

WindowId WindowSystem::parent(WindowId window) const {
  const WindowRecord* record = find(window);
  return record ? record->parent : kNoWindow;
}

WindowId WindowSystem::owner(WindowId window) const {
  const WindowRecord* record = find(window);
  return record ? record->owner : kNoWindow;
}

void WindowSystem::setTitle(WindowId window, std::u16string_view title) {
  if (WindowRecord* record = find(window)) {
    record->title = title;
    markChanged();
  }
}

std::u16string WindowSystem::title(WindowId window) const {
  const WindowRecord* record = find(window);
  return record ? record->title : std::u16string();
}

void WindowSystem::show(WindowId window, bool visible) {
  WindowRecord* record = find(window);
  if (!record || record->visible == visible) return;
  record->visible = visible;
  markChanged();
  if (!visible && state_->active == window) {
    // The topmost other visible window takes over.
    for (auto id = state_->zOrder.rbegin(); id != state_->zOrder.rend(); ++id) {
      // Returns at once, as activating reorders the list that the iterator walks.
      if (*id != window && isVisible(*id)) return activate(*id);
    }
  }
}

// Tells the window's own flag only: a shown child of a hidden parent still counts as visible.
bool WindowSystem::isVisible(WindowId window) const {
  const WindowRecord* record = find(window);
  return record && record->visible;
}

void WindowSystem::setEnabled(WindowId window, bool enabled) {
  if (WindowRecord* record = find(window)) record->enabled = enabled;
}

bool WindowSystem::isEnabled(WindowId window) const {
  const WindowRecord* record = find(window);
  return record && record->enabled;
}

// A window takes input while it and all its parents are enabled.
bool WindowSystem::acceptsInput(WindowId window) const {
  // The walk ends at the top-level window, whose parent is kNoWindow; its owner is not consulted.
  for (const WindowRecord* record = find(window); record; record = find(record->parent)) {
    if (!record->enabled || record->destroying) return false;
  }
  // An unknown window never enters the loop and must answer false.
  return exists(window);
}

// The client area in screen pixels.
Rect WindowSystem::screenClientRect(const WindowRecord& record) const {
  if (record.child) {
    const WindowRecord* parent = find(record.parent);
    const Rect origin = parent ? screenClientRect(*parent) : Rect{};
    // Offsets add up through the parents: in a dialog at (20, 60), a child at (10, 5) starts at
    // (30, 65), and its own child at (3, 4) starts at (33, 69).
    return record.rect.offset(origin.left, origin.top);
  }
  // Full screen wins over the window's own rectangle, which wins over the work area.
  if (record.fullScreen) return fullScreenRect(state_->metrics);
  if (!record.rect.empty()) return record.rect;
  return workArea(state_->metrics, record.menuBar != nullptr);
}

Rect WindowSystem::clientRect(WindowId window) const {
  const WindowRecord* record = find(window);
  if (!record) return {0, 0, 0, 0};
  const Rect client = screenClientRect(*record);
  return {0, 0, client.width(), client.height()};
}

Point WindowSystem::toScreen(WindowId window, Point point) const {
  const WindowRecord* record = find(window);
  // For an unknown window the point comes back unchanged.
  if (!record) return point;
  const Rect client = screenClientRect(*record);
  return {point.x + client.left, point.y + client.top};
}

void WindowSystem::moveChild(WindowId window, const Rect& rect) {
  WindowRecord* record = find(window);
  if (!record || !record->child) return;
  record->rect = rect;
  // Size may be sent from here and its handler may destroy the window, so the record must not be
  // used afterwards.
  updateClientSize(*record);
}

// After a change that may move the client area's edges: a fresh bitmap and
// Size when its size changed.
void WindowSystem::updateClientSize(WindowRecord& record) {
  const Rect client = screenClientRect(record);
  // Ahead of the size test, because a window that only moved keeps its bitmap but the screen must
  // still be composed again.
  markChanged();
  if (client.width() == record.bitmap->width() && client.height() == record.bitmap->height()) return;
  record.bitmap = std::make_shared<Bitmap>(std::max(1, client.width()), std::max(1, client.height()));
  record.invalid = Rect{0, 0, client.width() - 1, client.height() - 1};
  Message size{.kind = MessageKind::Size, .window = record.id};
  send(size);
}

void WindowSystem::invalidate(WindowId window, std::optional<Rect> rect) {
  WindowRecord* record = find(window);
  if (!record) return;
  // Inclusive edges, like the stored invalid area: a caller's {0, 0, 10, 10} becomes {0, 0, 9, 9}
  // before it is clipped to this.
  const Rect all{0, 0, record->bitmap->width() - 1, record->bitmap->height() - 1};
  // The caller's rectangle has exclusive right and bottom edges.
  const Rect area =
      rect ? Rect{rect->left, rect->top, rect->right - 1, rect->bottom - 1}.intersection(all) : all;
  if (area.empty()) return;
  if (!record->invalid) {
    record->invalid = area;
  } else {
    const Rect& old = *record->invalid;
    // One rectangle around both: {0, 0, 9, 9} and {50, 50, 59, 59} give {0, 0, 59, 59}, so the gap
    // between them is repainted too. The new value is complete before it overwrites the one that
    // old refers to.
    record->invalid = Rect{std::min(old.left, area.left), std::min(old.top, area.top),
                           std::max(old.right, area.right), std::max(old.bottom, area.bottom)};
  }
}

}  // namespace orv::plat
