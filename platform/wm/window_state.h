// The window system's private state, shared by the files that implement it.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/display.h"
#include "platform/wm/input_panel.h"
#include "platform/wm/message_queue.h"
#include "platform/wm/screen_layout.h"
#include "platform/wm/timers.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

struct WindowSystem::WindowRecord {
  WindowId id = kNoWindow;
  WindowProcedure* procedure = nullptr;
  bool child = false;
  WindowId parent = kNoWindow;     // child windows
  WindowId owner = kNoWindow;      // top-level windows
  std::vector<WindowId> children;  // bottom first
  // Child windows: in the parent's client pixels; dialogs: in screen pixels;
  // empty for top-level windows that fill the work area.
  Rect rect;
  std::u16string title;
  bool visible = true;
  bool enabled = true;
  bool fullScreen = false;
  bool destroying = false;
  bool inputPanelButton = true;
  DoneButton doneButton = DoneButton::Cancel;
  std::shared_ptr<Menu> menuBar;
  std::optional<Rect> invalid;  // inclusive client pixels
  // Shared so that a paint in progress keeps its target when the window goes or resizes.
  std::shared_ptr<Bitmap> bitmap;
};

// A part of the screen's furniture that a pen press can land on.
struct ChromeHit {
  enum class Kind { None, DoneButton, SoftKey, InputPanelButton, PanelKey } kind = Kind::None;
  int index = 0;  // the soft key or panel key
  friend bool operator==(const ChromeHit&, const ChromeHit&) = default;
};

// An open popup of a trackPopup run; submenus opened from it stack above it.
struct OpenPopup {
  const Menu* menu = nullptr;
  std::shared_ptr<const Menu> keep;  // a submenu's, kept while it is open
  PopupLayout layout;
  int highlighted = -1;  // the item under the pressed pen, or the one keys moved to
};

struct WindowSystem::State {
  State();

  std::unique_ptr<Display> display;
  ScreenMetrics metrics;
  // The composed screen, made when first drawn or measured in, so that a run that shows nothing
  // loads no graphics library.
  Bitmap& screen();
  std::unique_ptr<Bitmap> screenBitmap;
  std::unordered_map<WindowId, std::unique_ptr<WindowRecord>> windows;
  std::vector<WindowId> zOrder;  // top-level windows, bottom first
  WindowId nextId = 1;
  WindowId active = kNoWindow;
  WindowId focus = kNoWindow;
  WindowId capture = kNoWindow;

  MessageQueue queue;
  WindowTimers timers;
  PreciseTimers preciseTimers;

  bool inputPanelRaised = false;
  bool panelShift = false;  // the panel's Shift key is on, for the next character
  Cursor cursor = Cursor::Arrow;
  bool changed = true;  // the screen must be composed again

  // The pen: where the press started, so that its moves and release follow it.
  // Chrome: on the furniture or in a popup; Swallowed: nothing follows it.
  enum class Press { None, Window, Chrome, Swallowed } press = Press::None;
  ChromeHit pressedChrome;

  std::vector<OpenPopup> popups;              // of the running popup, bottom first
  std::optional<int>* popupResult = nullptr;  // where the running popup's choice goes; null when none runs
};

}  // namespace orv::plat
