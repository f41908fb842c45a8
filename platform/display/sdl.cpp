// The desktop backend on SDL2: a magnified, nearest-neighbour view of the screen and its input.
#include "platform/display/sdl.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/virtual_keys.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// The user events that wake() and requestRaise() push.
constexpr Sint32 kWakeCode = 0;
constexpr Sint32 kRaiseCode = 1;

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
void SdlDisplay::Deleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}
void SdlDisplay::Deleter::operator()(SDL_Cursor* cursor) const {
  SDL_FreeCursor(cursor);
}

SdlDisplay::SdlDisplay(Size screen) : screen_(screen) {}

std::unique_ptr<SdlDisplay> SdlDisplay::open(Size screen, std::optional<int> zoom, std::string& error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends the program as usual
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(screen));
  // These drivers open "windows" that nobody sees: a run on them would wait forever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    error = "SDL has only its " + driver + " video driver, which shows nothing";
    return nullptr;  // the destructor ends the subsystem
  }
  // X11 can show a surface directly; SDL would otherwise draw it through a GL
  // texture, which without a graphics card loads a software GL of some 50 MB.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Made at the screen's own size and hidden until the magnification is known.
  display->window_.reset(SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          screen.width, screen.height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  if (display->window_) {
    display->frame_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_ARGB8888));
  }
  if (!display->frame_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(display->frame_.get(),
                          SDL_BLENDMODE_NONE);  // copied as it is, the screen is opaque
  SDL_FillRect(display->frame_.get(), nullptr, 0xFFFFFFFF);
  SDL_SetWindowMinimumSize(display->window_.get(), screen.width, screen.height);
  const int magnified = zoom.value_or(fittingZoom(display->window_.get(), screen));
  SDL_SetWindowSize(display->window_.get(), screen.width * magnified, screen.height * magnified);
  SDL_SetWindowPosition(display->window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(display->window_.get());
  SDL_StartTextInput();
  return display;
}

SdlDisplay::~SdlDisplay() {
  cursor_.reset();
  frame_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::present(const Bitmap& screen) {
  if (screen.size() != screen_) return;  // the frame has the screen's size, fixed at start
  cairo_surface_flush(screen.surface());
  // Cairo's ARGB32 words are SDL's ARGB8888 words.
  const auto* from = cairo_image_surface_get_data(screen.surface());
  const int fromStride = cairo_image_surface_get_stride(screen.surface());
  auto* to = static_cast<unsigned char*>(frame_->pixels);
  for (int y = 0; y < screen_.height; ++y) {
    std::memcpy(to + y * frame_->pitch, from + y * fromStride, static_cast<size_t>(screen_.width) * 4);
  }
  show();
}

// The window's surface is fetched anew each time: a resize replaces it.
void SdlDisplay::show() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  placement_ = placeScreen({surface->w, surface->h}, screen_);
  pixelsPerPoint_ = width > 0 ? static_cast<double>(surface->w) / width : 1.0;
  constexpr uint8_t kBorder = 24;  // dark grey around the screen
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kBorder, kBorder, kBorder));
  SDL_Rect to{placement_.origin.x, placement_.origin.y, placement_.shown.width, placement_.shown.height};
  SDL_BlitScaled(frame_.get(), nullptr, surface, &to);
  SDL_UpdateWindowSurface(window_.get());
}

// Pointer positions come in window points, which are pixels unless the desktop scales windows.
Point SdlDisplay::toScreen(int windowX, int windowY) const {
  return placement_.toScreen({static_cast<int>(std::floor(windowX * pixelsPerPoint_)),
                              static_cast<int>(std::floor(windowY * pixelsPerPoint_))});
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
  event.user.code = kWakeCode;
  SDL_PushEvent(&event);
}

// Without SDL's events started, the request finds no queue and is dropped.
void SdlDisplay::requestRaise() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = kRaiseCode;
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
                        .point = toScreen(event.button.x, event.button.y)};
    case SDL_MOUSEMOTION:
      if (!penDown_) return std::nullopt;
      return InputEvent{.kind = Kind::PenMove, .point = toScreen(event.motion.x, event.motion.y)};
    case SDL_KEYDOWN:
      if (const std::optional<int> key = virtualKeyOfSdl(event.key.keysym.sym)) {
        return InputEvent{.kind = Kind::Key, .key = *key, .modifiers = modifiersOfSdl(event.key.keysym.mod)};
      }
      return std::nullopt;
    case SDL_TEXTINPUT:
      return InputEvent{.kind = Kind::Text, .text = utf8ToUtf16(event.text.text)};
    case SDL_QUIT:  // the window's close button; signals are left to their default
      return InputEvent{.kind = Kind::Close};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        show();
      return std::nullopt;
    case SDL_USEREVENT:
      if (event.user.code == kRaiseCode) {
        SDL_RestoreWindow(window_.get());
        SDL_RaiseWindow(window_.get());
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::u16string SdlDisplay::clipboardText() const {
  char* text = SDL_GetClipboardText();  // an empty text when there is none, never null
  std::u16string result = text && isValidUtf8(text) ? utf8ToUtf16(text) : std::u16string();
  SDL_free(text);
  return result;
}

void SdlDisplay::setClipboardText(std::u16string text) {
  SDL_SetClipboardText(utf16ToUtf8(text).c_str());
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
