// The desktop backend on SDL2: a magnified, nearest-neighbour view of the screen and its input.
#include "platform/display/sdl.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>

#include "platform/display/virtual_keys.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Window pixels to screen pixels, rounding towards minus infinity so that a
// captured pointer left of or above the window stays outside the screen.
int unzoom(int windowPixels, int zoom) {
  return windowPixels >= 0 ? windowPixels / zoom : -((-windowPixels + zoom - 1) / zoom);
}

// The largest whole magnification at which the window with its frame fits the desktop's usable area.
int fittingZoom(SDL_Window* window, Size screen) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &usable) != 0) return 1;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  const int across = (usable.w - left - right) / std::max(screen.width, 1);
  const int down = (usable.h - top - bottom) / std::max(screen.height, 1);
  return std::max(1, std::min(across, down));
}

SDL_SystemCursor systemCursor(Cursor cursor) {
  switch (cursor) {
    case Cursor::Cross:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Cursor::Hand:
      return SDL_SYSTEM_CURSOR_HAND;
    case Cursor::IBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::No:
      return SDL_SYSTEM_CURSOR_NO;
    case Cursor::SizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::SizeNesw:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case Cursor::SizeNs:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case Cursor::SizeNwse:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Cursor::SizeWe:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case Cursor::Wait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case Cursor::Arrow:
    case Cursor::Help:  // the desktop has no help or up-arrow pointer in common
    case Cursor::UpArrow:
    case Cursor::None:
      break;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

void SdlDisplay::Deleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}
void SdlDisplay::Deleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
void SdlDisplay::Deleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}
void SdlDisplay::Deleter::operator()(SDL_Cursor* cursor) const {
  SDL_FreeCursor(cursor);
}

SdlDisplay::SdlDisplay(Size screen, int zoom) : screen_(screen), zoom_(zoom) {}

std::unique_ptr<SdlDisplay> SdlDisplay::open(Size screen, std::optional<int> zoom, std::string& error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends the program as usual
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(screen, zoom.value_or(1)));
  // Made at the screen's own size and hidden until the magnification is known.
  display->window_.reset(SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          screen.width, screen.height, SDL_WINDOW_HIDDEN));
  if (display->window_) display->renderer_.reset(SDL_CreateRenderer(display->window_.get(), -1, 0));
  if (display->renderer_) {
    display->texture_.reset(SDL_CreateTexture(display->renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height));
  }
  if (!display->texture_) {
    error = SDL_GetError();
    return nullptr;  // the destructor frees what was made and the subsystem
  }
  SDL_SetTextureScaleMode(display->texture_.get(), SDL_ScaleModeNearest);
  if (!zoom) display->zoom_ = fittingZoom(display->window_.get(), screen);
  SDL_SetWindowSize(display->window_.get(), screen.width * display->zoom_, screen.height * display->zoom_);
  SDL_SetWindowPosition(display->window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(display->window_.get());
  SDL_StartTextInput();
  return display;
}

SdlDisplay::~SdlDisplay() {
  cursor_.reset();
  texture_.reset();
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::present(const Bitmap& screen) {
  if (screen.size() != screen_) return;  // the texture has the screen's size, fixed at start
  cairo_surface_flush(screen.surface());
  // Cairo's ARGB32 words are the texture's ARGB8888 words; the screen is opaque.
  SDL_UpdateTexture(texture_.get(), nullptr, cairo_image_surface_get_data(screen.surface()),
                    cairo_image_surface_get_stride(screen.surface()));
  show();
}

void SdlDisplay::show() {
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

std::optional<InputEvent> SdlDisplay::nextEvent(int timeoutMs) {
  const uint64_t deadline = now() + std::max(timeoutMs, 0);
  for (;;) {
    SDL_Event event;
    const int left = timeoutMs < 0 ? -1 : static_cast<int>(deadline - std::min(deadline, now()));
    if (!(left < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, left))) return std::nullopt;
    if (std::optional<InputEvent> input = translate(event)) return input;
    if (event.type == SDL_USEREVENT) return std::nullopt;  // woken by wake()
    if (timeoutMs >= 0 && now() >= deadline) return std::nullopt;
  }
}

void SdlDisplay::wake() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

// Only the left button is the pen; the pointer moves the pen while it is down.
std::optional<InputEvent> SdlDisplay::translate(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      penDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      return InputEvent{.kind = penDown_ ? Kind::PenDown : Kind::PenUp,
                        .point = {unzoom(event.button.x, zoom_), unzoom(event.button.y, zoom_)}};
    case SDL_MOUSEMOTION:
      if (!penDown_) return std::nullopt;
      return InputEvent{.kind = Kind::PenMove,
                        .point = {unzoom(event.motion.x, zoom_), unzoom(event.motion.y, zoom_)}};
    case SDL_KEYDOWN:
      if (const std::optional<int> key = virtualKeyOfSdl(event.key.keysym.sym)) {
        return InputEvent{.kind = Kind::Key, .key = *key};
      }
      return std::nullopt;
    case SDL_TEXTINPUT:
      return InputEvent{.kind = Kind::Text, .text = utf8ToUtf16(event.text.text)};
    case SDL_QUIT:  // the window's close button; signals are left to their default
      return InputEvent{.kind = Kind::Close};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) show();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

uint64_t SdlDisplay::now() const {
  return SDL_GetTicks64();
}

void SdlDisplay::setCursor(Cursor cursor) {
  SDL_ShowCursor(cursor == Cursor::None ? SDL_DISABLE : SDL_ENABLE);
  std::unique_ptr<SDL_Cursor, Deleter> next(SDL_CreateSystemCursor(systemCursor(cursor)));
  if (next) SDL_SetCursor(next.get());
  cursor_ = std::move(next);  // the old pointer is freed once it is no longer shown
}

}  // namespace orv::plat
