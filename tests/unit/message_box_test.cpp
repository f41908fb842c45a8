// The headless message box: printed text, scripted answers and the option words.
#include "lib/message_box.h"

#include <gtest/gtest.h>

#include "platform/controls/message_box.h"
#include "platform/controls/scripted_answers.h"

namespace orv {
namespace {

using plat::MessageButtons;
using plat::MessageIcon;

// Feeds prepared words to message boxes that have no screen, and checks the text printed and the
// button each box reports. The words go in through setScriptedAnswers() before the boxes are
// shown, and the boxes take them in order, one apiece. Standard output is captured around the
// calls, and each capture has to be ended before the next begins. The last test takes the same
// path from the script-level function, where the buttons are named by a word instead of an enum
// value.
TEST(HeadlessMessageBox, PrintsTheTextAndAnswersInOrder) {
  plat::setScriptedAnswers({"No", "CANCEL", "yes"});
  testing::internal::CaptureStdout();
  const auto first =
      plat::showMessageBox("Save? ü", "Caption", MessageButtons::YesNoCancel, MessageIcon::Question);
  const auto second = plat::showMessageBox("Again", "Caption", MessageButtons::OkCancel, MessageIcon::Error);
  const auto third = plat::showMessageBox("Last", "Caption", MessageButtons::YesNo, MessageIcon::Warning);
  // The caption is not printed, only the text with a line break after it.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Save? ü\nAgain\nLast\n");
  EXPECT_EQ(first, "no");
  // The word was given as "CANCEL": case is ignored, and the answer comes back in the box's own
  // lower-case form.
  EXPECT_EQ(second, "cancel");
  EXPECT_EQ(third, "yes");
}

TEST(HeadlessMessageBox, AWordThatIsNoButtonOrNoWordGivesTheFirstButton) {
  struct Case {
    MessageButtons buttons;
    std::vector<std::string> words;
    const char* expected;
  };
  // The fallback is the first button even where a more cautious one exists: "cancel" on a Yes/No
  // box gives "yes", not "no".
  const Case cases[] = {
      {MessageButtons::Ok, {"cancel"}, "ok"},    {MessageButtons::Ok, {}, "ok"},
      {MessageButtons::OkCancel, {"yes"}, "ok"}, {MessageButtons::YesNo, {"cancel"}, "yes"},
      {MessageButtons::YesNoCancel, {}, "yes"},  {MessageButtons::YesNo, {"retry"}, "yes"},
  };
  for (const Case& c : cases) {
    plat::setScriptedAnswers(c.words);
    testing::internal::CaptureStdout();
    const auto answer = plat::showMessageBox("x", "", c.buttons, MessageIcon::Information);
    // The text is of no interest here, but googletest allows one capture of stdout at a time, so
    // it must end before the next round.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(answer, c.expected) << static_cast<int>(c.buttons);
  }
}

TEST(HeadlessMessageBox, EveryBoxTakesAWordEvenAnOkBox) {
  plat::setScriptedAnswers({"ok", "no"});
  testing::internal::CaptureStdout();
  (void)plat::showMessageBox("first", "", MessageButtons::Ok, MessageIcon::Information);
  // Had the first box left its "ok" in the queue, this one would take it, find no such button and
  // answer "yes".
  const auto answer = plat::showMessageBox("second", "", MessageButtons::YesNo, MessageIcon::Information);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(answer, "no");
}

// The buttons word decides which answers the box accepts.
TEST(ScriptMessageBox, ButtonsWordsMatchWithoutRegardToCase) {
  struct Case {
    std::optional<std::u16string_view> buttons;
    const char* answer;
    const char16_t* expected;
  };
  // An unknown word and a missing one both give a box with OK alone, so "cancel" and "yes" end as
  // "ok". In the last row "ok" is no button of a Yes/No box, so "yes" proves which box was shown.
  const Case cases[] = {
      {u"YESNOCANCEL", "cancel", u"cancel"}, {u"yesno", "no", u"no"},      {u"OkCancel", "cancel", u"cancel"},
      {u"retry", "cancel", u"ok"},           {std::nullopt, "yes", u"ok"}, {u"yesNo", "ok", u"yes"},
  };
  for (const Case& c : cases) {
    plat::setScriptedAnswers({c.answer});
    testing::internal::CaptureStdout();
    const auto pressed = lib::ShowMessageBox(u"Text", u"Caption", c.buttons, u"Question");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Text\n");
    EXPECT_EQ(pressed, std::u16string(c.expected)) << c.answer;
  }
}

}  // namespace
}  // namespace orv
