// The shared part of the control window classes: a child window whose procedure
// the control is, its window text and font, and its talk with the parent window.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/message.h"

namespace orv::plat {

class WindowSystem;

struct ControlColors {
  Color text = kBlack;
  Color back = kWhite;
};

// A control tells its parent window what happened with Notify messages and
// asks it for its colours with ControlColor before painting. Focus leaving it
// is passed on to the parent as KillFocus, so that the parent sees the focus
// move between its controls; keys, characters and timers the control does not
// use go on to the parent too.
class Control : public WindowProcedure {
 public:
  explicit Control(WindowSystem& windows);
  // The window must not outlive its procedure.
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Creates the control as a visible child window of `parent` over `rect`
  // (the parent's client pixels, inclusive); false when no window resulted.
  bool create(WindowId parent, const Rect& rect);
  void destroy();
  // Destroys the window, then the control. A control that is handling a message (which can run
  // script that lets go of the control's owner) goes once that message is handled.
  void dispose();
  // Moves the window and repaints it.
  void move(const Rect& rect);
  WindowId window() const { return window_; }
  bool exists() const;

  // The window text: an edit box's content, a button's caption.
  virtual void setText(std::u16string text);
  virtual std::u16string text() const { return text_; }
  // Takes effect at the next paint: the control is not redrawn.
  void setFont(const Font& font) { font_ = font; }
  const Font& font() const { return font_; }

  bool handle(Message& message) final;
  // Marks the whole window for painting.
  void repaint();

 protected:
  // The control's own handling; false leaves the message to the common part.
  virtual bool onMessage(Message& message) = 0;

  void notify(Notice notice);
  ControlColors colors();
  // The client area as an inclusive rectangle from 0, 0.
  Rect bounds() const;

  WindowSystem& windows_;
  std::u16string text_;

 private:
  class Handling;

  bool passToParent(Message& message);

  WindowId window_ = kNoWindow;
  Font font_;
  bool dying_ = false;
  int handling_ = 0;  // messages in hand, nested
  bool disposed_ = false;
};

// A control owned through dispose.
struct DisposeControl {
  void operator()(Control* control) const { control->dispose(); }
};
using OwnedControl = std::unique_ptr<Control, DisposeControl>;

}  // namespace orv::plat
