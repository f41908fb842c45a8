// The modal message box. Without a display it writes its text to standard
// output and takes its answer from the scripted answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Error, Question, Warning };

// The button pressed, as "ok", "cancel", "yes" or "no"; none when no box could be shown.
std::optional<std::string> showMessageBox(std::string_view text, std::string_view caption,
                                          MessageButtons buttons, MessageIcon icon);

// The answers of headless boxes, taken in order (--answer); a word that names no
// button of the box, or no word left, gives the box's first button.
void setScriptedAnswers(std::vector<std::string> words);

}  // namespace orv::plat
