// The window system: a tree of windows on one screen, one message queue,
// nested message loops, timers, focus, capture, painting, the title bar with its
// done button, the soft-key menu bar with popups, the input panel and cursors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/wm/menu.h"
#include "platform/wm/message.h"

namespace orv::plat {

class Display;

enum class DoneButton { None, Ok, Cancel };

// The handheld's cursors, by the names scripts use.
enum class Cursor { Arrow, Cross, Hand, Help, IBeam, No, SizeAll, SizeNesw, SizeNs, SizeNwse, SizeWe, UpArrow, Wait, None };

struct WindowOptions {
  WindowId owner = kNoWindow;   // top-level windows: the owner; child windows: the parent
  bool child = false;           // a child window inside its parent's client area
  Rect rect;                    // child windows: in the parent's client pixels
  std::u16string title;
};

struct ScreenMetrics {
  Size size{240, 320};
  int dpi = 96;
  int titleBarHeight = 26;  // pixels: 26 DIPs
  int menuBarHeight = 26;
};

// One per process, made by the host with its display backend.
class WindowSystem {
 public:
  static WindowSystem& instance();
  // Installs the display (headless or a real window) and the screen's metrics.
  void start(std::unique_ptr<Display> display, ScreenMetrics metrics);
  bool started() const;
  const ScreenMetrics& metrics() const;

  // Creates a window whose messages go to `procedure` (not owned; it must
  // outlive the window). Sends Create before returning. kNoWindow on failure.
  WindowId createWindow(WindowProcedure* procedure, const WindowOptions& options);
  // Sends Destroy, then forgets the window and its children.
  void destroyWindow(WindowId window);
  bool exists(WindowId window) const;

  void setTitle(WindowId window, std::u16string_view title);
  void show(WindowId window, bool visible);
  void setEnabled(WindowId window, bool enabled);
  bool isEnabled(WindowId window) const;
  void activate(WindowId window);  // brings a top-level window to the front and activates it
  WindowId activeWindow() const;
  // The client rectangle in the window's own pixels (left and top 0, right and bottom exclusive).
  Rect clientRect(WindowId window) const;
  // Client pixels of `window` to screen pixels.
  Point toScreen(WindowId window, Point point) const;

  void setFocus(WindowId window);
  WindowId focus() const;
  void setCapture(WindowId window);
  void releaseCapture();

  // Marks part of the client area (exclusive right/bottom) for repainting;
  // Paint comes when the loop is idle.
  void invalidate(WindowId window, std::optional<Rect> rect = std::nullopt);

  // Window timers tick as Timer messages on the loop's thread. Precise timers
  // run on a thread of their own and their ticks are handed to the loop,
  // coalesced while a tick is still waiting.
  bool setTimer(WindowId window, uint32_t timerId, uint32_t milliseconds, bool precise = false);
  void killTimer(WindowId window, uint32_t timerId);

  void post(const Message& message);
  // Runs the loop until a quit message; loops nest, and a quit ends the innermost.
  int runLoop();
  void postQuit(int code);

  // The soft-key menu bar of a top-level window (none: no menu bar).
  void setMenuBar(WindowId window, std::shared_ptr<Menu> menu);
  std::shared_ptr<Menu> menuBar(WindowId window) const;
  bool hasMenuBar(WindowId window) const;
  // Shows a popup at a screen point and waits for the choice: the command id, 0 when dismissed.
  int trackPopup(WindowId owner, const Menu& menu, Point screenPoint);

  void setDoneButton(WindowId window, DoneButton button);
  void setFullScreen(WindowId window, bool fullScreen);
  // The input panel: raising it covers the bottom of the work area.
  void setInputPanel(WindowId window, bool raised);
  bool inputPanelRaised() const;
  void showInputPanelButton(WindowId window, bool visible);
  // The visible work area: from below the title bar to above the input panel (or the screen's bottom).
  Rect visibleDesktop() const;

  Cursor setCursor(Cursor cursor);  // returns the previous one
  Cursor cursor() const;

  // The screen as it was last composed (title bar, windows, menu bar, input panel).
  const Bitmap& screen() const;
  Display& display() const;
};

}  // namespace orv::plat
