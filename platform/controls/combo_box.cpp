// The combo box control: the field and its button, opening and closing the list, keys and choices.
#include "platform/controls/combo_box.h"

#include <algorithm>

#include "platform/controls/dialog_look.h"
#include "platform/display/virtual_keys.h"
#include "platform/gfx/device_context.h"
#include "platform/wm/window_system.h"

namespace orv::plat {

// Joins a field, a drop-down button and a list in its own window into one control. Opening makes a
// ComboList that reads entries_ in place and takes the pen itself, while keys come through onKey
// and are turned into calls on it. The list ends by calling back with a choice, and one of 0 or
// more becomes the selection and is told to the parent. The closed list object stays in list_
// until the next opening, so isOpen asks for its window and not just the pointer. In the editable
// kind the text lives in the edit box, otherwise in the base class.
ComboBox::ComboBox(WindowSystem& windows, ComboKind kind) : Control(windows), kind_(kind) {}

// The list reports to this object: it goes first.
ComboBox::~ComboBox() {
  list_.reset();
  edit_.reset();
}

// The open list reads entries_ through a span, so it must close before the vector is replaced. The
// old index means nothing among the new entries, hence the select(-1), which also empties the
// field.
void ComboBox::setEntries(std::vector<std::u16string> entries) {
  close();
  entries_ = std::move(entries);
  select(-1);
}

void ComboBox::select(int index) {
  selection_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
  setText(selection_ >= 0 ? entries_[selection_] : std::u16string());
}

void ComboBox::setText(std::u16string text) {
  if (edit_) return edit_->setText(std::move(text));
  Control::setText(std::move(text));
}

std::u16string ComboBox::text() const {
  return edit_ ? edit_->text() : text_;
}

Rect ComboBox::buttonRect() const {
  const Rect all = bounds();
  // Rectangles include their right and bottom pixels, hence the + 1: with a width of 15 and a
  // right edge of 99 the button covers 85 to 99.
  const int width = std::min(all.width(), ScrollBarThickness(windows_.metrics().dpi) + 2);
  return {all.right - width + 1, all.top, all.right, all.bottom};
}

// Below the field when the list fits there in the parent's client area, else above it when it
// fits there, else on the roomier side, cut to its room.
Rect ComboBox::listRect() const {
  const WindowId parent = windows_.parent(window());
  // The list is a child of the combo box's parent, so the field is first brought into the parent's
  // client pixels by the difference of the two screen origins.
  const Point origin = windows_.toScreen(window(), {0, 0});
  const Point parentOrigin = windows_.toScreen(parent, {0, 0});
  const Rect field = bounds().offset(origin.x - parentOrigin.x, origin.y - parentOrigin.y);
  const int room = windows_.clientRect(parent).bottom;
  // Rounds up to whole rows: a height of 50 with rows of 12 gives (50 + 11) / 12 = 5, and a height
  // of 0 still gives one row. Fewer entries shrink the list, and the 2 added below is its frame,
  // so five rows want 62 pixels.
  const int rows =
      std::max(1, (listHeight_ + ComboList::RowHeight(font()) - 1) / ComboList::RowHeight(font()));
  const int wanted = std::min(rows, static_cast<int>(entries_.size())) * ComboList::RowHeight(font()) + 2;
  const int below = room - field.bottom - 1;
  const int above = field.top;
  // When the room below is too small yet no less than the room above, the list cannot fit above
  // either, so this one test also settles the roomier side.
  if (wanted <= below || below >= above) {
    return {field.left, field.bottom + 1, field.right, field.bottom + std::min(wanted, below)};
  }
  return {field.left, field.top - std::min(wanted, above), field.right, field.top - 1};
}

void ComboBox::open() {
  if (isOpen() || entries_.empty() || !exists()) return;
  // The callback runs after the list's window is gone, so isOpen is already false and the button
  // is repainted as closed. It must not reset list_, because the list's own code is still running.
  list_ = std::make_unique<ComboList>(windows_, font(), entries_, selection_, [this](int choice) {
    repaint();
    if (choice >= 0) choose(choice);
  });
  if (!list_->open(windows_.parent(window()), listRect())) list_.reset();
  repaint();
}

bool ComboBox::isOpen() const {
  return list_ && windows_.exists(list_->window());
}

ComboList* ComboBox::list() const {
  return isOpen() ? list_.get() : nullptr;
}

void ComboBox::close() {
  if (isOpen()) list_->close(-1);
}

void ComboBox::choose(int index) {
  // Choosing the entry already selected sends no notice. Otherwise the selection is set first, so
  // that the parent reads the new one while handling the notice.
  if (index == selection_) return;
  select(index);
  notify(Notice::SelectionChanged);
}

bool ComboBox::onMessage(Message& message) {
  switch (message.kind) {
    case MessageKind::Create:
      if (kind_ == ComboKind::Editable) {
        edit_ = std::make_unique<EditControl>(windows_);
        edit_->setFont(font());
        // An inclusive rectangle ending at -1 holds no pixels; the Size case gives the edit box
        // its real place inside the frame.
        edit_->create(message.window, {0, 0, -1, -1});
      }
      return true;
    case MessageKind::Size:
      if (edit_) {
        const Rect all = bounds();
        edit_->setFont(font());
        edit_->move({all.left + 1, all.top + 1, buttonRect().left - 1, all.bottom - 1});
      }
      return true;
    case MessageKind::Destroy:
      // The list belongs to the parent window and would not go with this one.
      close();
      return true;
    case MessageKind::Paint:
      if (message.dc) paint(*message.dc);
      return true;
    case MessageKind::PenDown:
      if (kind_ == ComboKind::DropDownList || buttonRect().contains(message.point)) open();
      return true;
    case MessageKind::PenMove:
    case MessageKind::PenUp:
      return true;
    case MessageKind::Notify:  // from the edit box: the script hears of the selection only
      return true;
    case MessageKind::KeyDown:
      return onKey(message.key, message.modifiers);
    case MessageKind::SetFocus:
    case MessageKind::KillFocus:
      // Focus moving into the control's own edit box keeps the list open. A drop-down list has no
      // edit box and compares with kNoWindow, so losing the focus to no window leaves its list
      // open.
      if (message.kind == MessageKind::KillFocus && message.other != (edit_ ? edit_->window() : kNoWindow))
        close();
      repaint();
      return false;
    default:
      return false;
  }
}

bool ComboBox::onKey(int key, int modifiers) {
  const bool alt = modifiers & kModAlt;
  if (ComboList* open = list()) {
    switch (key) {
      case kKeyUp:
      case kKeyDown:
        if (alt) return list_->close(open->highlighted()), true;
        open->moveHighlight(key == kKeyDown ? 1 : -1);
        return true;
      case kKeyReturn:
      case kKeyF4:
        list_->close(open->highlighted());
        return true;
      case kKeyEscape:
        close();
        return true;
      default:
        return true;  // the list holds the keys while it is open
    }
  }
  // The method needs this-> only because the pointer declared above has the same name within its
  // if statement.
  if (key == kKeyF4 || (alt && key == kKeyDown)) return this->open(), true;
  if (kind_ == ComboKind::DropDownList && (key == kKeyUp || key == kKeyDown) && !entries_.empty()) {
    const int step = key == kKeyDown ? 1 : -1;
    // With nothing selected either key picks entry 0. At the ends the clamp gives the same index
    // again, so choose does nothing: of three entries with 2 selected, Down gives 3, cut back to
    // 2.
    choose(std::clamp(selection_ < 0 ? 0 : selection_ + step, 0, static_cast<int>(entries_.size()) - 1));
    return true;
  }
  return false;
}

// A bordered field (lit while a drop-down list has the focus) and the button with its arrow.
void ComboBox::paint(DeviceContext& dc) {
  const Rect all = bounds();
  const Rect button = buttonRect();
  const ControlColors colours = colors();
  dc.fillRect(all, kDialogFrame);
  const Rect field{all.left + 1, all.top + 1, button.left - 1, all.bottom - 1};
  const bool lit = kind_ == ComboKind::DropDownList && windows_.focus() == window() && !isOpen();
  if (!field.empty()) dc.fillRect(field, lit ? kDialogCaption : colours.back);
  drawFramedBox(dc, button, isOpen() ? kDialogCaption : kButtonFace, false);
  // A small triangle of one-pixel rows pointing down.
  const int size = std::max(2, button.width() / 3);
  const int cx = button.left + button.width() / 2;
  const int top = button.top + (button.height() - size / 2) / 2;
  // Each row loses a pixel at both ends: a size of 5 draws rows of 5, 3 and 1 pixels.
  for (int i = 0; i < (size + 1) / 2; ++i) {
    dc.fillRect({cx - size / 2 + i, top + i, cx + size / 2 - i, top + i}, isOpen() ? kWhite : kDialogFrame);
  }
  if (edit_ || field.empty()) return;
  dc.setFont(font());
  dc.setTextColor(lit ? kWhite : colours.text);
  const Size caption = dc.measureText(text_);
  dc.drawText(field.left + 2, field.top + (field.height() - caption.height) / 2, text_, field);
}

}  // namespace orv::plat
