// The push button control: a framed caption that the pen or the keyboard presses.
#pragma once

#include "platform/controls/control.h"

namespace orv::plat {

enum class CaptionAlign { Start, Centre, End };

// A press counts when the pen comes up on the button it went down on (it shows
// pressed while the pen is over it), or when Return or Space is pressed while it
// has the focus; each tells the parent with Notice::Clicked. The focused button
// has a second frame line inside.
class Button final : public Control {
 public:
  explicit Button(WindowSystem& windows);

  // Where the caption sits, across and down.
  void setAlignment(CaptionAlign across, CaptionAlign down);
  CaptionAlign across() const { return across_; }
  CaptionAlign down() const { return down_; }
  bool pressed() const { return pressed_ && inside_; }

  // Space between the caption and the frame, in pixels, on each side.
  static constexpr int kPadding = 4;

 private:
  bool onMessage(Message& message) override;
  void paint(DeviceContext& dc);
  void setInside(bool inside);

  CaptionAlign across_ = CaptionAlign::Start;
  CaptionAlign down_ = CaptionAlign::Centre;
  bool pressed_ = false;  // the pen went down on the button and is not lifted
  bool inside_ = false;   // ... and is over it
};

}  // namespace orv::plat
