// The message box of scripts: option words in, the pressed button's word out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::lib {

// Buttons "okCancel", "yesNo", "yesNoCancel" (any other word or none: OK);
// icon "error", "question", "exclamation" (otherwise information). The words
// match without regard to case. Result "ok", "cancel", "yes", "no", or none.
std::optional<std::u16string> ShowMessageBox(std::u16string_view text, std::u16string_view caption,
                                             std::optional<std::u16string_view> buttons,
                                             std::optional<std::u16string_view> icon);

}  // namespace orv::lib
