// The edit control's behaviour: keys, characters, the pen, the clipboard and the change notice.
#include "platform/controls/edit_control.h"

#include <cstdlib>

#include "platform/display/display.h"
#include "platform/display/virtual_keys.h"
#include "platform/text/unicode.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Two taps this close in time and place are a double tap.
constexpr uint64_t kDoubleTapMs = 500;
// Measured on each axis by itself and inclusive: a second tap 4 pixels right and 4 down still
// counts.
constexpr int kDoubleTapPixels = 4;

}  // namespace

EditControl::EditControl(WindowSystem& windows) : Control(windows) {}

void EditControl::setStyle(const EditStyle& style) {
  // Compared before style_ is overwritten, as the old value is needed; the model finds its lines
  // again only when the mode really changes.
  if (style.multiLine != style_.multiLine) model_.setMultiLine(style.multiLine);
  style_ = style;
  repaint();
}

void EditControl::setText(std::u16string text) {
  model_.setText(std::move(text));
  // Both offsets belong to the old text's rows and could lie beyond the new text.
  topLine_ = scrollX_ = 0;
  repaint();
}

void EditControl::select(int start, int end) {
  model_.select(start, end);
  repaint();
}

// Goes to the model directly and not through typeText, so neither the read-only refusal nor the
// digit and case filters apply here.
void EditControl::replaceSelection(std::u16string_view text, bool undoable) {
  model_.replaceSelection(text, undoable ? EditText::Change::Other : EditText::Change::NotUndoable);
  changed();
}

void EditControl::undo() {
  if (style_.readOnly || !model_.canUndo()) return;
  model_.undo();
  changed();
}

// A password is not handed out to the clipboard.
void EditControl::copy() {
  if (!model_.hasSelection() || style_.password) return;
  windows_.display().setClipboardText(std::u16string(model_.selectedText()));
}

void EditControl::cut() {
  // The password test is needed here too: copy() would refuse quietly and the selection would then
  // be deleted without having reached the clipboard.
  if (style_.readOnly || style_.password || !model_.hasSelection()) return;
  copy();
  typeText(u"", EditText::Change::Other);
}

void EditControl::paste() {
  typeText(windows_.display().clipboardText(), EditText::Change::Other);
}

void EditControl::setTabStop(int dialogUnits) {
  // Zero and negative values fall back to 32 quarter widths, which is a stop every 8 average
  // characters.
  tabDialogUnits_ = dialogUnits > 0 ? dialogUnits : 32;
  repaint();
}

// Filters unit by unit, then replaces the selection. Pasting "a1", a line break and "2" into a
// single-line number box gives "1": the letter is skipped and the break ends the loop.
void EditControl::typeText(std::u16string_view text, EditText::Change change) {
  if (style_.readOnly) return;
  std::u16string accepted;
  for (const char16_t unit : text) {
    if (!style_.multiLine && (unit == u'\r' || unit == u'\n')) break;  // a single line takes the first line
    if (style_.number && (unit < u'0' || unit > u'9')) continue;
    char16_t typed = unit;
    if (style_.upperCase) typed = static_cast<char16_t>(toUpper(unit));
    // Works from the original unit, so lower case wins when both case styles are set.
    if (style_.lowerCase) typed = static_cast<char16_t>(toLower(unit));
    accepted += typed;
  }
  // Empty text goes on when there is a selection, because cut, Backspace and Delete remove text by
  // typing nothing over it.
  if (accepted.empty() && !model_.hasSelection()) return;
  if (!style_.multiLine && !style_.autoHScroll) {
    // Without automatic scrolling a line takes only what fits.
    EditText trial = model_;
    // Tried on a copy, so that a refusal leaves the text, the selection and the undo state as they
    // were.
    trial.replaceSelection(accepted, change);
    if (widthOf(shownText(trial.text())) > textArea().width() - 1) return;
  }
  model_.replaceSelection(accepted, change);
  changed();
}

// The parent is told last, when the text, the caret and the scroll position already agree and it
// can read them.
void EditControl::changed() {
  scrollToCaret();
  repaint();
  notify(Notice::Changed);
}

void EditControl::moveTo(int position, bool extend) {
  model_.moveCaret(position, extend);
  scrollToCaret();
  repaint();
}

bool EditControl::focused() const {
  return windows_.focus() == window();
}

bool EditControl::showsSelection() const {
  return focused() || style_.noHideSel;
}

bool EditControl::onMessage(Message& message) {
  switch (message.kind) {
    case MessageKind::Paint:
      if (message.dc) paint(*message.dc);
      return true;
    case MessageKind::SetFocus:
    case MessageKind::KillFocus:
      // Ends the run of typing, so that characters typed after a focus change get an undo step of
      // their own.
      model_.endTyping();
      repaint();
      return true;
    case MessageKind::KeyDown:
      return onKey(message.key, message.modifiers);
    case MessageKind::Char:
      if (message.key < 0x20 && !(message.key == u'\t' && style_.multiLine)) return false;
      onChar(static_cast<char16_t>(message.key));
      return true;
    case MessageKind::PenDown:
      onPenDown(message.point);
      return true;
    case MessageKind::PenMove:
      if (thumbDrag_ != ThumbDrag::None) dragThumb(message.point);
      // After a double tap the moves are ignored until the pen is lifted and set down again;
      // otherwise a slight tremble would undo the word's selection.
      if (selecting_ && !wordSelected_) moveTo(positionAt(message.point), true);
      return true;
    case MessageKind::PenUp:
      selecting_ = false;
      thumbDrag_ = ThumbDrag::None;
      // The capture may have passed to another window meanwhile, and that one must keep it.
      if (windows_.capture() == window()) windows_.releaseCapture();
      return true;
    case MessageKind::Size:
      // A smaller box may have left the caret outside the shown part, and a new width can move it
      // to another row.
      scrollToCaret();
      return true;
    default:
      return false;
  }
}

// A character beyond the first plane comes as two units: the first waits for the second, so that
// the text never holds half a character.
void EditControl::onChar(char16_t unit) {
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  std::u16string typed;
  // D83D followed by DE00 is typed as one two-unit string. A low unit with nothing pending leaves
  // `typed` empty and is dropped; a pending high one followed by an ordinary character is dropped
  // and the character typed alone.
  if (low && pendingHigh_) typed = {*pendingHigh_, unit};
  pendingHigh_.reset();
  if (high) {
    pendingHigh_ = unit;
    return;
  }
  if (!low) typed = std::u16string(1, unit);
  if (!typed.empty()) typeText(typed, EditText::Change::Typing);
}

// Rows of the caret: Up and Down keep the caret's x as near as they can.
bool EditControl::onKey(int key, int modifiers) {
  const bool shift = modifiers & kModShift;
  const bool control = modifiers & kModControl;
  const int caret = model_.caret();
  const int row = rowOf(caret);
  // Works through pixels: the caret's x is handed to positionAt, so the nearest character edge
  // decides and not the count of characters. The clamp keeps Up in the first row and Down in the
  // last within the text.
  auto toRow = [&](int target) {
    const Point at = pointOf(caret);
    const int clamped = std::clamp(target, 0, static_cast<int>(rows().size()) - 1);
    moveTo(positionAt({at.x, lineTop() + (clamped - topLine_) * lineHeight()}), shift);
  };
  // Keys not taken here, such as Ctrl with an arrow, fall through to the second switch, where
  // `control` picks the wider move.
  if (control && !shift) {
    switch (key) {
      case 'A':
        // An end of -1 stands for the end of the text. The view is not scrolled to the caret.
        model_.select(0, -1);
        repaint();
        return true;
      case 'C':
      case kKeyInsert:
        copy();
        return true;
      case 'X':
        cut();
        return true;
      case 'V':
        paste();
        return true;
      case 'Z':
        undo();
        return true;
      default:
        break;
    }
  }
  switch (key) {
    case kKeyLeft:
      // Without Shift an arrow first collapses the selection to the end it points at, and moves no
      // further, even with Ctrl.
      if (model_.hasSelection() && !shift) return moveTo(model_.selectionStart(), false), true;
      moveTo(control ? model_.previousWord(caret) : model_.previousPosition(caret), shift);
      return true;
    case kKeyRight:
      if (model_.hasSelection() && !shift) return moveTo(model_.selectionEnd(), false), true;
      moveTo(control ? model_.nextWord(caret) : model_.nextPosition(caret), shift);
      return true;
    case kKeyHome:
      moveTo(control ? 0 : rows()[row].start, shift);
      return true;
    case kKeyEnd: {
      // The end of a row wrapped after a space is before that space: past it lies the next row.
      const int end = rows()[row].start + rows()[row].length;
      // With "ab cd" broken after the space, row 0 is 0 to 3 and row 1 starts at 3. Position 3
      // would show in row 1, so End stops at 2.
      const bool wrapped = row + 1 < static_cast<int>(rows().size()) && rows()[row + 1].start == end;
      const bool beforeSpace = wrapped && end > rows()[row].start && model_.text()[end - 1] == u' ';
      moveTo(control ? model_.length() : end - (beforeSpace ? 1 : 0), shift);
      return true;
    }
    case kKeyUp:
    case kKeyDown:
      if (!style_.multiLine) return false;
      toRow(row + (key == kKeyUp ? -1 : 1));
      return true;
    case kKeyPrior:
    case kKeyNext:
      if (!style_.multiLine) return false;
      toRow(row + (key == kKeyPrior ? -1 : 1) * std::max(1, visibleLines()));
      return true;
    case kKeyBack:
    case kKeyDelete:
      if (style_.readOnly) return true;
      if (key == kKeyDelete && shift) return cut(), true;
      if (!model_.hasSelection()) {
        // Selects the neighbouring character and lets typeText delete the selection, so a
        // surrogate pair, or a CR LF in a multi-line box, goes as one. At the text's edge nothing
        // moves, and no change is reported.
        const int other = key == kKeyBack ? model_.previousPosition(caret) : model_.nextPosition(caret);
        if (other == caret) return true;
        model_.moveCaret(other, true);
      }
      typeText(u"", EditText::Change::Other);
      return true;
    case kKeyInsert:
      if (shift) paste();
      return true;
    case kKeyReturn:
      if (!style_.multiLine) return false;
      // Counts as typing, so a Return in the middle of a run does not split its undo step.
      typeText(u"\r\n", EditText::Change::Typing);
      return true;
    case kKeyTab:
      if (!style_.multiLine || control) return false;
      typeText(u"\t", EditText::Change::Typing);
      return true;
    default:
      return false;
  }
}

void EditControl::onPenDown(Point point) {
  // The bars come first: a tap on them must neither move the caret nor count as half of a double
  // tap.
  if (onScrollBar(point)) return;
  const uint64_t now = windows_.display().now();
  // The last condition makes a third tap a plain one. Taps at 1000, 1300 and 1600 ms on one spot
  // place the caret, select the word, then place the caret again.
  const bool doubleTap = now - lastTapTime_ <= kDoubleTapMs &&
                         std::abs(point.x - lastTap_.x) <= kDoubleTapPixels &&
                         std::abs(point.y - lastTap_.y) <= kDoubleTapPixels && !wordSelected_;
  lastTapTime_ = now;
  lastTap_ = point;
  wordSelected_ = doubleTap;
  selecting_ = true;
  // With the capture, a drag that leaves the box goes on extending the selection; PenUp gives it
  // back.
  windows_.setCapture(window());
  if (doubleTap) {
    const auto [start, end] = model_.wordAt(positionAt(point));
    model_.select(start, end);
    scrollToCaret();
    repaint();
    return;
  }
  moveTo(positionAt(point), false);
}

}  // namespace orv::plat
