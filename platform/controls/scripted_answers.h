// The answers of headless dialogs (--answer): message boxes, file dialogs, the
// contact picker and the camera each take the next word in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orv::plat {

class WindowSystem;

void setScriptedAnswers(std::vector<std::string> words);
// The next word, removed from the list; none when the words are used up.
std::optional<std::string> takeScriptedAnswer();

// A dialog is a window when there is a screen to show it on; otherwise it is headless.
bool dialogsOnScreen(const WindowSystem& windows);

}  // namespace orv::plat
