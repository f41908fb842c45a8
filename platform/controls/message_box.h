// The modal message box. Without a display it writes its text to standard
// output and takes the next scripted answer (scripted_answers.h); a word that
// names no button of the box, or no word left, gives the box's first button.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::plat {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Error, Question, Warning };

// The button pressed, as "ok", "cancel", "yes" or "no"; none when no box could be shown.
std::optional<std::string> showMessageBox(std::string_view text, std::string_view caption,
                                          MessageButtons buttons, MessageIcon icon);

}  // namespace orv::plat
