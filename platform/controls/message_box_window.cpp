// The message box window: its painting, its buttons under the pen and keys, and its nested loop.
#include "platform/controls/message_box_window.h"

#include <cstring>
#include <vector>

#include "platform/controls/dialog_look.h"
#include "platform/controls/message_box_layout.h"
#include "platform/controls/modal_dialog.h"
#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Asks the user a question in a modal window and hands back the chosen button's word.
// runMessageBoxWindow turns the words into labels, measures and lays out the text, then lends a
// stack-held procedure to runModalDialog. That procedure paints from the finished layout and turns
// pen, key and close messages into an answer through give(), which posts the quit that ends the
// nested loop; the answer is read once the loop has returned. Words, labels and button rectangles
// are matched by index, so their order and number must agree.
struct ButtonLabel {
  const char* word;
  const char16_t* label;
};

constexpr ButtonLabel kButtonLabels[] = {
    {"ok", u"OK"}, {"cancel", u"Cancel"}, {"yes", u"Yes"}, {"no", u"No"}};

// Compares the characters, not the pointers, since the words come from the caller. An unknown word
// is labelled "?" but still comes back unchanged as the answer.
std::u16string labelOf(const char* word) {
  for (const ButtonLabel& button : kButtonLabels) {
    if (std::strcmp(button.word, word) == 0) return button.label;
  }
  return u"?";
}

struct IconLook {
  const char16_t* glyph;
  Color disc;
  Color mark;
};

// Information leaves the switch to reach the last return, which also serves a value outside the
// listed cases.
IconLook iconLook(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return {u"x", {200, 32, 32}, kWhite};
    case MessageIcon::Question:
      return {u"?", {0, 96, 200}, kWhite};
    case MessageIcon::Warning:
      return {u"!", {240, 176, 0}, kBlack};
    case MessageIcon::Information:
      break;
  }
  return {u"i", {0, 96, 200}, kWhite};
}

class MessageBoxWindow final : public WindowProcedure {
 public:
  // The caption is copied, but words stays a view: the caller's array must outlive this object and
  // hold at least one word, because Return takes front() and Escape or closing takes back().
  MessageBoxWindow(WindowSystem& windows, MessageBoxLayout layout, const MessageBoxMetrics& metrics,
                   std::u16string_view caption, std::span<const char* const> words,
                   std::vector<std::u16string> labels, MessageIcon icon)
      : windows_(windows),
        layout_(std::move(layout)),
        metrics_(metrics),
        caption_(caption),
        words_(words),
        labels_(std::move(labels)),
        icon_(icon) {}

  const std::optional<std::string>& answer() const { return answer_; }

  bool handle(Message& message) override {
    // Taken from each message, so the capture and redraw calls below have their window without a
    // setter after creation.
    window_ = message.window;
    switch (message.kind) {
      case MessageKind::Paint:
        paint(*message.dc);
        return true;
      case MessageKind::PenDown:
        pressed_ = buttonAt(message.point);
        pressedInside_ = pressed_ >= 0;
        // With the capture held, moves and the lift still arrive when the pen leaves the window;
        // PenUp must release it.
        if (pressedInside_) {
          windows_.setCapture(window_);
          windows_.invalidate(window_);
        }
        return true;
      case MessageKind::PenMove:
        // Redraws when the pen crosses the pressed button's edge, not on each move. With button 0
        // pressed, sliding onto button 1 counts as outside, and sliding back restores the press.
        if (pressed_ >= 0 && pressedInside_ != (buttonAt(message.point) == pressed_)) {
          pressedInside_ = !pressedInside_;
          windows_.invalidate(window_);
        }
        return true;
      case MessageKind::PenUp:
        // Lifting outside the pressed button drops the press without an answer. The index still
        // selects the word, so it is cleared after give().
        if (pressed_ >= 0) {
          windows_.releaseCapture();
          if (pressedInside_) give(words_[pressed_]);
          pressed_ = -1;
          windows_.invalidate(window_);
        }
        return true;
      case MessageKind::KeyDown:
        if (message.key == kKeyReturn) give(words_.front());
        if (message.key == kKeyEscape)
          give(words_.back());  // the last button is cancel or no, when there is one
        return true;
      case MessageKind::Close:
      case MessageKind::Destroy:  // taken away with its owner: the loop must still end
        give(words_.back());
        return true;
      default:
        return false;
    }
  }

 private:
  int buttonAt(Point point) const {
    for (size_t i = 0; i < layout_.buttons.size(); ++i) {
      if (layout_.buttons[i].contains(point)) return static_cast<int>(i);
    }
    return -1;
  }

  // The first answer ends the box's loop; later ones (its own Destroy) change nothing.
  void give(const char* word) {
    if (answer_) return;
    answer_ = word;
    windows_.postQuit(0);
  }

  void paint(DeviceContext& dc) const {
    // Client coordinates start at 0 and are inclusive: a box 240 wide gives right = 239. The
    // rectangle() and ellipse() calls below are passed the edge plus one.
    const Rect all{0, 0, layout_.box.width() - 1, layout_.box.height() - 1};
    const Font text{.family = "Tahoma", .height = metrics_.lineHeight};
    const Font bold{.family = "Tahoma", .height = metrics_.lineHeight, .weight = 700};
    dc.fillRect(all, kWhite);
    dc.fillRect(layout_.caption, kDialogCaption);
    dc.setFont(bold);
    dc.setTextColor(kWhite);
    const Rect captionText{metrics_.padding, 0, all.right - metrics_.padding, layout_.caption.bottom};
    // Centres the line in the bar: a bar of 24 with a line height of 16 starts the text at 4.
    dc.drawText(captionText.left, (layout_.caption.height() - metrics_.lineHeight) / 2, caption_,
                captionText);
    dc.setPen(Pen{kDialogFrame});
    dc.setBrush(std::nullopt);
    dc.rectangle(0, 0, all.right + 1, all.bottom + 1);

    const IconLook look = iconLook(icon_);
    const Rect& icon = layout_.icon;
    dc.setPen(std::nullopt);
    dc.setBrush(look.disc);
    dc.ellipse(icon.left, icon.top, icon.right + 1, icon.bottom + 1);
    // An icon 32 pixels high gets a glyph of 32 * 2 / 3 = 21.
    dc.setFont({.family = "Tahoma", .height = icon.height() * 2 / 3, .weight = 700});
    dc.setTextColor(look.mark);
    drawCentredText(dc, icon, look.glyph);

    dc.setFont(text);
    dc.setTextColor(kBlack);
    const Rect textArea{layout_.firstLine.x, layout_.caption.bottom + 1, all.right - metrics_.padding,
                        all.bottom};
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
      const int y = layout_.firstLine.y + static_cast<int>(i) * metrics_.lineHeight;
      dc.drawText(layout_.firstLine.x, y, layout_.lines[i], textArea);
    }

    for (size_t i = 0; i < layout_.buttons.size(); ++i) {
      const Rect& button = layout_.buttons[i];
      // Return presses the first button: it has a second frame line inside.
      drawDialogButton(dc, button, labels_[i], static_cast<int>(i) == pressed_ && pressedInside_, i == 0);
    }
  }

  WindowSystem& windows_;
  MessageBoxLayout layout_;
  MessageBoxMetrics metrics_;
  std::u16string caption_;
  std::span<const char* const> words_;
  std::vector<std::u16string> labels_;
  MessageIcon icon_;
  WindowId window_ = kNoWindow;
  int pressed_ = -1;  // the button under a pen press, while the pen is down
  bool pressedInside_ = false;
  // Empty until give() records a word; once set, it also blocks a second quit.
  std::optional<std::string> answer_;
};

}  // namespace

std::optional<std::string> runMessageBoxWindow(WindowSystem& windows, std::u16string_view text,
                                               std::u16string_view caption,
                                               std::span<const char* const> words, MessageIcon icon) {
  const MessageBoxMetrics metrics = messageBoxMetrics(windows.metrics().dpi);
  std::vector<std::u16string> labels;
  for (const char* word : words) labels.push_back(labelOf(word));

  Bitmap scratch(1, 1);  // measuring needs a context, not a surface of any size
  DeviceContext measurer(scratch);
  // Same family, height and weight as the body font in paint(); if they differed, the wrapped
  // lines would no longer match the drawn widths.
  measurer.setFont({.family = "Tahoma", .height = metrics.lineHeight});
  const MeasureWidth measure = [&measurer](std::u16string_view line) {
    return measurer.measureText(line).width;
  };
  MessageBoxLayout layout = layoutMessageBox(metrics, windows.visibleDesktop(), text, labels, measure);

  // Copied out before the layout is moved into the procedure, since the window options need it
  // afterwards.
  const Rect box = layout.box;
  MessageBoxWindow procedure(windows, std::move(layout), metrics, caption, words, std::move(labels), icon);
  if (!runModalDialog(windows, procedure, {.rect = box, .title = std::u16string(caption)}))
    return std::nullopt;
  return procedure.answer();
}

}  // namespace orv::plat
