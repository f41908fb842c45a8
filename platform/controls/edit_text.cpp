// The edit box's text model: selection rules, lines, undo and character-wise moves.
#include "platform/controls/edit_text.h"

#include "platform/text/unicode.h"

namespace orv::plat {
namespace {

// Keeps the text as UTF-16 units with an anchor and a caret, which coincide when nothing is
// selected. Edits go through setText, replaceSelection and undo, and each ends in findLines, which
// rebuilds the line starts and raises the version that tells the control to lay its rows out
// again. One snapshot serves undo, and typing_ decides whether an edit joins the last one. The
// position functions step over surrogate pairs, and over CR LF in multi-line text, so that callers
// do not land inside them.
bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

enum class WordClass { Space, Word, Other };

WordClass classOf(char16_t unit) {
  if (unit == u' ' || unit == u'\t') return WordClass::Space;
  if (unit == u'\r' || unit == u'\n') return WordClass::Other;
  // Both halves of a pair count as Word, so that no word move or word selection stops between
  // them.
  if (unit == u'_' || (unit >= u'0' && unit <= u'9') || isHighSurrogate(unit) || isLowSurrogate(unit))
    return WordClass::Word;
  return isLetter(unit) ? WordClass::Word : WordClass::Other;
}

}  // namespace

EditText::EditText(bool multiLine) : multiLine_(multiLine) {}

void EditText::setText(std::u16string text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
  undo_ = {};
  typing_ = false;
  modified_ = false;
  findLines();
}

void EditText::setMultiLine(bool multiLine) {
  multiLine_ = multiLine;
  findLines();
}

std::u16string_view EditText::selectedText() const {
  return std::u16string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

int EditText::clamp(int position) const {
  return std::clamp(position, 0, length());
}

// A negative start drops the selection at the caret; a negative or too large end means the text's
// end.
void EditText::select(int start, int end) {
  typing_ = false;
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  if (end < 0 || end > length()) end = length();
  anchor_ = clamp(start);
  caret_ = clamp(end);
}

void EditText::moveCaret(int position, bool extend) {
  typing_ = false;
  caret_ = clamp(position);
  if (!extend) anchor_ = caret_;
}

uint32_t EditText::packedSelection() const {
  // Start in the low half, end in the high: 3 and 5 give 0x00050003. Positions above 65535 lose
  // their upper bits.
  return static_cast<uint32_t>(selectionStart() & 0xFFFF) | static_cast<uint32_t>(selectionEnd() & 0xFFFF)
                                                                << 16;
}

void EditText::replaceSelection(std::u16string_view text, Change change) {
  // Only the first character of a typing run takes a snapshot, so one undo removes the whole run.
  // Moving the caret or selecting clears typing_ and starts a new run.
  const bool continuesTyping = change == Change::Typing && typing_;
  if (change != Change::NotUndoable && !continuesTyping) undo_ = {true, text_, anchor_, caret_};
  const int start = selectionStart();
  text_.replace(start, selectionEnd() - start, text);
  anchor_ = caret_ = start + static_cast<int>(text.size());
  typing_ = change == Change::Typing;
  modified_ = true;
  findLines();
}

void EditText::undo() {
  if (!undo_.has) return;
  // The present state takes the snapshot's place, so a second undo brings the change back.
  Snapshot redo{true, text_, anchor_, caret_};
  text_ = std::move(undo_.text);
  anchor_ = undo_.anchor;
  caret_ = undo_.caret;
  undo_ = std::move(redo);
  typing_ = false;
  modified_ = true;
  findLines();
}

void EditText::findLines() {
  ++version_;
  // The first line is there even for empty text, so the count is at least one. A single-line text
  // stays one line whatever breaks it holds.
  lineStarts_.assign(1, 0);
  if (!multiLine_) return;
  for (int i = 0; i < length(); ++i) {
    // A final LF opens an empty last line; a CR alone opens none.
    if (text_[i] == u'\n') lineStarts_.push_back(i + 1);
  }
}

int EditText::lineFromChar(int position) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), std::max(position, 0));
  return static_cast<int>(after - lineStarts_.begin()) - 1;
}

int EditText::lineStart(int line) const {
  return line >= 0 && line < lineCount() ? lineStarts_[line] : -1;
}

int EditText::lineLength(int line) const {
  return static_cast<int>(this->line(line).size());
}

std::u16string_view EditText::line(int line) const {
  if (line < 0 || line >= lineCount()) return {};
  const int start = lineStarts_[line];
  // For "ab", CR LF, "cd" the next start is 4, so the end is 3, and dropping the CR makes it 2.
  // The last line has no break to drop.
  int end = line + 1 < lineCount() ? lineStarts_[line + 1] - 1 : length();  // before the LF
  if (line + 1 < lineCount() && end > start && text_[end - 1] == u'\r') --end;
  return std::u16string_view(text_).substr(start, end - start);
}

int EditText::previousPosition(int position) const {
  position = clamp(position);
  if (position == 0) return 0;
  --position;
  if (position > 0 && isLowSurrogate(text_[position]) && isHighSurrogate(text_[position - 1])) --position;
  if (multiLine_ && position > 0 && text_[position] == u'\n' && text_[position - 1] == u'\r') --position;
  return position;
}

int EditText::nextPosition(int position) const {
  position = clamp(position);
  if (position == length()) return position;
  if (multiLine_ && text_[position] == u'\r' && position + 1 < length() && text_[position + 1] == u'\n')
    return position + 2;
  if (isHighSurrogate(text_[position]) && position + 1 < length() && isLowSurrogate(text_[position + 1]))
    return position + 2;
  return position + 1;
}

// Word moves skip spaces, then one run of a kind.
int EditText::previousWord(int position) const {
  position = clamp(position);
  while (position > 0 && classOf(text_[position - 1]) == WordClass::Space) --position;
  if (position == 0) return 0;
  const WordClass kind = classOf(text_[position - 1]);
  // Punctuation goes one character at a time, and a CR LF as one step in multi-line text.
  if (kind == WordClass::Other) return previousPosition(position);
  while (position > 0 && classOf(text_[position - 1]) == kind) --position;
  return position;
}

int EditText::nextWord(int position) const {
  position = clamp(position);
  if (position == length()) return position;
  // The run comes first and the spaces after it, the reverse of previousWord, so both stop at a
  // word's start: in "ab  cd" position 0 goes to 2 and on to 4.
  const WordClass kind = classOf(text_[position]);
  if (kind == WordClass::Other) {
    position = nextPosition(position);
  } else {
    while (position < length() && classOf(text_[position]) == kind) ++position;
  }
  while (position < length() && classOf(text_[position]) == WordClass::Space) ++position;
  return position;
}

std::pair<int, int> EditText::wordAt(int position) const {
  position = clamp(position);
  if (length() == 0) return {0, 0};
  // There is no character at the end of the text, so the last one is used, and a double tap behind
  // it takes the last word.
  if (position == length()) position = previousPosition(position);
  const WordClass kind = classOf(text_[position]);
  if (kind == WordClass::Other) return {position, nextPosition(position)};
  int start = position, end = position;
  while (start > 0 && classOf(text_[start - 1]) == kind) --start;
  while (end < length() && classOf(text_[end]) == kind) ++end;
  return {start, end};
}

}  // namespace orv::plat
