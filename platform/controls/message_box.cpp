// The message box: a modal window on a screen; headless, its text printed and its answer scripted.
#include "platform/controls/message_box.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <span>

#include "platform/controls/message_box_window.h"
#include "platform/display/display.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

std::deque<std::string>& scriptedAnswers() {
  static std::deque<std::string> answers;
  return answers;
}

// The words of each box's buttons, the first button first.
std::span<const char* const> buttonWords(MessageButtons buttons) {
  static constexpr const char* kOk[] = {"ok"};
  static constexpr const char* kOkCancel[] = {"ok", "cancel"};
  static constexpr const char* kYesNo[] = {"yes", "no"};
  static constexpr const char* kYesNoCancel[] = {"yes", "no", "cancel"};
  switch (buttons) {
    case MessageButtons::OkCancel:
      return kOkCancel;
    case MessageButtons::YesNo:
      return kYesNo;
    case MessageButtons::YesNoCancel:
      return kYesNoCancel;
    case MessageButtons::Ok:
      break;
  }
  return kOk;
}

std::string lowerAscii(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return word;
}

// The button that the next scripted word names, or the box's first button.
std::string takeAnswer(MessageButtons buttons) {
  const auto words = buttonWords(buttons);
  std::string answer = words.front();
  auto& answers = scriptedAnswers();
  if (answers.empty()) return answer;
  const std::string word = lowerAscii(std::move(answers.front()));
  answers.pop_front();
  if (std::find(words.begin(), words.end(), word) != words.end()) answer = word;
  return answer;
}

// A box is a window when there is a screen to show it on; otherwise it is headless.
bool onScreen(const WindowSystem& windows) {
  return windows.started() && !windows.display().headless();
}

}  // namespace

std::optional<std::string> showMessageBox(std::string_view text, std::string_view caption,
                                          MessageButtons buttons, MessageIcon icon) {
  if (WindowSystem& windows = WindowSystem::instance(); onScreen(windows)) {
    return runMessageBoxWindow(windows, utf8ToUtf16(text), utf8ToUtf16(caption), buttonWords(buttons), icon);
  }
  // Only the text is printed: the caption and icon have no headless form.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  return takeAnswer(buttons);
}

void setScriptedAnswers(std::vector<std::string> words) {
  scriptedAnswers().assign(std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
}

}  // namespace orv::plat
