// The edit box's text model: lines, the selection's rules and packing, undo, typing runs and surrogate pairs.
#include "platform/controls/edit_text.h"

#include <gtest/gtest.h>

namespace orv::plat {
namespace {

using Change = EditText::Change;

// Tests build a model from literal text, move its selection or edit it, and compare positions
// counted in UTF-16 units. textOf returns the state that setText leaves: unmodified and with
// nothing to undo, which the undo test starts from. Models are multi-line unless the caller says
// otherwise.
EditText textOf(std::u16string text, bool multiLine = true) {
  EditText model(multiLine);
  model.setText(std::move(text));
  return model;
}

TEST(EditText, LinesBreakAfterCrLfAndAfterALoneLf) {
  const EditText text = textOf(u"one\r\ntwo\nthree\rstill\n");
  ASSERT_EQ(text.lineCount(), 4);
  const std::u16string_view lines[] = {u"one", u"two", u"three\rstill", u""};
  // A start is the sum of the lengths before it, line ends included: 3 + 2 = 5, then 5 + 3 + 1 =
  // 9, then 9 + 11 + 1 = 21. The last LF opens an empty fourth line at 21, the end of the text.
  const int starts[] = {0, 5, 9, 21};
  for (int line = 0; line < 4; ++line) {
    EXPECT_EQ(text.line(line), lines[line]) << line;
    EXPECT_EQ(text.lineStart(line), starts[line]) << line;
    EXPECT_EQ(text.lineLength(line), static_cast<int>(lines[line].size())) << line;
  }
  const std::pair<int, int> positions[] = {{0, 0}, {3, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {21, 3}, {99, 3}};
  for (const auto& [position, line] : positions) EXPECT_EQ(text.lineFromChar(position), line) << position;
  EXPECT_EQ(text.lineStart(4), -1);
  EXPECT_EQ(text.line(-1), u"");
}

TEST(EditText, ASingleLineIsOneLineWhateverItHolds) {
  const EditText text = textOf(u"a\r\nb", false);
  EXPECT_EQ(text.lineCount(), 1);
  EXPECT_EQ(text.line(0), u"a\r\nb");
  EXPECT_EQ(text.nextPosition(1), 2);  // a single line does not join CR LF
}

TEST(EditText, SelectFollowsTheEditBoxRules) {
  EditText text = textOf(u"hello world");
  text.select(2, 5);
  EXPECT_EQ(text.selectedText(), u"llo");
  EXPECT_EQ(text.caret(), 5);
  text.select(8, 3);  // backwards: the caret is at the end given
  EXPECT_EQ(text.selectionStart(), 3);
  EXPECT_EQ(text.selectionEnd(), 8);
  EXPECT_EQ(text.caret(), 3);
  // An end of -1 stands for the end of the text, 11 here.
  text.select(4, -1);
  EXPECT_EQ(text.selectionEnd(), 11);
  text.select(-1, 2);  // removes the selection, the caret stays
  EXPECT_FALSE(text.hasSelection());
  EXPECT_EQ(text.caret(), 11);
  // Both ends are cut to the text's length, so the selection becomes empty at 11.
  text.select(50, 60);
  EXPECT_EQ(text.selectionStart(), 11);
}

TEST(EditText, ThePackedSelectionKeepsSixteenBitsOfEachEnd) {
  EditText text = textOf(std::u16string(70000, u'x'));
  // Both ends need more than 16 bits: 65537 keeps 1 in the low half, 69999 keeps 4463 in the high
  // half.
  text.select(65537, 69999);
  const uint32_t packed = text.packedSelection();
  EXPECT_EQ(packed & 0xFFFF, 1u);
  EXPECT_EQ(packed >> 16, 69999u - 65536u);
}

TEST(EditText, TypingInARowIsUndoneAtOnceAndUndoingAgainRedoes) {
  EditText text = textOf(u"ab");
  text.moveCaret(2, false);
  EXPECT_FALSE(text.canUndo());
  // Each unit arrives in a call of its own, as from a keyboard; the undo below must take back the
  // three together.
  for (const char16_t unit : std::u16string(u"cde"))
    text.replaceSelection(std::u16string(1, unit), Change::Typing);
  EXPECT_TRUE(text.modified());
  text.undo();
  EXPECT_EQ(text.text(), u"ab");
  EXPECT_EQ(text.caret(), 2);
  // The second undo reverses the first, so there is one step to swap back and forth rather than a
  // history.
  text.undo();
  EXPECT_EQ(text.text(), u"abcde");

  text.replaceSelection(u"X", Change::Typing);
  text.moveCaret(0, false);  // a move ends the run
  text.replaceSelection(u"Y", Change::Typing);
  // The text is "YabcdeX" here. Only the Y goes, because the caret move separated it from the X.
  text.undo();
  EXPECT_EQ(text.text(), u"abcdeX");

  text.replaceSelection(u"Z", Change::NotUndoable);  // leaves the last change to undo as it was
  EXPECT_TRUE(text.canUndo());
  text.setText(u"fresh");
  EXPECT_FALSE(text.canUndo());
  EXPECT_FALSE(text.modified());
}

TEST(EditText, MovesNeverSplitASurrogatePairOrACrLf) {
  const std::u16string emoji = u"\U0001F600";  // two units
  // Unit positions: a at 0, the emoji at 1 and 2, CR at 3, LF at 4, b at 5, and the end at 6.
  const EditText text = textOf(u"a" + emoji + u"\r\nb");
  EXPECT_EQ(text.nextPosition(1), 3);
  EXPECT_EQ(text.previousPosition(3), 1);
  EXPECT_EQ(text.nextPosition(3), 5);
  EXPECT_EQ(text.previousPosition(5), 3);
  EXPECT_EQ(text.previousPosition(0), 0);
  EXPECT_EQ(text.nextPosition(6), 6);
}

TEST(EditText, WordsAreRunsOfLettersAndDigitsOrOfSpaces) {
  const EditText text = textOf(u"Grüße 42,  end");
  EXPECT_EQ(text.wordAt(2), (std::pair{0, 5}));
  EXPECT_EQ(text.wordAt(6), (std::pair{6, 8}));
  EXPECT_EQ(text.wordAt(8), (std::pair{8, 9}));   // one other character
  EXPECT_EQ(text.wordAt(9), (std::pair{9, 11}));  // spaces
  // At the end of the text there is no character to look at, so the word before it is given.
  EXPECT_EQ(text.wordAt(14), (std::pair{11, 14}));
  EXPECT_EQ(text.nextWord(0), 6);
  // The comma follows the digits directly, so it is the next stop; from 0 the space after the word
  // is skipped as well.
  EXPECT_EQ(text.nextWord(6), 8);
  EXPECT_EQ(text.previousWord(11), 8);
  EXPECT_EQ(text.previousWord(6), 0);
}

}  // namespace
}  // namespace orv::plat
