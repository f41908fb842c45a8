// The desktop backend: one SDL window that shows the screen magnified and turns
// mouse, keyboard and text input into the handheld's pen and key events. It
// draws into the window's own surface, which needs no graphics-card driver.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/display.h"
#include "platform/display/screen_placement.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace orv::plat {

class SdlDisplay final : public Display {
 public:
  // Opens the window for a screen of `screen` pixels, magnified by `zoom`
  // (none: the largest whole factor that fits the desktop). None, with the
  // reason in `error`, when there is no desktop to open it on, also when SDL
  // can only offer its offscreen or dummy driver, which show nothing.
  static std::unique_ptr<SdlDisplay> open(Size screen, std::optional<int> zoom, std::string& error);
  ~SdlDisplay() override;

  void present(const Bitmap& screen) override;
  std::optional<InputEvent> nextEvent(int timeoutMs) override;
  uint64_t now() const override;
  bool headless() const override { return false; }
  void setCursor(Cursor cursor) override;
  void wake() override;
  std::u16string clipboardText() const override;
  void setClipboardText(std::u16string text) override;

  // Safe from any thread: asks the open window, if there is one, to come to the front.
  static void requestRaise();

 private:
  explicit SdlDisplay(Size screen);
  std::optional<InputEvent> translate(const SDL_Event& event);
  Point toScreen(int windowX, int windowY) const;
  void show();  // draws the last frame into the window, magnified and centred

  struct Deleter {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Cursor* cursor) const;
  };

  Size screen_;
  ScreenPlacement placement_;  // as last shown: the pointer maps through it
  double pixelsPerPoint_ = 1.0;
  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Surface, Deleter> frame_;  // the last screen presented
  std::unique_ptr<SDL_Cursor, Deleter> cursor_;
  bool penDown_ = false;
};

}  // namespace orv::plat
