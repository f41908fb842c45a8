// The desktop backend: one SDL window that shows the screen magnified and turns
// mouse, keyboard and text input into the handheld's pen and key events.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace orv::plat {

class SdlDisplay final : public Display {
 public:
  // Opens the window for a screen of `screen` pixels, magnified by `zoom`
  // (none: the largest whole factor that fits the desktop). None, with the
  // reason in `error`, when there is no desktop to open it on.
  static std::unique_ptr<SdlDisplay> open(Size screen, std::optional<int> zoom, std::string& error);
  ~SdlDisplay() override;

  void present(const Bitmap& screen) override;
  std::optional<InputEvent> nextEvent(int timeoutMs) override;
  uint64_t now() const override;
  bool headless() const override { return false; }
  void setCursor(Cursor cursor) override;
  void wake() override;

  int zoom() const { return zoom_; }

 private:
  SdlDisplay(Size screen, int zoom);
  std::optional<InputEvent> translate(const SDL_Event& event);
  void show();  // copies the texture to the window

  struct Deleter {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Cursor* cursor) const;
  };

  Size screen_;
  int zoom_;
  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Renderer, Deleter> renderer_;
  std::unique_ptr<SDL_Texture, Deleter> texture_;
  std::unique_ptr<SDL_Cursor, Deleter> cursor_;
  bool penDown_ = false;
};

}  // namespace orv::plat
