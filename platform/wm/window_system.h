// The window system: a tree of windows on one screen, one message queue,
// nested message loops, timers, focus, capture, painting, the title bar with its
// done button, the soft-key menu bar with popups, the input panel and cursors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/wm/menu.h"
#include "platform/wm/message.h"

namespace orv::plat {

class Display;
struct InputEvent;
struct ChromeHit;
struct PopupLayout;
struct PanelKey;

enum class DoneButton { None, Ok, Cancel };

// The handheld's cursors, by the names scripts use.
enum class Cursor {
  Arrow,
  Cross,
  Hand,
  Help,
  IBeam,
  No,
  SizeAll,
  SizeNesw,
  SizeNs,
  SizeNwse,
  SizeWe,
  UpArrow,
  Wait,
  None
};

struct WindowOptions {
  WindowId owner = kNoWindow;  // top-level windows: the owner; child windows: the parent
  bool child = false;          // a child window inside its parent's client area
  // Child windows: in the parent's client pixels. Top-level windows: empty to
  // fill the work area, else a dialog's client area in screen pixels.
  Rect rect{};
  std::u16string title{};
};

struct ScreenMetrics {
  Size size{240, 320};
  int dpi = 96;
  int titleBarHeight = 26;    // pixels: 26 DIPs
  int menuBarHeight = 26;     // pixels: 26 DIPs
  int inputPanelHeight = 80;  // pixels: 80 DIPs

  // The metrics of a screen of the size and resolution, the bars scaled by dpi / 96.
  static ScreenMetrics forScreen(Size size, int dpi);
  // Device-independent pixels to this screen's pixels.
  int dip(int dips) const { return dips * dpi / 96; }
};

// One per process, made by the host with its display backend (tests make their own).
class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  static WindowSystem& instance();
  // Installs the display (headless or a real window) and the screen's metrics.
  void start(std::unique_ptr<Display> display, ScreenMetrics metrics);
  bool started() const;
  const ScreenMetrics& metrics() const;

  // Creates a window whose messages go to `procedure` (not owned; it must
  // outlive the window). Sends Create, then Size, before returning; the window
  // is visible. Top-level windows become active. kNoWindow on failure.
  WindowId createWindow(WindowProcedure* procedure, const WindowOptions& options);
  // Destroys the windows it owns first, then sends Destroy to the window and
  // then to its children (parents before children); then all of them are
  // forgotten along with their timers and queued messages.
  void destroyWindow(WindowId window);
  bool exists(WindowId window) const;
  WindowId parent(WindowId window) const;  // child windows: the parent; else kNoWindow
  WindowId owner(WindowId window) const;   // top-level windows: the owner; else kNoWindow

  void setTitle(WindowId window, std::u16string_view title);
  std::u16string title(WindowId window) const;
  void show(WindowId window, bool visible);
  bool isVisible(WindowId window) const;
  void setEnabled(WindowId window, bool enabled);
  bool isEnabled(WindowId window) const;
  // Brings the top-level window (of a child: its top-level window) to the front and activates it.
  void activate(WindowId window);
  WindowId activeWindow() const;
  // The client rectangle in the window's own pixels (left and top 0, right and bottom exclusive).
  Rect clientRect(WindowId window) const;
  // Client pixels of `window` to screen pixels.
  Point toScreen(WindowId window, Point point) const;
  // Moves a child window to `rect` (its parent's client pixels, inclusive);
  // Size follows when its size changed. Top-level windows do not move.
  void moveChild(WindowId window, const Rect& rect);

  // KillFocus goes to the window losing the focus, then SetFocus to the one
  // receiving it; focus() already answers the new window during both.
  void setFocus(WindowId window);
  WindowId focus() const;
  // While a window holds the capture, every pen event goes to it.
  void setCapture(WindowId window);
  void releaseCapture();
  WindowId capture() const;

  // Marks part of the client area (exclusive right/bottom) for repainting;
  // Paint comes when the loop is idle.
  void invalidate(WindowId window, std::optional<Rect> rect = std::nullopt);

  // Window timers tick as Timer messages on the loop's thread, on the
  // display's clock, at least 10 ms apart. Precise timers run on a thread of
  // their own (headless: on the virtual clock like window timers) and their
  // ticks are handed to the loop, coalesced while a tick is still waiting.
  // A timer is keyed by (window, timerId); setting it again restarts it.
  bool setTimer(WindowId window, uint32_t timerId, uint32_t milliseconds, bool precise = false);
  void killTimer(WindowId window, uint32_t timerId);

  void post(const Message& message);
  // Hands the message to the window's procedure now, with default processing
  // when unhandled; false when the window does not exist or did not handle it.
  bool send(Message& message);
  // Runs the loop until a quit message; loops nest, and a quit ends the innermost.
  int runLoop();
  void postQuit(int code);

  // The soft-key menu bar of a top-level window (none: no menu bar).
  void setMenuBar(WindowId window, std::shared_ptr<Menu> menu);
  std::shared_ptr<Menu> menuBar(WindowId window) const;
  bool hasMenuBar(WindowId window) const;
  // Shows a popup at a screen point and waits for the choice: the command id,
  // 0 when dismissed. Command messages are not sent.
  int trackPopup(WindowId owner, const Menu& menu, Point screenPoint);

  // OK sends Command 1, the X Command 2; unhandled, both close the window.
  void setDoneButton(WindowId window, DoneButton button);
  DoneButton doneButton(WindowId window) const;
  // A full-screen window covers the title bar and the menu bar.
  void setFullScreen(WindowId window, bool fullScreen);
  // The input panel: raising it covers the bottom of the work area; every
  // top-level window is told with SettingChange(InputPanel).
  void setInputPanel(WindowId window, bool raised);
  bool inputPanelRaised() const;
  void showInputPanelButton(WindowId window, bool visible);
  bool inputPanelButtonShown(WindowId window) const;
  // The visible work area (inclusive): from below the title bar to above the
  // raised input panel, or to the screen's bottom while it is down.
  Rect visibleDesktop() const;

  Cursor setCursor(Cursor cursor);  // returns the previous one
  Cursor cursor() const;

  // The screen as it was last composed (title bar, windows, menu bar, input panel).
  const Bitmap& screen() const;
  Display& display() const;

 private:
  struct State;
  struct WindowRecord;

  // Windows (window_system.cpp, painting.cpp).
  WindowRecord* find(WindowId window) const;
  WindowRecord* topLevelOf(WindowId window) const;
  WindowRecord* activeRecord() const;
  bool acceptsInput(WindowId window) const;
  bool onScreen(WindowId window) const;
  bool showsMenuBar(const WindowRecord* record) const;
  Rect screenClientRect(const WindowRecord& record) const;
  void updateClientSize(WindowRecord& record);
  void forget(WindowId window);
  void forgetFamily(WindowId window);
  void sendDestroy(WindowId window);
  // The topmost window that `window` owns and that is not being destroyed; kNoWindow when none.
  WindowId lastOwnedBy(WindowId window) const;
  void activateTopLevel(WindowId window, bool byClick);
  std::vector<WindowId> windowsInPaintOrder() const;
  void markChanged();

  // The loop (message_loop.cpp, painting.cpp): one step, a quit code when a quit arrived.
  std::optional<int> step();
  void dispatchQueued(Message& message);
  bool postDueTimers();
  int timeoutUntilNextTimer() const;
  bool paintInvalid();  // true when a window is still invalid afterwards
  void composeIfChanged();
  void compose();

  // Input (input.cpp, popup.cpp).
  void handleInput(const InputEvent& event);
  void handlePen(const InputEvent& event);
  void sendPen(WindowId window, const InputEvent& event);
  void sendKey(MessageKind kind, int key, int modifiers = 0);
  void typeKey(int key, int modifiers = 0);  // as a key pressed on the keyboard: down, then up
  void typeText(std::u16string_view text);
  void pressPanelKey(const PanelKey& key);
  WindowId windowAt(Point screenPoint) const;
  std::optional<ChromeHit> chromeAt(Point screenPoint) const;
  void pressChrome(ChromeHit hit);
  void pressSoftKey(int index);
  int runPopup(WindowId owner, const Menu& menu, const PopupLayout& layout);
  void endPopup(int choice);
  void handlePopupPen(const InputEvent& event);
  void handlePopupKey(int key);
  void choosePopupItem(int level, int item);

  std::unique_ptr<State> state_;
};

}  // namespace orv::plat
