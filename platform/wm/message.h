// The typed messages that the window system hands to window procedures.
#pragma once

#include <cstdint>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace orv::plat {

class DeviceContext;

// Windows are small integer ids looked up in the window system; 0 is none, and
// a stale or forged id finds nothing.
using WindowId = uint32_t;
inline constexpr WindowId kNoWindow = 0;

enum class MessageKind {
  Create,     // the window exists; sent from createWindow before it returns
  Destroy,    // the window is going; sent from destroyWindow
  Size,       // the client area changed size
  Activate,   // the window became active (`byClick` when a pen press did it) or inactive (`active` false)
  SetFocus,   // the window received the focus; `other` lost it
  KillFocus,  // the window lost the focus; `other` receives it
  Paint,      // paint the client area into `dc` (its clip is the invalid region's bounds)
  Close,      // asked to close (done button, window manager)
  KeyDown,    // `key`: a virtual-key code, `modifiers`: the keys held with it
  KeyUp,
  Char,       // `key`: a UTF-16 unit typed
  PenDown,    // `point`: client pixels
  PenMove,
  PenUp,
  Timer,          // `timerId`: the id given to setTimer
  Command,        // `commandId`: a menu command or the done button (1 OK, 2 cancel)
  InitMenuPopup,  // a popup of the window's menu bar is about to open
  SettingChange,  // the input panel or the screen changed; `settingCode` says which
  // From a control to its parent window: `other` is the control's window.
  Notify,        // `notice` says what happened
  ControlColor,  // the control is about to paint: the parent may set `textColor` and `backColor`
};

enum class SettingCode { InputPanel, ScreenReset };

// What a control tells its parent.
enum class Notice { Clicked, SelectionChanged, Changed, Scrolled };

// The keys held down with a key, as bits of `Message::modifiers`.
inline constexpr int kModShift = 1;
inline constexpr int kModControl = 2;
inline constexpr int kModAlt = 4;

struct Message {
  MessageKind kind;
  WindowId window = kNoWindow;
  Point point{};
  int key = 0;
  int modifiers = 0;
  uint32_t timerId = 0;
  int commandId = 0;
  WindowId other = kNoWindow;
  bool active = false;
  bool byClick = false;
  SettingCode settingCode = SettingCode::InputPanel;
  DeviceContext* dc = nullptr;
  Notice notice = Notice::Clicked;
  Color textColor = kBlack;
  Color backColor = kWhite;
};

// A window's behaviour. `handle` returns true when it handled the message;
// otherwise the window system applies its default processing: Close destroys
// the window, Command 1 and 2 (the done button) send Close, the rest do
// nothing. A procedure that answers the done button itself reports it handled,
// or its Close handling runs a second time.
class WindowProcedure {
 public:
  virtual ~WindowProcedure() = default;
  virtual bool handle(Message& message) = 0;
};

}  // namespace orv::plat
