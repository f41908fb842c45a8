// The text of an edit box: content, selection, lines, one level of undo and the modified flag.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::plat {

// Positions are UTF-16 units from 0; lines are numbered from 0. A multi-line
// text breaks its lines after CR LF and after a lone LF; a single-line text is
// one line whatever it holds. The selection runs between the anchor and the
// caret, the end that moves.
class EditText {
 public:
  explicit EditText(bool multiLine = false);

  const std::u16string& text() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  // Replaces everything: caret at 0, nothing to undo, not modified.
  void setText(std::u16string text);
  void setMultiLine(bool multiLine);
  bool multiLine() const { return multiLine_; }

  int anchor() const { return anchor_; }
  int caret() const { return caret_; }
  int selectionStart() const { return std::min(anchor_, caret_); }
  int selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  std::u16string_view selectedText() const;
  // The edit box's rules: a start of −1 removes the selection (the caret
  // stays), an end of −1 or past the text means the end; the caret goes to `end`.
  void select(int start, int end);
  // Moves the caret, keeping the anchor when `extend`.
  void moveCaret(int position, bool extend);
  // Start and end packed as the low and high 16 bits.
  uint32_t packedSelection() const;

  // Replaces the selection and puts the caret after the new text. An undoable
  // change can be taken back with undo(); typing in a row is one change.
  enum class Change { Typing, Other, NotUndoable };
  void replaceSelection(std::u16string_view text, Change change);
  bool canUndo() const { return undo_.has; }
  // Puts the text and selection back as before the last change; undoing again redoes it.
  void undo();
  // Ends a run of typing, so the next typing is a change of its own.
  void endTyping() { typing_ = false; }
  bool modified() const { return modified_; }
  // Grows with every change of the text, so that what is derived from it can tell it is stale.
  int version() const { return version_; }
  void setModified(bool modified) { modified_ = modified; }

  int lineCount() const { return static_cast<int>(lineStarts_.size()); }
  // The line holding the position (past the end: the last line).
  int lineFromChar(int position) const;
  // Where the line starts; −1 for a line that does not exist.
  int lineStart(int line) const;
  // The line's length without its break.
  int lineLength(int line) const;
  std::u16string_view line(int line) const;

  // The position one character before or after, never inside a surrogate pair or a CR LF.
  int previousPosition(int position) const;
  int nextPosition(int position) const;
  // The start of the word before or after the position, for word-wise moves.
  int previousWord(int position) const;
  int nextWord(int position) const;
  // The word (a run of letters and digits, of spaces, or one other character) around the position.
  std::pair<int, int> wordAt(int position) const;

 private:
  struct Snapshot {
    bool has = false;
    std::u16string text;
    int anchor = 0;
    int caret = 0;
  };
  void findLines();
  int clamp(int position) const;

  std::u16string text_;
  bool multiLine_;
  int anchor_ = 0;
  int caret_ = 0;
  std::vector<int> lineStarts_{0};
  Snapshot undo_;
  bool typing_ = false;
  bool modified_ = false;
  int version_ = 0;
};

}  // namespace orv::plat
