// Painting: Paint messages for the invalid parts of windows, and composing the
// screen from the windows' bitmaps and the screen's furniture.
#include "platform/gfx/device_context.h"
#include "platform/wm/chrome.h"
#include "platform/wm/window_state.h"

namespace orv::plat {

// Sets the flag that composeIfChanged tests and compose clears at its end, so several changes
// between two compositions cost one redraw.
void WindowSystem::markChanged() {
  state_->changed = true;
}

// Top-level windows bottom first, each followed by its descendants (parents before children).
std::vector<WindowId> WindowSystem::windowsInPaintOrder() const {
  std::vector<WindowId> order;
  // A stack popped at its back, hence both reversed copies: zOrder {1, 2} with children {3, 4}
  // under 1 comes out as 1, 3, 4, 2.
  std::vector<WindowId> pending(state_->zOrder.rbegin(), state_->zOrder.rend());
  while (!pending.empty()) {
    const WindowId id = pending.back();
    pending.pop_back();
    const WindowRecord* record = find(id);
    if (!record) continue;
    order.push_back(id);
    pending.insert(pending.end(), record->children.rbegin(), record->children.rend());
  }
  return order;
}

// Walks up the parents, as a hidden ancestor hides the window too. An unknown id skips the loop,
// and the final exists turns that into false.
bool WindowSystem::onScreen(WindowId window) const {
  for (const WindowRecord* record = find(window); record; record = find(record->parent)) {
    if (!record->visible) return false;
  }
  return exists(window);
}

// Returns whether a visible window is invalid again after its Paint; step then polls for input
// with a zero timeout instead of waiting.
bool WindowSystem::paintInvalid() {
  bool stillInvalid = false;
  for (const WindowId id : windowsInPaintOrder()) {
    // The order is a snapshot and a Paint handler may destroy windows, so each id is looked up
    // afresh.
    WindowRecord* record = find(id);
    if (!record || !record->invalid || !onScreen(id)) continue;
    const Rect clip = *record->invalid;
    // Cleared before the message goes out, so that an area the handler invalidates itself is kept
    // for the next pass.
    record->invalid.reset();
    // Shares ownership of the bitmap, because `dc` draws into it while the handler may destroy the
    // window; `record` is not used after the send for the same reason.
    const std::shared_ptr<Bitmap> bitmap = record->bitmap;
    DeviceContext dc(*bitmap);
    dc.clipTo(clip);
    Message paint{.kind = MessageKind::Paint, .window = id, .dc = &dc};
    send(paint);
    markChanged();
  }
  for (const WindowId id : windowsInPaintOrder()) {
    if (const WindowRecord* record = find(id); record->invalid && onScreen(id)) stillInvalid = true;
  }
  return stillInvalid;
}

void WindowSystem::composeIfChanged() {
  if (!state_->changed) return;
  compose();
  state_->display->present(state_->screen());
}

void WindowSystem::compose() {
  const ScreenMetrics& metrics = state_->metrics;
  DeviceContext dc(state_->screen());
  dc.fillRect(fullScreenRect(metrics), kWhite);
  for (const WindowId id : windowsInPaintOrder()) {
    const WindowRecord* record = find(id);
    if (!onScreen(id)) continue;
    // Limits the clipping below to this window; otherwise one child's clip would also cut the
    // windows drawn after it.
    DeviceContext::StateSaver saver(dc);
    // A child shows only inside its parents' client areas.
    for (const WindowRecord* outer = find(record->parent); outer; outer = find(outer->parent)) {
      dc.clipTo(screenClientRect(*outer));
    }
    const Rect to = screenClientRect(*record);
    const Bitmap& bitmap = *record->bitmap;
    dc.drawBitmap(bitmap, {0, 0, bitmap.width() - 1, bitmap.height() - 1}, to);
  }
  const WindowRecord* active = activeRecord();
  // With no active window the title bar is still drawn, with an empty title and no done button; a
  // full-screen active window suppresses it.
  if (!active || !active->fullScreen) {
    drawTitleBar(dc, metrics, active ? active->title : std::u16string(),
                 active ? active->doneButton : DoneButton::None);
  }
  const bool menuBar = showsMenuBar(active);
  // Dereferences the active window and its menu bar, so showsMenuBar must be false when either is
  // null.
  if (menuBar) drawMenuBar(dc, metrics, *active->menuBar, active->inputPanelButton, state_->inputPanelRaised);
  if (state_->inputPanelRaised) drawInputPanel(dc, inputPanelRect(metrics, menuBar), metrics, state_->panelShift);
  // Popups last: one that opens upward over the raised panel stays readable.
  for (const OpenPopup& popup : state_->popups) {
    drawPopup(dc, metrics, *popup.menu, popup.layout, popup.highlighted);
  }
  state_->changed = false;
}

}  // namespace orv::plat
