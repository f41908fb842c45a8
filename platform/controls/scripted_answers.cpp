// The list of scripted answers that headless dialogs take from.
#include "platform/controls/scripted_answers.h"

#include <deque>

#include "platform/display/display.h"
#include "platform/wm/window_system.h"

namespace orv::plat {
namespace {

// Holds one process-wide queue of answers, built on first use, which is filled as a whole and then
// consumed from the front, and tells callers whether dialogs can be shown as windows instead.
std::deque<std::string>& scriptedAnswers() {
  static std::deque<std::string> answers;
  return answers;
}

}  // namespace

void setScriptedAnswers(std::vector<std::string> words) {
  // Replaces the queue, so answers left from an earlier call are dropped.
  scriptedAnswers().assign(std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
}

std::optional<std::string> takeScriptedAnswer() {
  auto& answers = scriptedAnswers();
  if (answers.empty()) return std::nullopt;
  std::string word = std::move(answers.front());
  answers.pop_front();
  return word;
}

bool dialogsOnScreen(const WindowSystem& windows) {
  return windows.started() && !windows.display().headless();
}

}  // namespace orv::plat
