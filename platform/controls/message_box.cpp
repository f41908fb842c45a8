// The message box: a modal window on a screen; headless, its text printed and its answer scripted.
#include "platform/controls/message_box.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <span>

#include "platform/controls/message_box_window.h"
#include "platform/controls/scripted_answers.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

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
  const std::optional<std::string> taken = takeScriptedAnswer();
  if (!taken) return answer;
  const std::string word = lowerAscii(*taken);
  if (std::find(words.begin(), words.end(), word) != words.end()) answer = word;
  return answer;
}

}  // namespace

std::optional<std::string> showMessageBox(std::string_view text, std::string_view caption,
                                          MessageButtons buttons, MessageIcon icon) {
  if (WindowSystem& windows = WindowSystem::instance(); dialogsOnScreen(windows)) {
    return runMessageBoxWindow(windows, utf8ToUtf16(text), utf8ToUtf16(caption), buttonWords(buttons), icon);
  }
  // Only the text is printed: the caption and icon have no headless form.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  return takeAnswer(buttons);
}

}  // namespace orv::plat
